// The window (render/, window.h), its sound and gamepads, and the pictures of `velmora map` are a
// module of their own, velmora-window.so, opened the first time the game needs one of them: a
// headless command (check, run, play without a display) loads none of SDL2, OpenGL, the fonts or
// the sound libraries, and starts in a fraction of the time.
//
// The module lies beside the executable in a build (build/<preset>/app/) and in ../lib/velmora
// from it once installed (/usr/bin/velmora opens /usr/lib/velmora/velmora-window.so); it is
// looked for nowhere else. It holds the window's code only and calls the game's code in the
// executable that opened it, so it serves only the build it came from: a module of another build
// is refused, not run. Programs that link the window in (tests, benchmarks) hand it over with
// link_window_module(linked_window()) instead.
#pragma once

#include <optional>
#include <string>

#include "app/front_end/window.h"

namespace app::map {
struct LevelMap;
struct PngOptions;
}  // namespace app::map

namespace app::front_end {

// What the module offers: the functions of window.h and level_map.h's write_png.
struct WindowModule {
  const char* build;  // "0.1.0 2ecd78d": the version and commit it was built from
  std::optional<int> (*run_window)(host::World& world, const WindowOptions& options,
                                   std::string& why);
  bool (*save_picture)(host::World& world, const WindowOptions& options, std::string& why);
  std::string (*write_map_png)(const map::LevelMap& map, const std::string& file,
                               const map::PngOptions& options);
};

// The name of the module's one exported function, which returns its WindowModule.
inline constexpr const char* kWindowModuleEntry = "velmora_window_module";
inline constexpr const char* kWindowModuleFile = "velmora-window.so";
// Where an installed module lies, from the executable's folder.
inline constexpr const char* kInstalledWindowModule = "../lib/velmora";

// The window of this process: the one linked in, else the module, opened on the first call
// (once; later calls give the same answer). Null, with `why` set, when there is none: this build
// has no window, the module is not where it belongs, cannot be opened or is of another build.
const WindowModule* window_module(std::string& why);

// Whether a window can be asked for without opening it: one is linked in, or this build has the
// module and its file is there.
bool window_available();

// Where the module of the executable `executable` lies, or "" when it is in neither place.
std::string find_window_module(const std::string& executable);

// For programs that link the window in (velmora_window_in_process): window_module() gives this.
void link_window_module(const WindowModule& module);

// The window linked into this program; defined in the window's own library (velmora_window),
// which only programs with the window link.
const WindowModule& linked_window();

}  // namespace app::front_end
