// `velmora play` once the world holds the game: in a window when there is a display (and this
// build has the window), else in the console; headless when nobody is there to play.
#pragma once

#include <functional>
#include <string>

namespace host {
class World;
}

namespace app::front_end {

struct PlayOptions {
  double frame_time = 1.0 / 60.0;
  double seconds = 10;     // how long a headless run plays
  bool console = false;    // the console even when there is a display
  bool realtime = false;   // the console runs the game at its frame time instead of stepping
  std::string screenshot;  // the window saves its frame after `seconds` there and closes
  std::string content;     // the content folder (the window's pictures are under sprites/)
  bool log = false;        // the game's log printed as it is written (headless prints it anyway)
  bool seconds_given = false;  // `seconds` was asked for (else a headless run is `headless`)
  // What a headless run plays when no `seconds` were asked for (the autopilot's road); returns
  // the exit code.
  std::function<int()> headless;
  // Plays in the window in place of the player's keys (the autopilot); see WindowOptions.
  std::function<bool()> driver;
};

// Whether this build can play in a window (SDL2 was found when it was configured).
bool window_built();
// Whether there is a display to open a window on ($DISPLAY or $WAYLAND_DISPLAY).
bool has_display();
// The window's font: $VELMORA_FONT, else DejaVu Sans where Debian and others put it; empty when
// there is none.
std::string find_font();

// Draws what the world shows now into a PNG file (1280x720) as the window would, without playing
// a frame; `content` is the content folder (for the pictures). False with `why` set when there is
// no window in this build, no display or no font.
bool save_picture(host::World& world, const std::string& file, const std::string& content,
                  std::string& why);

// Plays the world, whose first scene is loading, and returns the exit code.
//  - A display ($DISPLAY or $WAYLAND_DISPLAY) and no `console`: the window. When it cannot
//    open (no font, no display to reach) the console takes over, saying why.
//  - The console, standard input a terminal: the player's commands, stepped or in real time.
//  - The console, standard input a pipe or a file: its commands, echoed, when the first comes
//    within two seconds; otherwise (at its end already, or silent) headless: `headless` when it
//    is set and no `seconds` were asked for, else the game alone for `seconds`.
int play(host::World& world, const PlayOptions& options);

}  // namespace app::front_end
