// Fuzzes the scenario parser: a scenario file is untrusted input (it comes with bug reports), so
// whatever it holds is read into steps or refused line by line, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/scenario/scenario.h"
#include "fuzz/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scenario::ParseContext context;
  context.registry = &fuzz::registry();
  try {
    (void)scenario::parse_script(std::string_view(reinterpret_cast<const char*>(data), size),
                                 scenario::default_steps(), context);
  } catch (const scenario::ScriptError&) {
    // Malformed lines, each named: the answer a bad scenario gets.
  }
  return 0;
}
