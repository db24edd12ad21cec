// The soak: the whole road by autopilot, played again and again in one process, each time in a
// fresh world. It prints the process's resident memory after the first and after the last loop
// and fails when it grew by more than a small margin; built with the address sanitizer, the leak
// check at exit covers every loop too.
//
//   build/default/tests/soak/velmora_soak [LOOPS]       (50 unless given)
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/autopilot/autopilot.h"
#include "app/modules.h"
#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace {

// Resident set size in MiB, from the kernel's own count.
double resident_mib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  const int loops = argc > 1 ? std::atoi(argv[1]) : 50;
  if (loops < 2 || loops > 10000) {
    std::cerr << "velmora_soak: LOOPS is 2 to 10000\n";
    return 2;
  }
  app::register_all_components(host::ClassRegistry::global());
  app::autopilot::RunOptions options;
  double first = 0, last = 0;
  for (int loop = 1; loop <= loops; ++loop) {
    std::ostringstream out;  // the road's own lines; only a lost level is shown
    const int code = app::autopilot::run_road(
        [](int from) { return app::autopilot::new_player_world(VELMORA_SOAK_CONTENT_DIR, from); },
        VELMORA_SOAK_CONTENT_DIR, options, out);
    if (code != 0) {
      std::cout << out.str() << "velmora_soak: loop " << loop << " lost a level\n";
      return 1;
    }
    if (loop == 1) first = resident_mib();
    last = resident_mib();
    if (loop == 1 || loop == loops || loop % 10 == 0) {
      std::cout << "loop " << loop << "/" << loops << ": resident " << last << " MiB\n";
    }
  }
  // Allocators keep some memory back after a road; a leak of a road's worlds grows by megabytes
  // a loop, so 4 MiB over the whole run tells the two apart. Under the address sanitizer freed
  // memory waits in its quarantine (a few hundred MiB), so there the leak check at exit judges.
#ifdef __SANITIZE_ADDRESS__
  const bool grew = false;
#else
  const bool grew = last > first + 4;
#endif
  std::cout << "velmora_soak: " << loops << " roads, resident " << first << " MiB after the first, "
            << last << " MiB after the last" << (grew ? ": it GREW" : "") << "\n";
  return grew ? 1 : 0;
}
