#include "app/front_end/play.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/front_end/console.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/world.h"

#include "app/front_end/window_module.h"

namespace app::front_end {

namespace {

// How long a pipe may stay silent before the game takes it for no player at all.
constexpr double kFirstCommandWait = 2.0;
// How long the window and the terminal keep each full-screen ad on the screen, in seconds; the
// game stands still under it meanwhile (play_frame.h).
constexpr double kInterstitialSeconds = 2.5;
constexpr double kRewardedSeconds = 15;
constexpr double kAppOpenSeconds = 5;

// A source whose first line was already read.
class Prefixed : public LineSource {
 public:
  Prefixed(std::string first, LineSource& rest) : first_(std::move(first)), rest_(rest) {}
  Next next(double timeout) override {
    if (first_) {
      Next n{Status::kLine, *first_};
      first_.reset();
      return n;
    }
    return rest_.next(timeout);
  }

 private:
  std::optional<std::string> first_;
  LineSource& rest_;
};

// False when the first scene did not load: nothing of the game runs then, and a headless run
// that says it played would report a failure as success.
bool first_scene_loaded(host::World& world) {
  if (world.last_load_error().empty()) return true;
  std::cerr << "velmora: the first scene could not be loaded: " << world.last_load_error() << "\n";
  return false;
}

int headless(host::World& world, const PlayOptions& options) {
  std::cout << "velmora: playing headless at " << options.frame_time << " s a frame for "
            << options.seconds << " s\n";
  double played = 0;
  while (played + options.frame_time / 2 < options.seconds && !world.device().quit_requested()) {
    world.step(options.frame_time);
    played += options.frame_time;
    if (world.time().frame == 1 && !first_scene_loaded(world)) return 1;
  }
  return 0;
}

void summary(host::World& world) {
  std::cout << "velmora: played " << world.time().frame << " frames, " << world.time().real_time
            << " s; scene \"" << world.active_scene().name << "\""
            << (world.device().quit_requested() ? "; the game asked to quit" : "") << "\n";
}

// In a window the network's full-screen ads stay on the screen as long as a phone would show them,
// so the player sees them (headless play and scenarios keep them closing at once unless asked).
void ads_for_the_eye(host::World& world, bool on) {
  using ads_sdk::Format;
  auto& network = ads_sdk::simulated_network(world);
  network.behaviour(Format::kInterstitial).on_screen_seconds = on ? kInterstitialSeconds : 0;
  network.behaviour(Format::kRewarded).on_screen_seconds = on ? kRewardedSeconds : 0;
  network.behaviour(Format::kAppOpen).on_screen_seconds = on ? kAppOpenSeconds : 0;
}

}  // namespace

bool has_display() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* v = std::getenv(name); v && *v) return true;
  }
  return false;
}

bool window_built() {
  return window_available();
}

std::string find_font() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("VELMORA_FONT"); env && *env) {
    std::error_code ec;
    return fs::is_regular_file(env, ec) ? env : "";
  }
  for (const char* path :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf"}) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
  }
  return "";
}

bool save_picture(host::World& world, const std::string& file, const std::string& content,
                  std::string& why) {
  if (!has_display()) {
    why = "no display to draw on ($DISPLAY; xvfb-run gives one)";
    return false;
  }
  WindowOptions w;
  w.font = find_font();
  if (w.font.empty()) {
    why = "no font (Debian's fonts-dejavu-core, or a .ttf file in $VELMORA_FONT)";
    return false;
  }
  const WindowModule* window = window_module(why);
  if (!window) return false;
  w.sprites = (std::filesystem::path(content) / "sprites").string();
  w.screenshot = file;
  return window->save_picture(world, w, why);
}

int play(host::World& world, const PlayOptions& options) {
  if (!options.console && has_display()) {
    std::string why;
    const WindowModule* window = window_module(why);
    std::string font = window ? find_font() : "";
    if (!window) {
      std::cout << "velmora: " << why << "; playing in the console\n";
    } else if (font.empty()) {
      std::cout << "velmora: no font for the window (Debian's fonts-dejavu-core, or a .ttf file "
                   "in $VELMORA_FONT); playing in the console\n";
    } else {
      WindowOptions w;
      w.frame_time = options.frame_time;
      w.font = font;
      w.screenshot = options.screenshot;
      w.sprites = (std::filesystem::path(options.content) / "sprites").string();
      w.sounds = (std::filesystem::path(options.content) / "sounds").string();
      w.seconds = options.seconds;
      w.driver = options.driver;
      ads_for_the_eye(world, true);
      if (std::optional<int> code = window->run_window(world, w, why)) {
        summary(world);
        return *code;
      }
      ads_for_the_eye(world, false);
      std::cout << "velmora: " << why << "; playing in the console\n";
    }
  }
  if (!options.screenshot.empty()) {
    // No display, or a window that could not open (said above).
    std::cerr << "velmora: --screenshot "
              << (has_display() ? "needs the window, which did not open"
                                : "needs a display ($DISPLAY or $WAYLAND_DISPLAY; xvfb-run gives "
                                  "one)")
              << "\n";
    return 1;
  }

  ConsoleOptions console;
  console.frame_time = options.frame_time;
  console.realtime = options.realtime;
  std::unique_ptr<LineSource> input = fd_lines(STDIN_FILENO);
  if (isatty(STDIN_FILENO)) {
    console.prompt = true;
    // A player at the terminal sees the full-screen ads as long as the window shows them (the
    // console prints them and `close` closes one); piped commands keep them closing at once.
    ads_for_the_eye(world, true);
    std::cout << "velmora: playing in the console, "
              << (options.realtime ? "in real time" : "a command at a time")
              << "; help lists the commands\n";
    run_console(world, *input, std::cout, console);
  } else {
    LineSource::Next first = input->next(kFirstCommandWait);
    if (first.status != LineSource::Status::kLine) {
      if (options.headless && !options.seconds_given) {
        std::cout << "velmora: nobody to play (no display, no commands): the autopilot plays\n";
        return options.headless();
      }
      const int code = headless(world, options);
      summary(world);
      return code;
    } else {
      console.echo = true;
      Prefixed lines(first.line, *input);
      run_console(world, lines, std::cout, console);
    }
  }
  summary(world);
  return 0;
}

}  // namespace app::front_end
