// The autopilot: plays the game as a player does, through the same buttons (pressed through the
// host's hit test, as the window's clicks and the console's numbers are) and the same driving
// controls (the player's input axes and keys), and reads only what a player sees: the shown
// panels and buttons, the player's vehicle and the markers. It accepts the consent dialog, waits
// out the splash, chooses the first mode and the level, the vehicle and the character, skips
// (or watches) the opening, confirms the briefing, follows the level's route
// (content/routes/Level N.json), takes Next, and goes on until the last level it is to play.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/route.h"

namespace host {
class World;
}

namespace app::autopilot {

struct LevelResult {
  int level = 0;
  bool won = false;
  bool played = false;  // false: never reached (a level before it was lost)
  double game_seconds = 0;
  double real_seconds = 0;
  int coins = 0;
  std::string reason;  // why it was lost
};

struct Options {
  int from = 1;                 // the first level to play
  int to = 20;                  // the last level to play
  bool watch_openings = false;  // watch the openings instead of pressing Skip
};

// Drives one world. Call `before_frame` before each frame step; it looks at the screen, presses
// what a player would, and holds the controls for the frame.
class Driver {
 public:
  Driver(host::World& world, std::filesystem::path content_root, const Options& options);
  ~Driver();

  void before_frame();
  // Done: the last level ended (won or lost), or the game got stuck.
  bool done() const;
  // Following a level's route now (from the briefing's Ok to the level's end).
  bool on_route() const;
  // Called once for each level as it ends.
  std::function<void(const LevelResult&)> on_level_end;
  const std::vector<LevelResult>& results() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Fresh worlds for the autopilot: one that starts at its first scene with levels 1 to `from`-1
// won already (a player's save that far), its store in memory.
using WorldMaker = std::function<std::unique_ptr<host::World>(int from)>;
// Such a world of the content folder, the device clock at a fixed date so two runs play alike;
// null (the problems printed) when the content cannot be loaded. The game's components must be
// registered.
std::unique_ptr<host::World> new_player_world(const std::filesystem::path& content_dir, int from);

struct RunOptions {
  Options levels;
  double frame_time = 1.0 / 60.0;
  bool realtime = false;  // a frame each frame time, as a player sees it, instead of flat out
};

// Plays levels `from` to `to` headless as fast as the machine allows: a progress line per level
// as it ends, then a table. A lost level ends its world; the road goes on in a fresh world from
// the level after it. Returns 0 only when every level was won.
int run_road(const WorldMaker& make_world, const std::filesystem::path& content_root,
             const RunOptions& options, std::ostream& out);

// "level 7/20 won: 64.2 s of game time, 0.4 s real, 160 coins"
std::string progress_line(const LevelResult& r, int level_count);
std::string summary_table(const std::vector<LevelResult>& results);

}  // namespace app::autopilot
