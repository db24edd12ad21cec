#include "app/front_end/console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/front_end/ad_view.h"
#include "app/front_end/play_frame.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/world.h"

namespace app::front_end {

namespace {

// Longer drives and waits are surely typing slips; the countdowns are minutes at most.
constexpr double kMaxSeconds = 600;
// Lines fit an 80-column terminal; a longer text goes on at the next line, broken between words.
constexpr std::size_t kLineWidth = 79;
// `next` lets the game run at most this long for the screen to change.
constexpr double kNextSeconds = 30;
// ... and shows the news once the screen has stayed so long without another change.
constexpr double kSettleSeconds = 0.5;

// `text` as lines of at most kLineWidth, broken at spaces (a longer word stands alone).
std::string wrapped(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  while (text.size() - from > kLineWidth) {
    std::size_t cut = text.rfind(' ', from + kLineWidth);
    if (cut == std::string::npos || cut <= from) cut = text.find(' ', from + kLineWidth);
    if (cut == std::string::npos) break;
    out += text.substr(from, cut - from) + "\n";
    from = text.find_first_not_of(' ', cut);
    if (from == std::string::npos) return out;
  }
  return out + text.substr(from) + "\n";
}

// The commands' own words, for "did you mean" when a word is mistyped.
constexpr const char* kVerbs[] = {"press", "wait", "drive", "key",  "raise", "lower", "look",
                                  "help",  "quit", "exit",  "next", "close", "space"};

// Whether `word` is `verb` with one slip: a letter wrong, missing or extra, or two neighbours
// swapped ("wiat", "hlp", "quitt").
bool one_slip(const std::string& word, const std::string& verb) {
  if (word == verb) return false;
  const std::size_t n = std::min(word.size(), verb.size());
  std::size_t head = 0;
  while (head < n && word[head] == verb[head]) ++head;
  auto tail_same = [&](std::size_t from_word, std::size_t from_verb) {
    return word.compare(from_word, std::string::npos, verb, from_verb) == 0;
  };
  if (word.size() == verb.size()) {
    return tail_same(head + 1, head + 1) ||
           (head + 1 < word.size() && word[head] == verb[head + 1] &&
            word[head + 1] == verb[head] && tail_same(head + 2, head + 2));
  }
  if (word.size() == verb.size() + 1) return tail_same(head + 1, head);
  if (word.size() + 1 == verb.size()) return tail_same(head, head + 1);
  return false;
}

// The command a mistyped word most likely meant, if any.
std::string meant_verb(const std::string& word) {
  for (const char* verb : kVerbs) {
    if (one_slip(word, verb)) return verb;
  }
  return {};
}

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool parse_double(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

bool parse_int(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

Command error(std::string what) {
  Command c;
  c.kind = Command::Kind::kError;
  c.error = std::move(what);
  return c;
}

// The optional seconds at words[at]; false with `problem` set when it is malformed.
bool seconds_at(const std::vector<std::string>& words, std::size_t at, double& seconds,
                std::string& problem) {
  seconds = 1;
  if (words.size() <= at) return true;
  if (words.size() > at + 1) {
    problem = "too many words";
    return false;
  }
  if (!parse_double(words[at], seconds) || seconds < 0 || seconds > kMaxSeconds) {
    problem = "\"" + words[at] + "\" is not a time in seconds (0 to 600)";
    return false;
  }
  return true;
}

// "wa", "sd", "wx", "space": the letters a key-driving word may hold, each once.
bool drive_word(const std::string& word, DriveInput& drive) {
  if (word == "space") {
    drive.handbrake = true;
    return true;
  }
  if (word.empty() || word.find_first_not_of("wasdx") != std::string::npos) return false;
  for (char c : std::string("wasdx")) {
    if (std::count(word.begin(), word.end(), c) > 1) return false;
  }
  bool w = word.find('w') != std::string::npos, s = word.find('s') != std::string::npos;
  bool a = word.find('a') != std::string::npos, d = word.find('d') != std::string::npos;
  if ((w && s) || (a && d)) return false;
  drive.throttle = w ? 1.0f : s ? -1.0f : 0.0f;
  drive.steer = d ? 1.0f : a ? -1.0f : 0.0f;
  drive.handbrake = word.find('x') != std::string::npos;
  return true;
}

// What a marker near the vehicle is to a player, from its tag.
std::string marker_word(const std::string& tag) {
  static const std::pair<const char*, const char*> kWords[] = {{"ParkPoint", "Parking spot"},
                                                               {"ParkPointTruck", "Parking spot"},
                                                               {"ParkingHit", "Parking spot"},
                                                               {"coin", "Coin"},
                                                               {"Star", "Star"},
                                                               {"Heart", "Heart"},
                                                               {"LoadingVehicle", "Loading point"},
                                                               {"FuelPoint", "Fuel stop"}};
  for (auto [t, word] : kWords) {
    if (tag == t) return word;
  }
  return "Marker";
}

std::string metres(float v) {
  return std::to_string(static_cast<int>(std::lround(std::abs(v)))) + " m";
}

}  // namespace

std::string one_decimal(double v) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << v;
  return s.str();
}

namespace {

Command parse_line(std::string_view line) {
  std::vector<std::string> words = words_of(line);
  Command c;
  if (words.empty()) {
    c.kind = Command::Kind::kWait;
    c.seconds = 1;
    return c;
  }
  std::string verb = lower(words[0]);
  std::string problem;

  if (int n = 0; parse_int(verb, n)) {
    if (words.size() > 1) return error("a button number stands alone");
    if (n < 1) return error("buttons are numbered from 1");
    c.kind = Command::Kind::kPress;
    c.number = n;
    return c;
  }
  if (verb == "press") {
    if (words.size() < 2) return error("press: which button? (a number, a caption or a name)");
    std::string rest(line.substr(line.find_first_not_of(" \t") + 5));
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t\r\n") + 1);
    if (int n = 0; parse_int(rest, n)) {
      if (n < 1) return error("buttons are numbered from 1");
      c.kind = Command::Kind::kPress;
      c.number = n;
      return c;
    }
    // A caption in quotes, as a scenario writes it: press "Play now".
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
      rest = rest.substr(1, rest.size() - 2);
    }
    if (rest.empty()) return error("press: which button? (a number, a caption or a name)");
    c.kind = Command::Kind::kPressNamed;
    c.name = rest;
    return c;
  }
  if (verb == "wait") {
    if (!seconds_at(words, 1, c.seconds, problem)) return error("wait: " + problem);
    c.kind = Command::Kind::kWait;
    return c;
  }
  if (verb == "drive") {
    double throttle = 0, steer = 0;
    if (words.size() < 3 || !parse_double(words[1], throttle) || !parse_double(words[2], steer) ||
        std::abs(throttle) > 1 || std::abs(steer) > 1) {
      return error("drive: a throttle and a steer, each -1 to 1, then seconds (drive 0.5 -0.2 3)");
    }
    if (!seconds_at(words, 3, c.seconds, problem)) return error("drive: " + problem);
    c.kind = Command::Kind::kDrive;
    c.drive.throttle = static_cast<float>(throttle);
    c.drive.steer = static_cast<float>(steer);
    return c;
  }
  if (verb == "key") {
    // One letter key pressed and let go, as a tap: it reads as gone down in the next frame.
    if (words.size() != 2 || words[1].size() != 1 ||
        !std::isalpha(static_cast<unsigned char>(words[1][0]))) {
      return error("key: one letter (key r)");
    }
    c.kind = Command::Kind::kKey;
    c.name =
        std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(words[1][0]))));
    return c;
  }
  if (verb == "raise" || verb == "lower") {
    // The forklift's fork: Page Up raises it, Page Down lowers it, while held.
    if (!seconds_at(words, 1, c.seconds, problem)) return error(verb + ": " + problem);
    c.kind = Command::Kind::kHold;
    c.name = std::string(verb == "raise" ? host::keys::kPageUp : host::keys::kPageDown);
    return c;
  }
  if (verb == "look" || verb == "l") {
    if (words.size() > 1) return error(verb + " stands alone");
    c.kind = Command::Kind::kLook;
    return c;
  }
  if (verb == "help" || verb == "?" || verb == "h") {
    c.kind = Command::Kind::kHelp;
    return c;
  }
  if (verb == "quit" || verb == "q" || verb == "exit") {
    c.kind = Command::Kind::kQuit;
    return c;
  }
  if (drive_word(verb, c.drive)) {
    if (!seconds_at(words, 1, c.seconds, problem)) return error(verb + ": " + problem);
    c.kind = Command::Kind::kDrive;
    return c;
  }
  if (verb == "next") {
    if (words.size() > 1) return error("next stands alone");
    c.kind = Command::Kind::kNext;
    return c;
  }
  if (verb == "close") {
    if (words.size() > 1) return error("close stands alone");
    c.kind = Command::Kind::kCloseAd;
    return c;
  }
  return error("no command \"" + words[0] + "\"");
}

}  // namespace

Command parse_command(std::string_view line) {
  Command c = parse_line(line);
  if (c.kind == Command::Kind::kError) {
    // Perhaps a caption typed without "press" ("next level", "skip"): the session looks for
    // its button before it says what is wrong.
    std::string rest(line);
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t\r\n") + 1);
    c.words = rest;
  }
  return c;
}

std::string console_help() {
  return "Commands:\n"
         "  N                 press button N ([-] is a button that cannot be pressed now)\n"
         "  press NAME        press the button with that caption, name or path; the start\n"
         "                    of a caption will do, and so will the caption alone: start\n"
         "  w a s d x [SEC]   drive for SEC seconds (default 1): w throttle, s brake and\n"
         "                    reverse, a and d steer, x handbrake; letters combine: wa 2\n"
         "  space [SEC]       handbrake alone\n"
         "  drive T S [SEC]   throttle T and steer S, each -1..1: drive 0.4 -0.3 2\n"
         "  wait [SEC]        let the game run (default 1 s); an empty line waits 1 s\n"
         "  next              let the game run until the screen shows something new, not\n"
         "                    just numbers counting, and it settles (at most 30 s)\n"
         "  key LETTER        tap a key: key r restarts a scene that has a reset\n"
         "  raise, lower [SEC] hold Page Up or Page Down (default 1 s): a forklift's fork\n"
         "  close             close the full-screen test ad on the screen\n"
         "  look              print the screen again\n"
         "  help, quit\n"
         "Under the screen: your vehicle's speed and heading, and the nearest markers,\n"
         "how far ahead (or behind) and to which side; Time left is the countdown.\n";
}

std::string render_screen(const ScreenView& screen, const PlayerView& player, double real_time) {
  std::ostringstream out;
  out << "== " << one_decimal(real_time) << " s ==\n";

  // What the player sees, in reading order: the texts and the buttons (by their captions), the
  // pressable ones numbered as the player will type them. Nothing hidden under an opaque cover.
  struct Item {
    std::string text;
    bool button;
  };
  std::vector<Item> items;
  std::vector<Placed> placed;
  for (const LabelView& l : screen.labels) {
    if (l.text.empty() || l.hidden_under) continue;
    std::string text = l.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (l.is_slider) {
      int filled = static_cast<int>(std::lround(l.value * 10));
      text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
             std::string(static_cast<std::size_t>(10 - filled), '.') + "] " + text;
    }
    items.push_back({text, false});
    placed.push_back({l.place, l.order});
  }
  std::vector<const ButtonView*> numbered = screen.pressable();
  for (const ButtonView& b : screen.buttons) {
    if (b.hidden_under) continue;
    auto at = std::find(numbered.begin(), numbered.end(), &b);
    std::string text =
        at == numbered.end() ? "[-] " : "[" + std::to_string(at - numbered.begin() + 1) + "] ";
    std::string caption = b.caption;
    std::replace(caption.begin(), caption.end(), '\n', ' ');
    items.push_back({text + caption, true});
    placed.push_back({b.place, b.order});
  }
  std::vector<int> rows;
  std::vector<std::size_t> order = reading_order(placed, &rows);
  // One line a row of the screen.
  std::string line;
  int line_row = -1;
  auto flush = [&] {
    if (!line.empty()) out << wrapped(line);
    line.clear();
  };
  for (std::size_t i : order) {
    const Item& item = items[i];
    if (rows[i] != line_row) {
      flush();
      line_row = rows[i];
    }
    if (!line.empty() && line.size() + 3 + item.text.size() > kLineWidth) flush();
    line += (line.empty() ? "" : "   ") + item.text;
  }
  flush();

  if (player.present) {
    out << "Your vehicle: " << std::lround(std::abs(player.speed_kmh)) << " km/h, heading "
        << std::lround(player.heading) % 360 << " deg, controls "
        << (player.controls ? "on" : "off") << "\n";
    auto where = [&](const TriggerNear& t) {
      out << metres(t.distance) << " (" << metres(t.ahead)
          << (t.ahead >= 0 ? " ahead, " : " behind, ") << metres(t.right)
          << (t.right >= 0 ? " right)" : " left)") << "\n";
    };
    // The arrow over the vehicle first: it points at where the mission goes next.
    for (const TriggerNear& t : player.arrows) {
      out << "  Arrow to " << marker_word(t.tag) << ": ";
      where(t);
    }
    for (const TriggerNear& t : player.triggers) {
      out << "  " << marker_word(t.tag) << ": ";
      where(t);
    }
  }
  return out.str();
}

ConsoleSession::ConsoleSession(host::World& world, std::ostream& out, double frame_time)
    : world_(world), out_(out), frame_time_(frame_time) {}

bool ConsoleSession::over() const {
  return quit_ || world_.device().quit_requested();
}

void ConsoleSession::advance(double seconds) {
  int frames = static_cast<int>(std::lround(seconds / frame_time_));
  if (seconds > 0 && frames == 0) frames = 1;
  for (int i = 0; i < frames && !world_.device().quit_requested(); ++i) {
    play_frame(world_, frame_time_);
  }
}

namespace {

// The buttons a player means by `name`: those whose caption, name or path it is (any case), else
// those whose caption it begins (two letters at least).
std::vector<const ButtonView*> buttons_called(const ScreenView& view, const std::string& name) {
  const std::string want = lower(name);
  std::vector<const ButtonView*> found;
  for (const ButtonView* b : view.pressable()) {
    if (lower(b->caption) == want || lower(b->name) == want || lower(b->path) == want) {
      found.push_back(b);
    }
  }
  if (!found.empty() || want.size() < 2) return found;
  for (const ButtonView* b : view.pressable()) {
    if (lower(b->caption).starts_with(want)) found.push_back(b);
  }
  return found;
}

// The ads the simulated network has on the screen, as the window draws them (their texts).
AdOverlay ads_on_screen(const host::World& world) {
  const auto* network = world.find_service<ads_sdk::SimulatedAdNetwork>();
  if (!network) return {};
  return layout_ads(
      network->on_screen(), 1280, 720,
      static_cast<float>(network->screen_width(ads_sdk::ScreenOrientation::kLandscapeLeft)));
}

const AdCard* full_screen_ad(const AdOverlay& ads) {
  for (auto it = ads.cards.rbegin(); it != ads.cards.rend(); ++it) {
    if (it->full_screen) return &*it;
  }
  return nullptr;
}

// A line an ad: its badge, title and texts (not the ad unit, which says nothing to a player);
// a full-screen ad covers the screen and says how it closes.
std::string ads_text(const host::World& world) {
  std::string out;
  for (const AdCard& c : ads_on_screen(world).cards) {
    std::string line = c.badge + ": " + c.title;
    for (const std::string& l : c.lines) {
      if (!l.starts_with("Ad unit ")) line += ". " + l;
    }
    if (c.full_screen) line += ". It covers the screen; close: " + c.close_text;
    out += wrapped(line);
  }
  return out;
}

}  // namespace

// The world's notice (progress not being saved) heads every screen until it goes away.
static std::string notice_line(const host::World& world) {
  return world.notice().empty() ? "" : "!! " + world.notice() + "\n";
}

std::string ConsoleSession::screen_text() const {
  return notice_line(world_) +
         render_screen(describe_screen(world_), describe_player(world_), world_.time().real_time) +
         ads_text(world_);
}

void ConsoleSession::show() {
  last_view_ = describe_screen(world_);
  last_shown_ = notice_line(world_) +
                render_screen(last_view_, describe_player(world_), world_.time().real_time) +
                ads_text(world_);
  out_ << last_shown_ << std::flush;
}

bool ConsoleSession::changed() const {
  // The clock in the heading line changes every frame; only the rest counts as a change.
  auto body = [](const std::string& s) { return s.substr(std::min(s.find('\n'), s.size())); };
  return body(screen_text()) != body(last_shown_);
}

bool ConsoleSession::run(const Command& command) {
  return execute(command, true);
}

bool ConsoleSession::start(const Command& command) {
  return execute(command, false);
}

void ConsoleSession::tick() {
  play_frame(world_, frame_time_);
  if (drive_until_ >= 0 && world_.time().real_time + frame_time_ / 2 >= drive_until_) {
    release_drive(world_.input());
    drive_until_ = -1;
  }
  if (hold_until_ >= 0 && world_.time().real_time + frame_time_ / 2 >= hold_until_) {
    world_.input().release_key(held_key_);
    hold_until_ = -1;
  }
}

bool ConsoleSession::press_named(const std::string& name, bool stepped) {
  const ScreenView view = describe_screen(world_);  // the buttons found point into it
  std::vector<const ButtonView*> found = buttons_called(view, name);
  if (found.size() != 1) {
    out_ << (found.empty() ? "No button on the screen is called \""
                           : "More than one button is called \"")
         << name << "\"; press it by its number.\n";
    return false;
  }
  if (!press(*found.front())) {
    out_ << "\"" << name << "\" cannot be pressed now.\n";
  } else if (stepped) {
    advance(frame_time_);
    show();
  }
  return true;
}

bool ConsoleSession::execute(const Command& command, bool stepped) {
  using Kind = Command::Kind;
  const bool a_press = command.kind == Kind::kPress || command.kind == Kind::kPressNamed ||
                       (command.kind == Kind::kError && !command.words.empty());
  if (a_press && full_screen_ad(ads_on_screen(world_))) {
    // As in the window: a full-screen ad takes the taps, nothing under it can be pressed.
    out_ << "A test ad covers the screen: close closes it, or wait for it to end.\n";
    return !over();
  }
  switch (command.kind) {
    case Kind::kPress: {
      // The numbers are those the player was shown; the screen may have moved on since.
      auto list = last_view_.pressable();
      if (command.number > static_cast<int>(list.size())) {
        out_ << "There is no button " << command.number << " on the screen.\n";
        return !over();
      }
      const ButtonView& b = *list[static_cast<std::size_t>(command.number - 1)];
      if (!press(b)) {
        out_ << "\"" << b.caption << "\" cannot be pressed now.\n";
        return !over();
      }
      if (stepped) {
        advance(frame_time_);
        show();
      }
      return !over();
    }
    case Kind::kPressNamed:
      press_named(command.name, stepped);
      return !over();
    case Kind::kDrive:
      apply_drive(world_.input(), command.drive);
      if (stepped) {
        advance(command.seconds);
        release_drive(world_.input());
        show();
      } else {
        drive_until_ = world_.time().real_time + command.seconds;
      }
      return !over();
    case Kind::kWait:
      if (stepped) {
        advance(command.seconds);
        show();
      } else {
        out_ << "The game runs on in real time.\n";
      }
      return !over();
    case Kind::kHold:
      // One held key at a time: a new hold lets go of the last.
      if (hold_until_ >= 0) world_.input().release_key(held_key_);
      world_.input().press_key(command.name);
      if (stepped) {
        advance(command.seconds);
        world_.input().release_key(command.name);
        hold_until_ = -1;
        show();
      } else {
        held_key_ = command.name;
        hold_until_ = world_.time().real_time + command.seconds;
      }
      return !over();
    case Kind::kKey:
      world_.input().press_key(command.name);
      world_.input().release_key(command.name);
      if (stepped) {
        advance(frame_time_);
        show();
      }
      return !over();
    case Kind::kLook:
      show();
      return !over();
    case Kind::kHelp:
      out_ << console_help();
      return !over();
    case Kind::kQuit:
      quit_ = true;
      return false;
    case Kind::kNext:
      if (stepped) {
        // Frame by frame until the screen shows something new: numbers that count (the
        // countdown, a loading bar's share, the speed) are no news.
        auto words_only = [](std::string text) {
          std::erase_if(text,
                        [](unsigned char c) { return std::isdigit(c) || c == '#' || c == '.'; });
          return text;
        };
        // The news is shown once it has settled: a text typed out letter by letter, whole.
        const std::string shown = words_only(last_shown_);
        std::string seen = shown;
        const double until = world_.time().real_time + kNextSeconds;
        double still_since = world_.time().real_time;
        while (!over() && world_.time().real_time + frame_time_ / 2 < until) {
          advance(frame_time_);
          const double now = world_.time().real_time;
          if (std::string text = words_only(screen_text()); text != seen) {
            seen = std::move(text);
            still_since = now;
          } else if (seen != shown && now - still_since + frame_time_ / 2 >= kSettleSeconds) {
            break;
          }
        }
        show();
      } else {
        out_ << "The game runs on in real time.\n";
      }
      return !over();
    case Kind::kCloseAd: {
      auto* network = world_.find_service<ads_sdk::SimulatedAdNetwork>();
      const AdOverlay ads = ads_on_screen(world_);
      const AdCard* ad = full_screen_ad(ads);
      if (!network || !ad) {
        out_ << "No full-screen ad is on the screen.\n";
        return !over();
      }
      network->close(ad->ad.id);
      if (stepped) {
        advance(frame_time_);
        show();
      }
      return !over();
    }
    case Kind::kError: {
      // A caption typed alone ("start", "skip") presses its button when it names one.
      if (!command.words.empty() &&
          buttons_called(describe_screen(world_), command.words).size() == 1) {
        press_named(command.words, stepped);
        return !over();
      }
      out_ << command.error << " (help lists the commands)";
      std::string verb = lower(words_of(command.words).empty() ? "" : words_of(command.words)[0]);
      if (std::string meant = verb.empty() ? "" : meant_verb(verb); !meant.empty()) {
        out_ << "; did you mean " << meant << "?";
      }
      out_ << "\n";
      return !over();
    }
  }
  return !over();
}

namespace {

class FdLines : public LineSource {
 public:
  explicit FdLines(int fd) : fd_(fd) {}

  Next next(double timeout) override {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration<double>(std::max(timeout, 0.0));
    for (;;) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return {Status::kLine, line};
      }
      if (ended_) {
        if (buffer_.empty()) return {Status::kEnd, {}};
        std::string line;
        line.swap(buffer_);
        return {Status::kLine, line};
      }
      int wait_ms = -1;
      if (timeout >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        wait_ms = static_cast<int>(std::max<long long>(left.count(), 0));
      }
      pollfd p{fd_, POLLIN, 0};
      int ready = ::poll(&p, 1, wait_ms);
      if (ready == 0) return {Status::kNothingYet, {}};
      if (ready < 0) {
        if (errno == EINTR) continue;
        ended_ = true;
        continue;
      }
      char chunk[4096];
      ssize_t got = ::read(fd_, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ended_ = true;
      } else {
        buffer_.append(chunk, static_cast<std::size_t>(got));
      }
    }
  }

 private:
  int fd_;
  std::string buffer_;
  bool ended_ = false;
};

class StreamLines : public LineSource {
 public:
  explicit StreamLines(std::istream& in) : in_(in) {}
  Next next(double) override {
    std::string line;
    if (!std::getline(in_, line)) return {Status::kEnd, {}};
    return {Status::kLine, line};
  }

 private:
  std::istream& in_;
};

}  // namespace

std::unique_ptr<LineSource> fd_lines(int fd) {
  return std::make_unique<FdLines>(fd);
}

std::unique_ptr<LineSource> stream_lines(std::istream& in) {
  return std::make_unique<StreamLines>(in);
}

int run_console(host::World& world, LineSource& lines, std::ostream& out,
                const ConsoleOptions& options) {
  ConsoleSession session(world, out, options.frame_time);
  auto prompt = [&] {
    if (options.prompt) out << "> " << std::flush;
  };
  auto read_command = [&](LineSource::Next& n) {
    if (options.echo) out << "> " << n.line << "\n";
    return parse_command(n.line);
  };

  // A scene asked for takes effect at the end of a frame: show the first one, not the blank world.
  if (world.active_scene().name.empty()) session.advance(options.frame_time);
  session.show();
  if (!options.realtime) {
    while (!session.over()) {
      prompt();
      LineSource::Next n = lines.next(-1);
      if (n.status == LineSource::Status::kEnd) break;
      session.run(read_command(n));
    }
    if (options.prompt) out << "\n";
    return 0;
  }

  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(options.frame_time));
  // The screen is printed at most this often while only its texts change.
  const auto refresh = std::chrono::milliseconds(500);
  auto next_frame = Clock::now();
  auto next_refresh = next_frame + refresh;
  prompt();
  while (!session.over()) {
    double timeout = std::chrono::duration<double>(next_frame - Clock::now()).count();
    if (timeout > 0) {
      LineSource::Next n = lines.next(timeout);
      // A terminal's end of input (Ctrl-D) ends the game, as quit does.
      if (n.status == LineSource::Status::kEnd) break;
      if (n.status == LineSource::Status::kLine) {
        if (!session.start(read_command(n))) break;
        session.show();
        prompt();
        next_refresh = Clock::now() + refresh;
      }
      continue;
    }
    auto now = Clock::now();
    session.tick();
    next_frame += frame;
    if (now - next_frame > std::chrono::milliseconds(250)) next_frame = now;  // fell behind
    if (now >= next_refresh) {
      if (session.changed()) {
        if (options.prompt) out << "\n";  // off the prompt's line
        session.show();
        prompt();
      }
      next_refresh = now + refresh;
    }
  }
  if (options.prompt) out << "\n";
  return 0;
}

}  // namespace app::front_end
