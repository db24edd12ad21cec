// Fuzzes the terminal's command reader: every line a player types is a command or an error
// message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/front_end/console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    (void)app::front_end::parse_command(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
