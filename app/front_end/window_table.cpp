/*
 * Fills the window's function table once and hands out that same static instance on every call.
 */
#include "app/front_end/window.h"
#include "app/front_end/window_module.h"
#include "app/map/level_map.h"

namespace app::front_end {

const WindowModule& linked_window() {
  static const WindowModule module{VELMORA_MODULE_BUILD, run_window, save_picture, map::write_png};
  return module;
}

}  // namespace app::front_end
