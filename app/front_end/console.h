// Playing in a terminal: between steps the console prints what is on screen (the scene, the
// shown panels, labels and numbered buttons, the player's vehicle) and reads the player's
// commands, one a line:
//
//   N                 press button N
//   press NAME        press the button with that caption, name or path
//   w a s d x [SEC]   drive for SEC seconds (default 1): w throttle, s brake and reverse, a and d
//                     steer, x handbrake; letters combine ("wa 2"); "space" is the handbrake alone
//   drive T S [SEC]   throttle T and steer S (each -1..1) for SEC seconds
//   wait [SEC]        let the game run SEC seconds (default 1); an empty line waits 1 second
//   raise, lower [SEC] hold Page Up or Page Down SEC seconds (default 1): a forklift's fork
//   next              let the game run until the screen shows something new (numbers
//                     counting aside), at most 30 s
//   close             close the full-screen ad on the screen
//   look              print the screen again
//   help, quit
//
// A word that is no command presses the button whose caption it begins ("start", "skip").
//
// Stepped, a command advances the game by the time it asks for (a press by one frame) and then
// the screen is printed. In real time, the game runs on at its frame time while commands come,
// and the screen is printed as it changes.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/front_end/driving.h"
#include "app/front_end/screen_view.h"
#include "app/front_end/world_view.h"

namespace host {
class World;
}

namespace app::front_end {

struct Command {
  enum class Kind {
    kPress,
    kPressNamed,
    kDrive,
    kWait,
    kLook,
    kHelp,
    kQuit,
    kKey,
    kHold,
    kError,
    kNext,
    kCloseAd
  };
  Kind kind = Kind::kError;
  int number = 0;      // kPress
  std::string name;    // kPressNamed; kKey, kHold: the key ("R", "PageUp")
  DriveInput drive;    // kDrive
  double seconds = 0;  // kDrive, kWait, kHold
  std::string error;   // kError: what is wrong with the line
  std::string words;   // kError for a word that is no command: the line, maybe a caption
};

Command parse_command(std::string_view line);
std::string console_help();

// A number with one decimal ("36.3"), as the terminal and the autopilot's lines write it.
std::string one_decimal(double v);

// The screen as text; `real_time` is the seconds played.
std::string render_screen(const ScreenView& screen, const PlayerView& player, double real_time);

class ConsoleSession {
 public:
  ConsoleSession(host::World& world, std::ostream& out, double frame_time);

  // Stepped: runs the command, advancing the game as long as it asks. False once the player
  // quit or the game asked to quit.
  bool run(const Command& command);
  // In real time: runs the command without advancing the game; a drive holds its controls
  // until as much real time has passed.
  bool start(const Command& command);
  // One frame, releasing a drive whose time is up.
  void tick();

  void advance(double seconds);
  void show();
  // Whether the screen differs from what was shown last (the clock aside).
  bool changed() const;
  bool over() const;
  host::World& world() { return world_; }

 private:
  bool execute(const Command& command, bool stepped);
  // Presses the one button `name` means (caption, name, path, or a caption's start); false and
  // says why when none or several are meant.
  bool press_named(const std::string& name, bool stepped);
  std::string screen_text() const;

  host::World& world_;
  std::ostream& out_;
  double frame_time_;
  bool quit_ = false;
  double drive_until_ = -1;  // real time a held drive ends, -1 for none
  std::string held_key_;     // a key held for a while (raise, lower), and when it is let go
  double hold_until_ = -1;
  ScreenView last_view_;  // the screen as numbered when it was last shown
  std::string last_shown_;
};

// Where commands come from: a terminal or a pipe (poll and read on a file descriptor) or a
// stream (tests).
class LineSource {
 public:
  enum class Status { kLine, kNothingYet, kEnd };
  struct Next {
    Status status;
    std::string line;
  };
  virtual ~LineSource() = default;
  // Waits at most `timeout` seconds (below 0: as long as it takes) for a line.
  virtual Next next(double timeout) = 0;
};

std::unique_ptr<LineSource> fd_lines(int fd);
std::unique_ptr<LineSource> stream_lines(std::istream& in);

struct ConsoleOptions {
  double frame_time = 1.0 / 60.0;
  bool realtime = false;
  bool prompt = false;  // print "> " before reading (a terminal)
  bool echo = false;    // print each command read (a pipe: the output reads as a transcript)
};

// Plays until the commands end, the player quits or the game asks to quit; returns 0.
int run_console(host::World& world, LineSource& lines, std::ostream& out,
                const ConsoleOptions& options);

}  // namespace app::front_end
