// Steps for playing a level's objective: the player drives the vehicle the kit camera follows,
// through the player's own controls, for a while or until it reaches a marker.
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/scenario/scenario.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace scenario {

namespace {

// Notes that one object entered another's trigger volume. One sits on each side: a parking
// script may hide the marker, or the vehicle, before the other side hears of the entry.
class EntryWatch : public host::Component {
 public:
  HOST_COMPONENT(EntryWatch)
  static void describe(host::Describer<EntryWatch>&) {}
  const host::GameObject* other = nullptr;
  bool* entered = nullptr;
  void on_trigger_enter(const host::Contact& c) override {
    if (!other || !entered) return;
    if (c.object == other || c.body_object == other ||
        (c.object && c.object->is_descendant_of(*other))) {
      *entered = true;
    }
  }
};

EntryWatch& watch_on(host::GameObject& o) {
  auto* w = o.get_component<EntryWatch>();
  return w ? *w : o.add_component<EntryWatch>();
}

struct Controls {
  double throttle = 0, steer = 0, brake = 0;
};

// The on-screen controls stand in as the input axes: forward and back on "Vertical", the wheel
// on "Horizontal". The kit reads back as the brake while the vehicle rolls forwards and as
// reverse once it has stopped, so a player who brakes takes the foot off at a stop.
constexpr float kStoppedKmh = 1.0f;

void hold(host::World& world, const host::GameObject& vehicle, const Controls& in) {
  float vertical = static_cast<float>(in.throttle);
  if (in.brake > 0) {
    auto* k = vehicle.get_component<vehicle_kit::VehicleController>();
    vertical = k && k->forward_speed() > kStoppedKmh ? static_cast<float>(-in.brake) : 0.0f;
  }
  world.input().set_axis("Vertical", vertical);
  world.input().set_axis("Horizontal", static_cast<float>(in.steer));
}

// Runs frames with the controls held until `done` says so or `frames` have run; returns how
// many ran.
template <class Done>
int hold_for(Context& c, const host::GameObject& vehicle, const Controls& in, int frames,
             Done&& done) {
  int ran = 0;
  for (; ran < frames && !done(); ++ran) {
    hold(c.world, vehicle, in);
    c.advance_frames(1);
  }
  return ran;
}

void release(host::World& world) {
  world.input().set_axis("Vertical", 0);
  world.input().set_axis("Horizontal", 0);
}

// The vehicle the kit drives for the player (steps_core.cpp asks the level flow manager instead).
host::GameObject& kit_vehicle(Context& c) {
  host::GameObject* v = vehicle_kit::player_vehicle(c.world);
  if (!v) throw StepError("there is no player's vehicle: no kit camera, or it follows nothing");
  return *v;
}

std::string seconds_text(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

}  // namespace

void register_objectives_steps(StepRegistry& r) {
  r.add("player drive", "THROTTLE [STEER [BRAKE]] for N seconds | until TRIGGER [within N seconds]",
        "the player holds the driving controls of the vehicle the kit camera follows (throttle "
        "-1..1, steer -1..1 with right above 0, brake 0..1) for N seconds, or until that vehicle "
        "enters TRIGGER (a check; 60 s at most unless said), then lets go",
        [](Args& a) -> Action {
          Controls in;
          in.throttle = a.number("throttle");
          auto is_word = [](const Token* t) {
            return t && !t->quoted && (t->text == "for" || t->text == "until");
          };
          if (!is_word(a.peek())) in.steer = a.number("steer");
          if (!is_word(a.peek())) in.brake = a.number("brake");
          if (std::abs(in.throttle) > 1 || std::abs(in.steer) > 1 || in.brake < 0 || in.brake > 1) {
            throw ParseError("player drive: throttle and steer are -1..1, brake 0..1");
          }
          if (in.brake > 0 && in.throttle != 0) {
            throw ParseError("player drive: the controls take a throttle or a brake, not both");
          }
          std::string mode = a.keyword("for or until", {"for", "until"});
          if (mode == "for") {
            double seconds = a.number("seconds", 0, kMaxStepSeconds);
            a.keyword("unit", {"second", "seconds", "s"});
            return [in, seconds](Context& c) {
              host::GameObject& vehicle = kit_vehicle(c);
              hold_for(c, vehicle, in, static_cast<int>(std::lround(seconds / c.frame_time)),
                       [] { return false; });
              release(c.world);
              return Result::done();
            };
          }
          std::string trigger = a.name("trigger path");
          double limit = a.optional_within(60);
          return [in, trigger, limit](Context& c) {
            host::GameObject& vehicle = kit_vehicle(c);
            host::GameObject& gate = c.object(trigger);
            bool entered = false;
            EntryWatch& on_vehicle = watch_on(vehicle);
            EntryWatch& on_gate = watch_on(gate);
            on_vehicle.other = &gate;
            on_gate.other = &vehicle;
            on_vehicle.entered = on_gate.entered = &entered;
            const double start = c.world.time().time;
            hold_for(c, vehicle, in, static_cast<int>(std::ceil(limit / c.frame_time)),
                     [&] { return entered; });
            release(c.world);
            on_vehicle.other = on_gate.other = nullptr;
            on_vehicle.entered = on_gate.entered = nullptr;
            std::string what = "the player drives " + vehicle.path() + " into " + trigger;
            if (!entered)
              return Result::check(false, what + ": not within " + seconds_text(limit) + " s");
            return Result::check(
                true, what + " after " + seconds_text(c.world.time().time - start) + " s");
          };
        });
}

}  // namespace scenario
