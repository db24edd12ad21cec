// A gameplay scene built in code, with the level resources it places: every field of the level
// flow manager, the loader and the countdown wired, a kit vehicle in each level's content.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/testing/fake_mediation.h"
#include "core/followed_vehicle.h"
#include "core/gameplay_dovezedor.h"
#include "common/progress_keys.h"
#include "core/time_dovezedor_game.h"
#include "core/typewriters.h"
#include "core/ui_game_manager.h"
#include "platform/host/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/mobile_controls.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace core_test {

// A complete gameplay scene is built in code for tests that derive from Gameplay. SetUp clears
// state that outlives a world and registers the level resources and scenes, but loads nothing.
// start() stores the level index, loads the scene and runs two frames, and drive() goes on through
// the opening and the briefing. The scene builder reads the options at load time, so a test sets
// them before start(). The helpers reach the scene through the current UIGame_Manager instance or
// by path, so they need a loaded scene.
constexpr double kFrame = 1.0 / 60.0;

struct SceneOptions {
  float time_scene = 6;         // the scene's own TimeScene
  int time_limit = 90;          // the countdown's limit
  // Read by start() and not by the scene builder, because the service must exist before the scene
  // loads.
  bool with_mediation = false;  // a stand-in ad service that survives scene changes
};

// Opening cut-scenes of the start-up table: entry and seconds for each level index.
inline int opening_entry(int index) {
  // Index 2 and indices outside 0 to 8 give -1, meaning no entry; otherwise the entry equals the
  // index, so 5 gives 5.
  return index >= 0 && index <= 8 && index != 2 ? index : -1;
}

inline void build_gameplay_scene(host::World& w, const SceneOptions& o) {
  host::GameObject& canvas = w.create_object("Canvas");
  // Panels start inactive, so shown() is false for them until something opens them.
  auto panel = [&](const char* name) -> host::GameObject& {
    return w.create_inactive(name, &canvas);
  };
  // A null parent puts the label directly on the canvas.
  auto label = [&](const char* name, host::GameObject* parent) -> host::Text& {
    return w.create_object(name, parent ? parent : &canvas).add_component<host::Text>();
  };

  host::GameObject& manager_object = w.create_object("Manager");
  // The fields are filled after the component is added; the start comes with a later step, when
  // all of them are wired.
  auto& m = manager_object.add_component<UIGame_Manager>();
  m.VictoryPanel = &panel("VictoryPanel");
  host::GameObject& statement = panel("StatementPanel");
  m.StatementPanel = &statement;
  auto& brief = statement.add_component<missions>();
  brief.missionbottom = &label("Statement", &statement);
  // One text per level, in order: index 2 holds "Briefing of level 3".
  for (int i = 0; i < scenes::kLevelCount; ++i) {
    brief.bottomstatements.push_back("Briefing of level " + std::to_string(i + 1));
  }
  m.PausePannel = &panel("PausePannel");
  host::GameObject& complete = panel("CompletePannel");
  m.CompletePannel = &complete;
  m.FailPannel = &panel("FailPannel");
  m.LoadingPannel = &panel("LoadingPannel");
  m.SucessParticel = &panel("SucessParticel");
  m.CoinPick_Particel = &panel("CoinPick_Particel");
  m.CoinPick_Particel1 = &panel("CoinPick_Particel1");
  m.CoinPick_Particel2 = &panel("CoinPick_Particel2");
  m.ParkingImage = &panel("ParkingImage");
  host::GameObject& controls = panel("MainCarControll");
  controls.add_component<vehicle_kit::MobileControls>();
  m.MainCarControll = &controls;
  m.FadeIn = &panel("FadeIn");
  m.FadeOut = &panel("FadeOut");
  m.missionimage = &panel("missionimage");
  m.SlowSeepd = &panel("SlowSeepd");
  // These children are active themselves but stay out of sight while the complete panel is hidden;
  // only continuepnl also needs opening on its own.
  m.watchreward = &w.create_object("watchreward", &complete);
  m.nothanks = &w.create_object("nothanks", &complete);
  m.continuepnl = &w.create_inactive("continuepnl", &complete);
  m.victory2pnl = &w.create_object("victory2pnl", &complete);
  m.CoinsText = &label("CoinsText", nullptr);
  m.victorycoin = &label("victorycoin", &complete);

  host::GameObject& camera = w.create_object("MainCamera");
  camera.add_component<vehicle_kit::VehicleCamera>();
  m.MainCamera = &camera;
  m.InnerCamera = &w.create_object("InnerCamera").add_component<host::Camera>();

  host::GameObject& cuts = w.create_object("CutScenes");
  for (int i = 0; i < scenes::kLevelCount; ++i) {
    // Index 2 gets a cut-scene object although opening_entry() has no entry for it.
    if (opening_entry(i) >= 0 || i == 2) {
      host::GameObject& cut = w.create_inactive("CutScene " + std::to_string(i), &cuts);
      cut.add_component<host::Camera>();
      m.GameCutScene.push_back(&cut);
    } else {
      // The null keeps the list aligned, so that a position in it is still the level index.
      m.GameCutScene.push_back(nullptr);
    }
  }
  m.TimeScene = o.time_scene;

  host::GameObject& sounds = w.create_object("Sounds");
  auto& horn = w.create_object("HornFunction", &sounds).add_component<host::AudioSource>();
  horn.loop = true;
  m.HornFunction = &horn;
  m.policeSiren = &w.create_object("policeSiren", &sounds).add_component<host::AudioSource>();
  m.Femaletalk = &w.create_object("Femaletalk", &sounds).add_component<host::AudioSource>();
  m.HornPolice = {"horn_a", "horn_b"};
  m.SirenPoliceEx = {"siren_a", "siren_b", "siren_c"};
  // With a single clip the voice that plays is predictable, and tests can compare it by name.
  m.femaleSsound = {"voice_a"};

  host::GameObject& hud = w.create_object("Hud");
  auto& clock = w.create_object("Countdown", &hud).add_component<Time_Dovezedor_Game>();
  // Disabled as in the real flow, so the limit does not run down during the opening and the
  // briefing.
  clock.set_enabled(false);
  clock.timecounterText = &label("Timer", &hud);
  host::GameObject& banner = w.create_inactive("TimeUpBanner", &hud);
  clock.TimeUptext = &label("TimeUptext", &banner);
  clock.timeToCompleteLevels = {o.time_limit};
  // remainder picks the entry of timeToCompleteLevels; the list has one entry, so it has to be 0.
  clock.remainder = 0;
  m.timeFunctionCall = &clock;

  host::GameObject& levels = w.create_object("Levels");
  auto& loader = levels.add_component<GamePlay_Dovezedor>();
  for (int i = 0; i < scenes::kLevelCount; ++i) {
    host::GameObject& l = w.create_object("Level " + std::to_string(i + 1), &levels);
    // Each level object has a place of its own: index 2 stands at {200, 0, 50}.
    l.set_local_position({100.0f * static_cast<float>(i), 0, 50});
    loader.Levels.push_back(&l);
  }
}

// "Levels/Level N": a kinematic kit vehicle with its sounds, which the kit camera follows;
// "Levels/Level N New": a prop.
inline void register_level_resources(host::World& w) {
  // Resource names count from 1 while level indices count from 0, so start(2) goes with level 3.
  // The builders run later, which is why n is captured by value.
  for (int n = 1; n <= scenes::kLevelCount; ++n) {
    w.register_resource(resources::level(n), [n](host::World& w) {
      host::GameObject& root = w.create_object("Level " + std::to_string(n));
      root.set_local_position({5, 5, 5});  // the manager places it at the origin
      host::GameObject& truck = w.create_object("Truck", &root);
      truck.set_tag("Player");
      truck.set_local_position({0, 1, 0});
      auto& body = truck.add_component<physics::RigidBody>();
      // The scene has no ground; a kinematic body without gravity stays where it is put.
      body.is_kinematic = true;
      body.use_gravity = false;
      auto& controller = truck.add_component<vehicle_kit::VehicleController>();
      controller.engine_clip = "engine";
      truck.add_component<FollowedVehicle>();
      w.create_object(vehicle_kit::kAudioSourcesName, &truck);
    });
    w.register_resource(resources::level_new(n), [n](host::World& w) {
      host::GameObject& root = w.create_object("Level " + std::to_string(n) + " New");
      root.set_local_position({7, 0, 7});
      w.create_object("Scenery", &root);
    });
  }
}

class Gameplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // These settings are not part of the world, so a new world does not clear them. Without the
    // resets a paused flag left by one test would hold the clock in the next.
    MediationHandler::reset_statuses();
    Time_Dovezedor_Game::isTimeOver = false;
    Time_Dovezedor_Game::isGamePaused = false;
    vehicle_kit::set_control_scheme(vehicle_kit::ControlScheme::kTouchButtons);
    register_level_resources(world);
    // The lambda reads options when the scene loads, not when it is registered.
    world.register_scene(scenes::kGamePlay,
                         [this](host::World& w) { build_gameplay_scene(w, options); });
    world.register_scene(scenes::kMainMenu, [](host::World& w) { w.create_object("Menu"); });
    world.register_scene("Elsewhere", [](host::World& w) { w.create_object("Nothing"); });
  }

  // Loads the gameplay scene for a level index and runs its first frame (the starts).
  void start(int level_index) {
    // The search keeps a second start() in the same test from adding another service.
    if (options.with_mediation && !world.find("Ads")) {
      // As the ad manager of the first scene: made before, and kept across scene changes.
      host::GameObject& ads = world.create_object("Ads");
      ads.add_component<FakeMediation>();
      world.keep_across_scenes(ads);
    }
    // Stored before the load, so the index is already there when the new scene starts.
    world.store().set_int(keys::kSelectedLevelIndex, level_index);
    world.load_scene(scenes::kGamePlay);
    world.step(kFrame);  // the scene replaces the old one at the end of this frame
    world.step(kFrame);  // starts: the content is placed
    // Taken after both frames, so run_until() does not count the loading.
    started_at = world.time().time;
  }

  // Runs until `seconds` of game time have passed since the start.
  void run_until(double seconds) {
    while (world.time().time - started_at < seconds - 1e-9) world.step(kFrame);
  }
  // Counts from now, whereas run_until() counts from started_at: after run(2), run_until(6) adds
  // only four seconds.
  void run(double seconds) { world.run_seconds(seconds, kFrame); }

  // Through the opening and the briefing, with the controls handed over.
  void drive(int level_index) {
    start(level_index);
    // The wait uses the value the manager holds after its start, plus a small margin: with 6 it is
    // 6.2 seconds.
    run(manager().TimeScene + 0.2);
    manager().MissonOk();
    world.step(kFrame);
  }

  UIGame_Manager& manager() { return UIGame_Manager::instance.get(); }
  host::GameObject& object(const std::string& path) {
    host::GameObject* o = world.find_path(path);
    // A wrong path fails the test with its name in the message instead of dereferencing null.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // False also when a parent is hidden, not only when the object itself is.
  bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
  host::GameObject* vehicle() {
    // Gives null while no level content is placed; muted() and kinematic() do not check for that,
    // so call them after start().
    host::GameObject* content = manager().level.try_get();
    return content ? content->find_child("Truck") : nullptr;
  }
  bool muted() { return !vehicle()->find_child(vehicle_kit::kAudioSourcesName)->active_self(); }
  bool kinematic() { return vehicle()->get_component<physics::RigidBody>()->is_kinematic; }
  Time_Dovezedor_Game& clock() { return manager().timeFunctionCall.get(); }
  host::AudioSource& horn() { return manager().HornFunction.get(); }

  SceneOptions options;
  host::World world;
  double started_at = 0;
};

}  // namespace core_test
