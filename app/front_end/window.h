// Playing in a window (SDL2 with an OpenGL 3.3 core context, text with SDL2_ttf), landscape
// 1280x720 and resizable: the world in 3D through the active camera (render/world_renderer.h),
// a small map in the corner seen from above around the player's vehicle, heading up, and the
// user interface on top (render/canvas.h: panels as translucent rectangles, labels as text,
// buttons to click). Arrow keys or W A S D drive, space is the handbrake, 1-9 press the numbered
// buttons, the mouse wheel scrolls the shown scroll views, Esc quits. A gamepad drives and walks
// the buttons too (gamepad.h), plugged in or pulled out while the window is open.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace host {
class World;
}

namespace app::front_end {

struct WindowOptions {
  double frame_time = 1.0 / 60.0;
  std::string font;     // a TrueType font file
  std::string sprites;  // the folder of the screens' pictures (content/sprites)
  std::string sounds;   // the folder of the clips (content/sounds); empty: silent
  // When set: play `seconds` of frames as fast as they draw, save the last frame there (PNG,
  // 1280x720, drawn off-screen) and close. For looking at what the window shows from a script.
  std::string screenshot;
  double seconds = 10;
  // When set, called before every frame step in place of the driving keys (the autopilot); the
  // window closes once it returns false.
  std::function<bool()> driver;
};

// Plays until the player or the game quits and returns the exit code, or returns nothing, with
// `why` set, when no window can be opened (no display to reach, an unreadable font).
std::optional<int> run_window(host::World& world, const WindowOptions& options, std::string& why);

// Draws the world as it is now, without playing a frame, into `options.screenshot` (PNG,
// 1280x720) through a hidden window; false with `why` set when that cannot be done.
bool save_picture(host::World& world, const WindowOptions& options, std::string& why);

}  // namespace app::front_end
