// The one function velmora-window.so exports (window_module.h).
#include "app/front_end/window_module.h"

extern "C" __attribute__((visibility("default"))) const app::front_end::WindowModule*
velmora_window_module() {
  return &app::front_end::linked_window();
}
