// Steps for physics and the vehicle kit: driving a kit vehicle by its inputs, running until it
// enters a trigger, and reading where things are and how fast they go.
#include <cmath>
#include <cstdio>

#include "app/scenario/scenario.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace scenario {

namespace {

// Sits on a trigger's object and notes who entered it since it was armed.
class TriggerWatch : public host::Component {
 public:
  // The watch stays on the trigger's object once added, so a later wait on the same trigger arms
  // it again.
  HOST_COMPONENT(TriggerWatch)
  static void describe(host::Describer<TriggerWatch>&) {}
  // Null means disarmed, and entries are then ignored. It is set just before a wait and cleared
  // straight after, so the pointer is held only while frames are being run for that wait.
  const host::GameObject* waiting_for = nullptr;
  // Stays true once set, even if the object leaves again, until the next wait clears it.
  bool entered = false;
  void on_trigger_enter(const host::Contact& c) override {
    if (!waiting_for) return;
    const host::GameObject* who = waiting_for;
    // An entry counts if the contact names the awaited object, has it as body_object, or names
    // something beneath it, so a collider on a vehicle's child counts for the vehicle.
    if (c.object == who || c.body_object == who || (c.object && c.object->is_descendant_of(*who))) {
      entered = true;
    }
  }
};

// Casting the pointer rather than the reference gives null on a mismatch, which becomes a
// StepError that names the path.
vehicle_kit::VehicleController& controller(Context& c, const std::string& path) {
  auto* k = dynamic_cast<vehicle_kit::VehicleController*>(&c.component(path, "VehicleController"));
  if (!k) throw StepError(path + " has no VehicleController");
  return *k;
}

// Nine significant digits tell any two different floats apart, which comparing logged runs relies
// on. Three such numbers fit easily in the buffer.
std::string vec_text(host::Vec3 v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
  return buf;
}

}  // namespace

void register_physics_steps(StepRegistry& r) {
  r.add("drive", "PATH THROTTLE [STEER [BRAKE [HANDBRAKE]]]",
        "writes the inputs of the kit vehicle at PATH (those left out are 0); they stay in force",
        [](Args& a) -> Action {
          std::string path = a.name("vehicle path");
          // Kept in the order typed: throttle, steer, brake, handbrake.
          double in[4] = {0, 0, 0, 0};
          in[0] = a.number("throttle");
          // Stops at the first input left out, so the rest keep their 0: "Car 1 0.5" gives {1,
          // 0.5, 0, 0}.
          for (int i = 1; i < 4 && !a.empty(); ++i) in[i] = a.number("input");
          return [path, in](Context& c) {
            // set_inputs takes the steer last, so the order changes here: {1, 0.5, 0, 0} is passed
            // as (1, 0, 0, 0.5). The vehicle is looked up when the step runs, not when it is
            // parsed.
            controller(c, path).set_inputs(static_cast<float>(in[0]), static_cast<float>(in[2]),
                                           static_cast<float>(in[3]), static_cast<float>(in[1]));
            return Result::done();
          };
        });

  r.add("advance until", "PATH enters TRIGGER [within N seconds]",
        "runs frames until the object at PATH enters TRIGGER's volume (60 s at most unless said); "
        "a check",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          a.keyword("enters", {"enters"});
          std::string trigger = a.name("trigger path");
          double limit = a.optional_within(60);
          return [path, trigger, limit](Context& c) {
            host::GameObject& who = c.object(path);
            host::GameObject& gate = c.object(trigger);
            // Reuses the watch of an earlier wait, so repeated steps don't pile up components on
            // the trigger.
            auto* watch = gate.get_component<TriggerWatch>();
            if (!watch) watch = &gate.add_component<TriggerWatch>();
            watch->waiting_for = &who;
            // Without this, an entry noted by an earlier wait would end the loop before a single
            // frame ran.
            watch->entered = false;
            const double start = c.world.time().time;
            // Rounded up so a part frame still gets run: 0.05 s at 0.02 s a frame is 2.5, so 3
            // frames.
            const int most = static_cast<int>(std::ceil(limit / c.frame_time));
            int frames = 0;
            // The flag is tested before the frame count, and again after the loop, so an entry on
            // the very last frame still passes.
            while (!watch->entered && frames < most) {
              c.advance_frames(1);
              ++frames;
            }
            // Disarmed on success and on timeout alike, since the awaited object may not outlive
            // this step while the watch does.
            watch->waiting_for = nullptr;
            std::string what = path + " enters " + trigger;
            if (!watch->entered) {
              return Result::check(false, what + ": not within " + number_text(limit) + " s");
            }
            double took = c.world.time().time - start;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", took);
            return Result::check(true, what + " after " + buf + " s");
          };
        });

  r.add("check position", "PATH [X, Y, Z] TOLERANCE",
        "the object's world position is within TOLERANCE of (X, Y, Z)", [](Args& a) -> Action {
          std::string path = a.name("object path");
          ValueSpec at = a.value("position");
          double tolerance = a.number("tolerance");
          return [path, at, tolerance](Context& c) {
            host::Value v = resolve(at, c.world);
            host::Vec3 want;
            // A value that can't be read as a vector is an error in the step, not a failed check.
            if (auto e = host::Codec<host::Vec3>::from(want, v)) throw StepError(*e);
            host::Vec3 got = c.object(path).position();
            // Straight-line distance, with the limit itself included: (3, 4, 0) against (0, 0, 0)
            // is 5 and passes with a tolerance of 5.
            bool ok = (got - want).length() <= tolerance;
            return Result::check(ok, path + " is within " + number_text(tolerance) + " of " +
                                         vec_text(want) +
                                         (ok ? "" : ": it is at " + vec_text(got)));
          };
        });

  r.add("check speed", "PATH above|below KMH",
        "the speed of the object's rigid body, in km/h, is above or below KMH",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          bool above = a.keyword("comparison", {"above", "below"}) == "above";
          double kmh = a.number("km/h");
          return [path, above, kmh](Context& c) {
            auto* body = dynamic_cast<physics::RigidBody*>(&c.component(path, "RigidBody"));
            if (!body) throw StepError(path + " has no RigidBody");
            // Metres per second to km/h: 10 m/s is 36. The length covers all three axes, so
            // falling counts as speed and reversing is not negative.
            double got = body->velocity().length() * 3.6;
            // Both comparisons are strict, so a speed exactly equal to KMH fails either way.
            bool ok = above ? got > kmh : got < kmh;
            return Result::check(ok, path + " goes " + (above ? "above " : "below ") +
                                         number_text(kmh) + " km/h" +
                                         (ok ? "" : ": it goes " + number_text(got)));
          };
        });

  r.add("log pose", "PATH",
        "writes \"pose PATH (x, y, z) (ex, ey, ez)\" to the game's log: the world position and "
        "Euler angles, all digits, for comparing runs",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          return [path](Context& c) {
            host::GameObject& o = c.object(path);
            c.world.log().debug("pose " + path + " " + vec_text(o.position()) + " " +
                                vec_text(o.euler()));
            return Result::done();
          };
        });
}

}  // namespace scenario
