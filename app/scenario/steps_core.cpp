// Steps for the level flow: start the gameplay scene on a chosen level, and check the player's
// vehicle (the one the kit camera on the level flow manager's MainCamera follows), the control
// scheme in force and whether a sound plays.
#include "app/scenario/scenario.h"
#include "common/progress_keys.h"
#include "core/ui_game_manager.h"
#include "platform/host/audio.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace scenario {

namespace {

// Finds the vehicle afresh on each call, so a check sees the one in use at that moment. Failures
// surface as StepError, never as a null result.
host::GameObject& player_vehicle(const Context& c) {
  UIGame_Manager* m = UIGame_Manager::instance.try_get();
  // The null test must come first because the second test dereferences m. The second compares
  // addresses: a manager that belongs to another world counts as no manager at all.
  if (!m || &m->world() != &c.world)
    throw StepError("there is no level flow manager (is the gameplay scene loaded?)");
  try {
    return m->player_vehicle();
  } catch (const host::MissingReference& e) {
    // Turns the host's missing reference into a step failure that names what was being looked for.
    // Other exception types pass through unchanged.
    throw StepError(std::string("the player's vehicle: ") + e.what());
  }
}

}  // namespace

void register_core_steps(StepRegistry& r) {
  r.add("start gameplay", "INDEX",
        "stores INDEX as \"SelectedLevelIndex\" and loads \"GamePlay_ Dovezedor\"; like load "
        "scene, it runs the frame at whose end the scene is there",
        [](Args& a) -> Action {
          int index = a.integer("level index");
          return [index](Context& c) {
            // The index is stored before the load so that the scene finds the new level when it
            // starts up.
            c.world.store().set_int(keys::kSelectedLevelIndex, index);
            c.world.load_scene(scenes::kGamePlay);
            // Without this frame, the next step of the script would still run against the old
            // scene.
            c.advance_frames(1);
            return Result::done();
          };
        });

  r.add("check vehicle", "muted|unmuted|kinematic|non-kinematic",
        "the player's vehicle: its \"All Audio Sources\" hidden or shown; its rigid body "
        "kinematic or not",
        [](Args& a) -> Action {
          std::string want = a.keyword("state", {"muted", "unmuted", "kinematic", "non-kinematic"});
          return [want](Context& c) {
            host::GameObject& v = player_vehicle(c);
            bool ok = false;
            std::string got;
            // The wanted word picks which part of the vehicle is examined, and got is then filled
            // from the same pair of words. That is why one string comparison at the end serves all
            // four states.
            if (want == "muted" || want == "unmuted") {
              host::GameObject* sounds = vehicle_kit::audio_sources(v);
              // A vehicle without the audio object fails both muted and unmuted, so a missing
              // object is not mistaken for silence.
              if (!sounds) {
                return Result::check(false, "vehicle " + v.path() + " is " + want +
                                                ": it has no \"All Audio Sources\"");
              }
              // Reads the object's own switch, whereas check hidden asks about the whole
              // hierarchy, so a hidden parent does not make the vehicle count as muted.
              got = sounds->active_self() ? "unmuted" : "muted";
            } else {
              auto* body = v.get_component<physics::RigidBody>();
              if (!body) {
                return Result::check(
                    false, "vehicle " + v.path() + " is " + want + ": it has no RigidBody");
              }
              got = body->is_kinematic ? "kinematic" : "non-kinematic";
            }
            ok = got == want;
            return Result::check(
                ok, "vehicle " + v.path() + " is " + want + (ok ? "" : ": it is " + got));
          };
        });

  r.add("check scheme", "touch|tilt|wheel",
        "the vehicle kit's control scheme in force: touch buttons, tilt or steering wheel",
        [](Args& a) -> Action {
          // The order is significant: the kit's scheme value is used as an index below, so 0 must
          // be touch, 1 tilt and 2 wheel. A further scheme needs its name added here at the
          // matching position.
          const std::vector<std::string> names = {"touch", "tilt", "wheel"};
          std::string want = a.keyword("scheme", names);
          return [want, names](Context&) {
            const std::string& got = names[static_cast<std::size_t>(vehicle_kit::control_scheme())];
            bool ok = got == want;
            return Result::check(ok, "control scheme " + want + (ok ? "" : ": it is " + got));
          };
        });

  r.add("check sound", "PATH playing|stopped", "the object's AudioSource is playing or not",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          std::string want = a.keyword("state", {"playing", "stopped"});
          return [path, want](Context& c) {
            auto* source = dynamic_cast<host::AudioSource*>(&c.component(path, "AudioSource"));
            std::string got = source && source->is_playing() ? "playing" : "stopped";
            bool ok = got == want;
            // The clip name goes only into the failure message, as in ": it is playing (click)",
            // to help tell which sound was found.
            std::string clip = source && !source->clip.empty() ? " (" + source->clip + ")" : "";
            return Result::check(ok, path + " is " + want + (ok ? "" : ": it is " + got + clip));
          };
        });
}

}  // namespace scenario
