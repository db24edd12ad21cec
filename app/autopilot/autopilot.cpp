/*
 * Plays levels unattended as a state machine: before each world step the driver looks at the scene
 * and its panels, presses buttons or sets the driving input, and moves to the next phase. A level
 * runs from the menus through its opening and the steps of its route file to the Next button, and
 * end_level stores one result with the reason for a loss. Steps are timed by the game's clock and
 * waiting by real frame time, because a panel may stop the game's clock. run_road repeats this
 * over fresh worlds until the wanted levels are covered.
 */
#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/front_end/console.h"
#include "app/front_end/driving.h"
#include "app/front_end/screen_view.h"
#include "app/front_end/world_view.h"
#include "common/progress_keys.h"
#include "platform/content/content_loader.h"
#include "platform/host/hit_test.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace app::autopilot {

namespace {

using Kind = RouteStep::Kind;
using Clock = std::chrono::steady_clock;
using front_end::one_decimal;

// The screens a player meets on the way to a level, and what they press there.
constexpr const char* kFirstScene = "First Scene";
// Scene names and paths have to match the content letter for letter, odd spellings and spaces
// included, or nothing is found.
constexpr const char* kMenuScene = "Main Menu_Dovezedor";
constexpr const char* kGamePlay = "GamePlay_ Dovezedor";
constexpr const char* kAccept = "Canvas/ConsentPanel/Accept";
constexpr const char* kPlay = "Canvas/MainMenuPanel/Play";
constexpr const char* kFirstMode = "Canvas/ModeSelection/Mode 1";
// Ends in a space because the level number is appended, as in "Level 3".
constexpr const char* kLevelButtons = "Canvas/LevelsSelection/Scroll View/Content/Level ";
constexpr const char* kSelect = "Canvas/Select";
constexpr const char* kBriefingOk = "Canvas/StatementPanel/Ok";
constexpr const char* kVictory = "Canvas/VictoryPanel";
constexpr const char* kComplete = "Canvas/CompletePannel";
constexpr const char* kNext = "Canvas/CompletePannel/Next";
constexpr const char* kFail = "Canvas/FailPannel";
constexpr const char* kCoins = "Canvas/CompletePannel/victorycoin";

// A player looks at the menus a few times a second, not every frame.
constexpr double kLookEvery = 0.1;
// Longest a menu, a loading screen or an opening may keep the autopilot waiting.
constexpr double kStuckAfter = 120;
// Longest a route may run, in frame time, paused or not: no countdown is that long.
constexpr double kLevelLimit = 900;
// How long after its route a level may take to be won.
constexpr double kWinAfterRoute = 90;
// The steering controller: full lock at this heading error (radians); the speed controller's
// throttle per km/h short of the wanted speed.
constexpr float kFullLock = 0.6f;
constexpr float kThrottlePerKmh = 0.08f;
// Below this the vehicle counts as standing: a stop step ends, and a drive to a goal no longer
// brakes.
constexpr float kStoppedKmh = 0.5f;

// An object that does not exist reads as not shown, so a step that waits for a path to be hidden
// is also done when the path is absent.
bool shown(const host::World& world, const std::string& path) {
  const host::GameObject* o = world.find_path(path);
  return o && !o->destroyed() && o->active_in_hierarchy();
}

}  // namespace

// Everything the driver remembers between frames. The phase decides which function runs in a
// frame, and that function alone moves it on.
struct Driver::State {
  // set_phase uses these values as indexes into its list of names, so both must keep the same
  // order. A win can lead on to another level; a loss ends this driver through kLeaving or kDone.
  enum class Phase { kMenus, kOpening, kRoute, kAwaitWin, kToMenu, kLeaving, kDone };

  host::World& world;
  std::filesystem::path content;
  Options options;
  std::vector<LevelResult> results;

  Phase phase = Phase::kMenus;
  int level = 0;  // the level being played
  // Empty when the route file is missing or cannot be read; route_problem then holds the reason
  // given for the loss.
  std::optional<Route> route;
  std::string route_problem;
  std::size_t step = 0;
  // Game time at which the step began. It is set again once a driving step gets its controls, so
  // waiting for them does not use up the step's seconds.
  double step_start = 0;
  bool step_started = false;  // the controls were there and the step's driving began
  // Compared by address only and not read through, so it may outlast the vehicle.
  const host::GameObject* step_vehicle = nullptr;
  double phase_start = 0;
  // Real frame time beside the game time above: waited() uses this one, the wait for a win uses
  // the other.
  double phase_real_start = 0;
  double next_look = 0;
  double level_game_start = 0;
  Clock::time_point level_real_start;
  std::string last_scene;
  // The key a hold step keeps down, empty when there is none; let_go needs it to release the right
  // key.
  std::string held_key;
  int cash_before = 0;  // a new player's cash, then the cash shown when the last level was won
  // The variable's presence turns tracing on, whatever its value.
  const bool trace = std::getenv("VELMORA_AUTOPILOT_TRACE") != nullptr;
  double next_trace = 0;

  State(host::World& w, std::filesystem::path c, const Options& o)
      : world(w), content(std::move(c)), options(o), level(o.from) {}

  double now() const { return world.time().time; }

  // The button at `path`, pressed through the hit test as a click is; what came of it.
  host::PressResult press(const std::string& path) {
    host::GameObject* o = world.find_path(path);
    auto* b = o ? o->get_component<host::Button>() : nullptr;
    // A missing, hidden or disabled button gives an empty result without a press, so callers can
    // simply try again at a later frame.
    if (!b || !o->active_in_hierarchy() || !b->is_active_and_enabled()) return {};
    return host::press_as_player(*b);
  }

  // Releases both the driving input and a held key. Steps call it as they end, so the next one
  // does not inherit their input.
  void let_go() {
    front_end::release_drive(world.input());
    if (!held_key.empty()) world.input().release_key(held_key);
    held_key.clear();
  }

  void set_phase(Phase p) {
    if (trace) {
      static const char* names[] = {
          "menus", "opening", "route", "awaiting the win", "back to the menu", "leaving", "done"};
      std::fprintf(stderr, "autopilot: %.2f s, level %d, scene \"%s\": %s\n", now(), level,
                   world.active_scene().name.c_str(), names[static_cast<int>(p)]);
    }
    phase = p;
    // Both clocks restart with every phase, so time limits count from the phase's beginning and
    // not from the level's.
    phase_start = now();
    phase_real_start = world.time().real_time;
  }

  void begin_level() {
    level_game_start = now();
    level_real_start = Clock::now();
    // Cleared first, so that a missing file cannot leave the previous level's route in place.
    route.reset();
    route_problem.clear();
    const std::filesystem::path file = route_file(content, level);
    // With an error code the existence test does not throw; a failed lookup is treated as a
    // missing file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      route_problem = "no route (" + file.string() + ")";
      return set_phase(Phase::kOpening);
    }
    try {
      route = read_route(file);
    } catch (const RouteError& e) {
      // A route that cannot be read does not end the level here. The opening is still played, and
      // the loss is recorded once the briefing is dismissed.
      route_problem = e.what();
    }
    set_phase(Phase::kOpening);
  }

  // Stores the result and reports it, but leaves the phase alone: the caller has to set the next
  // one, or the same level would be ended again.
  void end_level(bool won, std::string reason) {
    let_go();
    LevelResult r;
    r.level = level;
    r.won = won;
    r.played = true;
    r.game_seconds = now() - level_game_start;
    r.real_seconds = std::chrono::duration<double>(Clock::now() - level_real_start).count();
    r.reason = std::move(reason);
    if (won) {
      if (const host::GameObject* o = world.find_path(kCoins)) {
        if (auto* t = o->get_component<host::Text>()) {
          std::string digits;
          for (char c : t->text) {
            // Keeps the digits alone, so a text such as "1,250" is read as 1250.
            if (c >= '0' && c <= '9') digits += c;
          }
          // The complete panel shows the player's cash; the level's coins are what it grew by.
          if (!digits.empty() && digits.size() < 9) {
            // At most eight digits get here, so the largest value, 99999999, fits an int and stoi
            // cannot overflow.
            const int cash = std::stoi(digits);
            // With 500 before the level and 1250 on the panel, the level brought 750.
            r.coins = cash - cash_before;
            cash_before = cash;
          }
        }
      }
    }
    results.push_back(r);
    if (on_level_end_) on_level_end_(r);
  }

  std::function<void(const LevelResult&)> on_level_end_;

  void fail_stuck(const std::string& where) {
    end_level(false, "stuck " + where + " for " + one_decimal(kStuckAfter) + " s");
    set_phase(Phase::kDone);
  }

  // The menus, the vehicle and character screens and the loading scenes, as a player goes through
  // them on the way to `level`.
  void menus() {
    const std::string scene = world.active_scene().name;
    // The scene's name alone is not enough: the object of the wanted level must be showing too, or
    // the route of one level could start in another.
    if (scene == kGamePlay && shown(world, "Level " + std::to_string(level))) {
      begin_level();
      return;
    }
    if (waited() > kStuckAfter) return fail_stuck("on the way to the level in \"" + scene + "\"");
    if (!look()) return;
    if (scene == kFirstScene) {
      press(kAccept);
    } else if (scene == kMenuScene) {
      const std::string button = kLevelButtons + std::to_string(level);
      // Tried from the deepest screen backwards: the level's button, then the mode, then Play.
      // Each look thus presses whatever leads furthest on.
      if (shown(world, button)) {
        // A level further down the list is scrolled to first, as a player drags the list.
        if (press(button).kind == host::PressResult::Kind::kOffScreen) {
          // One scroll for each look; the button is tried again at the next one until it is on
          // screen.
          front_end::scroll_views(world, 0, -1);
        }
      } else if (!press(kFirstMode).pressed()) {
        press(kPlay);
      }
    } else if (scene == "Vehicle Selection" || scene == "Character Selection") {
      press(kSelect);
    }
  }

  // Whether a player glances at the screen in this frame: a few times a second.
  // In the host's real time: the screen is looked at while the game is paused too (a fail
  // panel stops the game's clock).
  bool look() {
    const double real = world.time().real_time;
    // A look that comes too early leaves next_look alone. A successful one uses up the turn, so
    // call this once a frame and keep the answer, as route_frame does.
    if (real < next_look) return false;
    next_look = real + kLookEvery;
    return true;
  }
  // Real seconds (frame time) in the current phase: how long the autopilot has been kept waiting.
  double waited() const { return world.time().real_time - phase_real_start; }

  void opening() {
    if (waited() > kStuckAfter) return fail_stuck("before the briefing");
    if (!look()) return;
    // The route's clock starts when the briefing takes the press, not when the level appears.
    if (press(kBriefingOk).pressed()) {
      step = 0;
      step_start = now();
      step_started = false;
      set_phase(Phase::kRoute);
      // The phase must leave kRoute within this frame, because route_frame reads the route without
      // testing that there is one.
      if (!route) end_level(false, route_problem), set_phase(Phase::kLeaving);
      return;
    }
    if (!options.watch_openings) press("CutScenes/CutScene " + std::to_string(level) + "/Skip");
  }

  // One frame of the route's current step; true when the step is done.
  bool drive_step(const RouteStep& st) {
    front_end::PlayerView p = front_end::describe_player(world, 0);
    const host::GameObject* vehicle = vehicle_kit::player_vehicle(world);
    auto* kit = vehicle ? vehicle->get_component<vehicle_kit::VehicleController>() : nullptr;
    // The sign matters below: stopping pushes against the motion, and reversing compares the
    // negated speed. The view's speed is used when the vehicle has no controller.
    const float speed = kit ? kit->forward_speed() : p.speed_kmh;

    switch (st.kind) {
      case Kind::kWait:
        let_go();
        // The small allowance absorbs rounding in summed frame times: ten frames of 0.1 s add up
        // to 0.9999999999999999 and still count as 1 s.
        return now() - step_start + 1e-9 >= st.seconds;
      case Kind::kWaitControls:
        let_go();
        return p.present && p.controls;
      case Kind::kWaitShown:
        let_go();
        return shown(world, st.path);
      case Kind::kWaitHidden:
        let_go();
        return !shown(world, st.path);
      case Kind::kPress:
        // Tried every frame until the press succeeds or the step's own time limit ends the level.
        return press(st.path).pressed();
      default:
        break;
    }

    // Looked up anew each frame, since a marker can be hidden or destroyed while the vehicle is on
    // its way.
    const host::GameObject* target = st.to_point ? nullptr : world.find_path(st.path);
    if (!step_started) {
      // Every driving step waits for the controls (and a marker for it to show).
      let_go();
      bool ready = p.present && p.controls;
      if (st.kind == Kind::kTo && !st.to_point) ready = ready && target && shown(world, st.path);
      if (!ready) return false;
      step_started = true;
      // The step's clock starts over here, for its driving seconds and for its time limit alike.
      step_start = now();
      step_vehicle = vehicle;
    }
    // A staging scene took the vehicle (or gave the player another one): the step is over.
    if (!p.present || !p.controls || vehicle != step_vehicle) {
      let_go();
      return true;
    }

    front_end::DriveInput in;
    switch (st.kind) {
      case Kind::kDrive:
        in.throttle = st.throttle;
        in.steer = st.steer;
        if (now() - step_start + 1e-9 >= st.seconds) {
          let_go();
          return true;
        }
        break;
      case Kind::kHold:
        // The key goes down once, when the step begins, and stays down until let_go.
        if (held_key != st.key) {
          let_go();
          held_key = st.key;
          world.input().press_key(st.key);
        }
        if (now() - step_start + 1e-9 >= st.seconds) {
          let_go();
          return true;
        }
        // Returns before apply_drive, so no throttle or steering is sent while the key is held.
        return false;
      case Kind::kStop:
        if (std::abs(speed) < kStoppedKmh) {
          let_go();
          return true;
        }
        // Full throttle against the motion: -1 when rolling forward, 1 when rolling back.
        in.throttle = speed > 0 ? -1.0f : 1.0f;
        break;
      case Kind::kTo: {
        host::Vec3 goal{st.x, 0, st.z};
        if (!st.to_point) {
          // The marker was showing when the step began, so one that is gone now counts as reached.
          if (!target || target->destroyed() || !target->active_in_hierarchy()) {
            let_go();
            return true;
          }
          goal = target->position();
          if (const auto* box = target->get_component<physics::BoxCollider>()) {
            // Inside the marker's box seen from above counts as there.
            host::Vec3 scale = target->lossy_scale();
            // The box's centre is an offset in the marker's own space, so it is scaled and then
            // rotated before it is added. Height is left out, as the test is made from above.
            host::Vec3 centre =
                target->position() + target->rotation() * host::Vec3{box->centre.x * scale.x, 0,
                                                                     box->centre.z * scale.z};
            host::Vec3 d = p.position - centre;
            // Measured along the marker's own axes, so a turned box is tested correctly. A box of
            // size 4 at scale 2 reaches 4 to either side of its centre; the absolute value below
            // covers a negative scale.
            float along_x = std::abs(host::Vec3::dot(d, target->right()));
            float along_z = std::abs(host::Vec3::dot(d, target->forward()));
            if (along_x <= std::abs(box->size.x * scale.x) / 2 &&
                along_z <= std::abs(box->size.z * scale.z) / 2) {
              let_go();
              return true;
            }
            // Steers for the middle of the box, which may lie away from the marker's origin.
            goal = centre;
          }
        }
        host::Vec3 d = goal - p.position;
        // Without height, a goal up or down a slope is reached by its distance on the map.
        d.y = 0;
        if (trace && now() >= next_trace) {
          next_trace = now() + 1;
          std::fprintf(
              stderr, "autopilot: %.2f s, %s at [%.1f, %.1f, %.1f], %.0f km/h, %.1f m to go\n",
              now(), p.name.c_str(), p.position.x, p.position.y, p.position.z, speed, d.length());
        }
        if (d.length() <= st.radius) {
          let_go();
          return true;
        }
        const bool backwards = st.speed < 0;
        // For reversing the forward part changes sign, so a goal straight behind gives a heading
        // error of 0 rather than half a turn.
        float ahead = host::Vec3::dot(d, p.forward) * (backwards ? -1.0f : 1.0f);
        // The angle to the goal, positive to the right. A goal 10 ahead and 10 to the right gives
        // about 0.785, which is past 0.6 and so means full lock.
        float error = std::atan2(host::Vec3::dot(d, p.right), ahead);
        in.steer = std::clamp(error / kFullLock, -1.0f, 1.0f) * (backwards ? -1.0f : 1.0f);
        // Slower through a sharp turn, and near the goal.
        float want = std::abs(st.speed) * std::max(0.35f, std::cos(error));
        // Speed in the wanted direction, so one comparison serves both ways: reversing at -10 km/h
        // counts as 10.
        float going = backwards ? -speed : speed;
        float throttle = 0;
        if (going < want) {
          // 5 km/h short gives 5 * 0.08 + 0.15 = 0.55. The fixed part keeps some push when the gap
          // is small; from about 10.6 km/h short the throttle is full.
          throttle = std::min(1.0f, (want - going) * kThrottlePerKmh + 0.15f);
        } else if (going > want + 3 && going > kStoppedKmh) {
          // 10 km/h too fast brakes with 0.8. Up to 3 km/h over the wanted speed the throttle
          // stays 0 and the vehicle coasts, which avoids switching between gas and brake.
          throttle = -std::min(1.0f, (going - want) * kThrottlePerKmh);
        }
        // Back from the wanted direction to the vehicle's own, where reversing needs a negative
        // throttle.
        in.throttle = backwards ? -throttle : throttle;
        break;
      }
      default:
        break;
    }
    // Reached while a drive, stop or go-to step is unfinished; the input is set again in every
    // such frame.
    front_end::apply_drive(world.input(), in);
    return false;
  }

  std::string step_name(std::size_t i) const {
    // Counts from 1 for the reader. The index must lie within the route, which is why the callers
    // test for its end first.
    return "step " + std::to_string(i + 1) + " (" + route->steps[i].text + ")";
  }

  void route_frame() {
    // The controls are held every frame; the screen's panels are looked at a few times a second.
    const bool looking = look();
    if (waited() > kLevelLimit) {
      end_level(false, "the level did not end within " + one_decimal(kLevelLimit) +
                           " s (the game stood still?)");
      set_phase(Phase::kLeaving);
      return;
    }
    // Looked for before the step is driven, so a failed level is reported with the step it was in.
    if (looking && shown(world, kFail)) {
      end_level(false, "the countdown ran out at " +
                           (step < route->steps.size() ? step_name(step) : "the route's end"));
      set_phase(Phase::kLeaving);
      return;
    }
    // A level may be won before its route is through; the steps left over are dropped.
    if (looking && (shown(world, kVictory) || shown(world, kComplete))) {
      let_go();
      set_phase(Phase::kAwaitWin);
      return;
    }
    if (step >= route->steps.size()) {
      let_go();
      set_phase(Phase::kAwaitWin);
      return;
    }
    const RouteStep& st = route->steps[step];
    // Counted in game time, so a paused game does not use it up. The limit on real time above
    // catches a game that stays paused.
    if (now() - step_start > st.within) {
      end_level(false, step_name(step) + " was not done within " + one_decimal(st.within) + " s");
      set_phase(Phase::kLeaving);
      return;
    }
    if (drive_step(st)) {
      if (trace) {
        std::fprintf(stderr, "autopilot: %.2f s, level %d: %s done\n", now(), level,
                     step_name(step).c_str());
      }
      // The following step starts in the next frame with its own clock and has to wait for the
      // controls anew.
      ++step;
      step_start = now();
      step_started = false;
    }
  }

  void await_win() {
    if (!look()) return;
    if (shown(world, kFail)) {
      end_level(false, "the countdown ran out after the route's end");
      set_phase(Phase::kLeaving);
      return;
    }
    // Past the limit, a win panel that is already up still gets its time until Next can be
    // pressed.
    if (now() - phase_start > kWinAfterRoute && !shown(world, kVictory) &&
        !shown(world, kComplete)) {
      end_level(false, "the route ended but the level was not won within " +
                           one_decimal(kWinAfterRoute) + " s");
      set_phase(Phase::kLeaving);
      return;
    }
    // A win is recorded when Next takes the press, not when the panel first appears.
    if (press(kNext).pressed()) {
      end_level(true, "");
      // Tested before the wanted range, since the last level's Next leads to the menu even when
      // the range ends there too.
      if (level >= scenes::kLevelCount) {
        set_phase(Phase::kToMenu);  // the last level's Next returns to the menu
      } else if (level >= options.to) {
        set_phase(Phase::kDone);
      } else {
        // The next level's clocks run from here until its gameplay scene shows it.
        ++level;
        level_game_start = now();
        level_real_start = Clock::now();
        set_phase(Phase::kMenus);
      }
    }
  }

  void before_frame() {
    switch (phase) {
      case Phase::kMenus:
        menus();
        break;
      case Phase::kOpening:
        opening();
        break;
      case Phase::kRoute:
        route_frame();
        break;
      case Phase::kAwaitWin:
        await_win();
        break;
      case Phase::kToMenu:
        // The win is already stored, so running out of patience here ends the driver without
        // changing the result.
        if (world.active_scene().name == kMenuScene || waited() > kStuckAfter) {
          set_phase(Phase::kDone);
        }
        break;
      case Phase::kLeaving:
      case Phase::kDone:
        let_go();
        phase = Phase::kDone;
        break;
    }
  }
};

Driver::Driver(host::World& world, std::filesystem::path content_root, const Options& options)
    : s_(std::make_unique<State>(world, std::move(content_root), options)) {
  // The world may have been running before the driver was made, so the clocks start from its
  // present time and not from 0.
  s_->phase_start = s_->level_game_start = world.time().time;
  s_->phase_real_start = world.time().real_time;
  s_->level_real_start = Clock::now();
}

// Defined here because State is incomplete in the header, and the unique_ptr needs the full type
// to delete it.
Driver::~Driver() = default;

void Driver::before_frame() {
  // Copied every frame because the callback is assigned after the driver is constructed.
  s_->on_level_end_ = on_level_end;
  s_->before_frame();
}

bool Driver::done() const {
  return s_->phase == State::Phase::kDone;
}

bool Driver::on_route() const {
  return s_->phase == State::Phase::kRoute;
}

const std::vector<LevelResult>& Driver::results() const {
  return s_->results;
}

std::string progress_line(const LevelResult& r, int level_count) {
  // A win reads like "level 3/20 won: 95.0 s of game time, 12.4 s real, 750 coins"; a loss gives
  // its reason first and no coins.
  std::ostringstream s;
  s << "level " << r.level << "/" << level_count << (r.won ? " won: " : " lost: ");
  if (!r.won) s << r.reason << "; ";
  s << one_decimal(r.game_seconds) << " s of game time, " << one_decimal(r.real_seconds)
    << " s real";
  if (r.won) s << ", " << r.coins << " coins";
  return s.str();
}

std::string summary_table(const std::vector<LevelResult>& results) {
  std::ostringstream s;
  s << "level  result      game s   real s   coins\n";
  int won = 0, coins = 0;
  double game = 0, real = 0;
  for (const LevelResult& r : results) {
    const char* result = !r.played ? "not played" : r.won ? "won" : "lost";
    s << std::setw(5) << r.level << "  " << std::left << std::setw(10) << result << std::right
      << std::setw(8) << one_decimal(r.game_seconds) << std::setw(9) << one_decimal(r.real_seconds)
      << std::setw(8) << r.coins << "\n";
    // A win adds 1 and a loss 0. The total is set against the number of results, so levels without
    // a result are not in it.
    won += r.won;
    coins += r.coins;
    game += r.game_seconds;
    real += r.real_seconds;
  }
  s << "total  " << std::left << std::setw(10)
    << (std::to_string(won) + "/" + std::to_string(results.size()) + " won") << std::right
    << std::setw(8) << one_decimal(game) << std::setw(9) << one_decimal(real) << std::setw(8)
    << coins << "\n";
  return s.str();
}

std::unique_ptr<host::World> new_player_world(const std::filesystem::path& content_dir, int from) {
  // The store lives in memory, so every world begins with a new player and leaves nothing behind.
  auto world = std::make_unique<host::World>(std::make_unique<host::MemoryStore>());
  // A fixed date keeps whatever depends on the day the same from run to run.
  world->device().set_local_time(1767225600);  // 2026-01-01 00:00 UTC
  try {
    content::load_content(*world, content_dir);
  } catch (const content::ContentError& e) {
    // All the content's problems are printed, not just the first. The null returned makes run_road
    // stop with 1.
    for (auto& p : e.problems()) std::cerr << p << "\n";
    return nullptr;
  }
  // To start at level 5 the store gets 4. It is written before the first scene loads, so that
  // scene already finds it.
  if (from > 1) world->store().set_int(keys::kUnlockedLevels, from - 1);
  world->load_scene(0);
  return world;
}

int run_road(const WorldMaker& make_world, const std::filesystem::path& content_root,
             const RunOptions& options, std::ostream& out) {
  std::vector<LevelResult> all;
  int from = options.levels.from;
  while (from <= options.levels.to) {
    // A fresh world for each stretch: a loss at level 5 ends the driver, and the next world begins
    // at level 6.
    std::unique_ptr<host::World> world = make_world(from);
    if (!world) return 1;
    Options o = options.levels;
    o.from = from;
    Driver driver(*world, content_root, o);
    driver.on_level_end = [&](const LevelResult& r) {
      out << progress_line(r, scenes::kLevelCount) << "\n" << std::flush;
    };
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.frame_time));
    auto next = Clock::now();
    while (!driver.done() && !world->device().quit_requested()) {
      driver.before_frame();
      // The driver may finish inside before_frame; the world is then not stepped again.
      if (driver.done()) break;
      world->step(options.frame_time);
      if (options.realtime) {
        // Counted on from the previous deadline rather than from the present moment, so small
        // oversleeps do not add up.
        next += frame;
        std::this_thread::sleep_until(next);
      }
    }
    const auto& results = driver.results();
    all.insert(all.end(), results.begin(), results.end());
    // The level that ended the world is passed over: the next world starts after it.
    int last = results.empty() ? from : results.back().level;
    // The game quit or the driver ended before a level had a result. A loss is entered for the
    // starting level, so it appears in the table and counts against the exit code.
    if (results.empty()) {
      LevelResult r;
      r.level = from;
      r.played = true;
      r.reason = world->device().quit_requested() ? "the game quit" : "no result";
      out << progress_line(r, scenes::kLevelCount) << "\n";
      all.push_back(r);
    }
    // The last level is at least the one started with, so the range shrinks with every pass and
    // the loop ends.
    from = last + 1;
  }
  out << "\n" << summary_table(all);
  // One loss is enough for exit code 1. An empty range has no results and gives 0.
  bool every = std::all_of(all.begin(), all.end(), [](const LevelResult& r) { return r.won; });
  return every ? 0 : 1;
}

}  // namespace app::autopilot
