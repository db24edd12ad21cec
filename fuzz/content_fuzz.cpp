// Fuzzes the content loader: each input is written as a scene file and as a resource file of a
// small content folder and built, the way `velmora check` and a scene load read them. Anything
// but a reported problem (a crash, a hang, an exception thrown past the loader) is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/registry.h"
#include "platform/content/content_loader.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  static const fs::path root = [] {
    fs::path p = fs::temp_directory_path() / ("velmora-content-fuzz-" + std::to_string(getpid()));
    fs::create_directories(p / "scenes");
    fs::create_directories(p / "resources");
    return p;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* file :
       {"scenes/Fuzz.json", "resources/Fuzz.json", "build_list.json", "settings.json"}) {
    std::ofstream(folder() / file, std::ios::binary | std::ios::trunc) << text;
  }
  // Every problem comes back as a message; nothing may throw past check_content.
  (void)content::check_content(folder(), fuzz::registry());
  return 0;
}
