// The per-frame scenery: the truck's back part and the splashes that follow the kit's speed
// (km/h, 20 the line), wheels and a camera that turn by game time, one copy placed at start,
// the shine sweep on an image, and R that starts the scene again, paused or not.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "objectives/scenery/camrotate.h"
#include "objectives/scenery/instenciat.h"
#include "objectives/scenery/reset.h"
#include "objectives/scenery/shining_item.h"
#include "objectives/scenery/tirerotate.h"
#include "objectives/scenery/truck_brake.h"
#include "objectives/scenery/water_particles.h"
#include "platform/host/widgets.h"
#include "scenery_fixture.h"

namespace parking_test {
namespace {

class SceneryFrames : public SceneryTest {
 protected:
  // The vehicle moves along Z at `kmh` as its kit controller reads it, exactly where a float
  // velocity gives it (20 does: the edge cases below rely on it). The frames run
  // paused, so no physics step changes the speed while the behaviour reads it.
  void set_speed(float kmh) {
    float v = kmh / 3.6f;
    body(*vehicle).set_velocity({0, 0, v});
    for (int i = 0; i < 8 && controller(*vehicle).speed() != kmh; ++i) {
      v = std::nextafter(v, controller(*vehicle).speed() < kmh ? 1e9f : -1e9f);
      body(*vehicle).set_velocity({0, 0, v});
    }
    ASSERT_NEAR(controller(*vehicle).speed(), kmh, 1e-4f);
  }
  void paused_frame() {
    world.set_time_scale(0);
    world.step(kFrame);
  }
};

TEST_F(SceneryFrames, TheTruckLosesItsBackOnceSlowAndNeverGetsItBack) {
  struct Case {
    float kmh;
    bool back_shown;
  };
  for (Case c : {Case{0, false}, Case{19.5f, false}, Case{20, false}, Case{20.5f, true}}) {
    SCOPED_TRACE(c.kmh);
    host::GameObject& back = world.create_object("truckback", vehicle);
    auto& brake = vehicle->add_component<TruckBrake>();
    brake.truckback = &back;
    world.step(kFrame);  // it starts: the vehicle stands still in its first frame
    if (c.kmh == 0) {
      EXPECT_FALSE(shown(back));
    }
    back.set_active(true);
    set_speed(c.kmh);
    if (c.kmh == 20) {
      ASSERT_EQ(controller(*vehicle).speed(), 20.0f);
    }
    paused_frame();
    EXPECT_EQ(shown(back), c.back_shown);
    brake.set_enabled(false);
    world.set_time_scale(1);
  }
  // Once hidden it stays hidden, however fast the truck goes.
  host::GameObject& back = world.create_object("truckback", vehicle);
  vehicle->add_component<TruckBrake>().truckback = &back;
  set_speed(0);
  paused_frame();
  set_speed(80);
  paused_frame();
  EXPECT_FALSE(shown(back));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SceneryFrames, SplashesShowOnlyAboveTwentyAtEveryFrame) {
  host::GameObject& splashes = world.create_object("Water_Splashes", vehicle);
  vehicle->add_component<WaterParticles>().Water_Splashes = &splashes;
  start();
  struct Case {
    float kmh;
    bool shown;
  };
  for (Case c : {Case{0, false}, Case{25, true}, Case{20, false}, Case{20.01f, true},
                 Case{60, true}, Case{3, false}}) {
    SCOPED_TRACE(c.kmh);
    set_speed(c.kmh);
    if (c.kmh == 20) {
      ASSERT_EQ(controller(*vehicle).speed(), 20.0f);
    }
    paused_frame();
    EXPECT_EQ(shown(splashes), c.shown);
  }
}

TEST_F(SceneryFrames, AMissingPartIsLoggedOncePerSpellNotOnceAFrame) {
  auto& splash = vehicle->add_component<WaterParticles>();
  start();
  seconds(2);
  EXPECT_EQ(errors().size(), 1u);
  splash.Water_Splashes = &world.create_object("Splashes");
  seconds(1);
  splash.Water_Splashes.reset();
  seconds(1);
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_NE(errors()[1].find("WaterParticles.Water_Splashes"), std::string::npos) << errors()[1];
}

TEST_F(SceneryFrames, WheelsTurnAboutTheirLocalZByGameTime) {
  host::GameObject& wheel = world.create_object("Wheel", vehicle);
  wheel.set_local_euler({0, 90, 0});
  wheel.add_component<tirerotate>().Tirespeed = 90;
  start();  // a first frame: 22.5 degrees
  seconds(0.75);
  EXPECT_NEAR(wheel.local_euler().z, 90, 1e-2);
  EXPECT_NEAR(wheel.local_euler().y, 90, 1e-2);  // the turn is about its own axis
  world.set_time_scale(0);
  seconds(2);
  EXPECT_NEAR(wheel.local_euler().z, 90, 1e-2);
  world.set_time_scale(0.5);
  seconds(1);
  EXPECT_NEAR(wheel.local_euler().z, 135, 1e-2);
}

TEST_F(SceneryFrames, TheCameraFacesItsTargetAndCirclesItSideways) {
  host::GameObject& target = world.create_object("Target");
  target.set_position({0, 1, 0});
  host::GameObject& cam = world.create_object("OrbitCamera");
  cam.set_position({0, 1, -10});
  auto& c = cam.add_component<camrotate>();
  c.Target = &target;
  c.speed = 4;
  world.step(kFrame);
  // Faced the target first, then stepped 1 unit to its right (+X, looking along +Z).
  EXPECT_NEAR(cam.position().x, 1, 1e-4);
  EXPECT_NEAR(cam.position().z, -10, 1e-4);
  seconds(10);
  host::Vec3 to = target.position() - cam.position();
  host::Vec3 f = cam.forward();
  world.step(kFrame);  // this frame faces the target again before stepping
  EXPECT_GT(host::Vec3::dot(f, to) / to.length(), 0.99f);
  EXPECT_GT(cam.position().x * cam.position().x + cam.position().z * cam.position().z, 100);
  host::Vec3 before = cam.position();
  world.set_time_scale(0);
  seconds(1);
  EXPECT_EQ(cam.position(), before);
}

TEST_F(SceneryFrames, OneUnparentedCopyAtItsPoseAndInsIsTheLastStarted) {
  host::GameObject& props = world.create_object("Props", level);
  host::GameObject& tree = world.create_object("Tree", &props);
  tree.set_local_position({1, 2, 3});
  auto place = [&](const std::string& name, host::Vec3 at) -> instenciat& {
    host::GameObject& spot = world.create_object(name, level);
    spot.set_position(at);
    spot.set_euler({0, 45, 0});
    auto& s = spot.add_component<instenciat>();
    s.env = &tree;
    return s;
  };
  instenciat& first = place("Spot A", {10, 0, 0});
  instenciat& second = place("Spot B", {-10, 0, 0});
  start();
  EXPECT_EQ(instenciat::ins.try_get(), &second);
  auto copies = [&] {
    std::vector<host::GameObject*> out;
    world.visit([&](host::GameObject& o) {
      if (o.name() == "Tree" && &o != &tree) out.push_back(&o);
    });
    return out;
  };
  ASSERT_EQ(copies().size(), 2u);
  for (host::GameObject* copy : copies()) {
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_NEAR(std::abs(copy->position().x), 10, 1e-4);
    EXPECT_NEAR(copy->euler().y, 45, 1e-2);
  }
  seconds(1);
  EXPECT_EQ(copies().size(), 2u);  // one copy each, at start only
  EXPECT_NE(&first, instenciat::ins.try_get());
  instenciat& third = place("Spot C", {0, 0, 30});
  world.step(kFrame);
  EXPECT_EQ(instenciat::ins.try_get(), &third);
  EXPECT_EQ(copies().size(), 3u);
}

class Shine : public SceneryTest {
 protected:
  ShiningItem& make(float min, float max, float time = 1) {
    host::GameObject& o = world.create_inactive("Shine " + std::to_string(count++));
    image = &o.add_component<host::Image>();
    auto& s = o.add_component<ShiningItem>();
    s.Min = min;
    s.Max = max;
    s.shiningTime = time;
    return s;
  }
  float width() const { return image->material_float("_Width"); }
  float sweep() const { return image->material_float("_TimeController"); }
  host::Image* image = nullptr;
  int count = 0;
};

TEST_F(Shine, SweepsFromMinToMaxRestsAndBeginsAgain) {
  ShiningItem& s = make(0, 1);
  start();
  // Shown: the first step runs at once and counts the frame time (a quarter second).
  s.game_object().set_active(true);
  EXPECT_FLOAT_EQ(width(), 0.2f);
  EXPECT_FLOAT_EQ(sweep(), 0.25f);
  std::vector<float> seen;
  for (int i = 0; i < 7; ++i) {
    world.step(kFrame);
    seen.push_back(sweep());
  }
  // Up to 1 at one second, a frame more at 1 (the end is reached inclusively), the 0.1 s rest
  // (one frame), then a new sweep.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.75f, 1, 1, 1, 0.25f, 0.5f}));
  EXPECT_FLOAT_EQ(width(), 0.2f);
}

TEST_F(Shine, EqualEndsHoldTheSweepConstant) {
  for (float v : {0.0f, 0.6f}) {
    SCOPED_TRACE(v);
    ShiningItem& s = make(v, v);
    s.game_object().set_active(true);
    for (int i = 0; i < 12; ++i) {
      world.step(kFrame);
      EXPECT_FLOAT_EQ(sweep(), v);
    }
    s.game_object().set_active(false);
  }
}

TEST_F(Shine, StopsWhileHiddenOrDisabledAndStartsAfreshWhenShown) {
  ShiningItem& s = make(0, 1);
  host::GameObject& o = s.game_object();
  o.set_active(true);
  seconds(0.5);
  o.set_active(false);
  float held = sweep();
  seconds(2);
  EXPECT_FLOAT_EQ(sweep(), held);
  EXPECT_FALSE(s.is_running("Shine"));
  image->set_material_float("_Width", 0);
  o.set_active(true);
  EXPECT_FLOAT_EQ(width(), 0.2f);
  EXPECT_FLOAT_EQ(sweep(), 0.25f);  // from the start again, one frame in
  seconds(0.5);
  s.set_enabled(false);
  held = sweep();
  seconds(2);
  EXPECT_FLOAT_EQ(sweep(), held);
  EXPECT_FALSE(s.is_running("Shine"));
}

TEST_F(Shine, APauseHoldsTheSweepAndAZeroTimeJumpsToMax) {
  ShiningItem& s = make(0, 1);
  s.game_object().set_active(true);
  seconds(0.5);
  world.set_time_scale(0);
  seconds(3);
  EXPECT_FLOAT_EQ(sweep(), 0.5f);
  world.set_time_scale(1);
  ShiningItem& instant = make(0.25f, 0.75f, 0);
  instant.game_object().set_active(true);
  world.step(kFrame);
  EXPECT_FLOAT_EQ(sweep(), 0.75f);
  EXPECT_FALSE(std::isnan(sweep()));
}

TEST_F(Shine, WithoutAnImageOneErrorAndNoSweep) {
  host::GameObject& o = world.create_inactive("NoImage");
  auto& s = o.add_component<ShiningItem>();
  o.set_active(true);
  seconds(2);
  EXPECT_FALSE(s.is_running("Shine"));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("ShiningItem.sr"), std::string::npos) << errors()[0];
}

// Key R, in scenes of their own: "Menu" (build index 0) and "Yard" (1) carry a Reset; "Loose"
// is loadable but not in the build list.
class ResetKey : public ::testing::Test {
 protected:
  ResetKey() {
    for (const char* name : {"Menu", "Yard", "Loose"}) {
      world.register_scene(name, [this, name](host::World& w) {
        ++builds[name];
        w.create_object("Reset").add_component<Reset>();
      });
    }
    world.set_build_list({"Menu", "Yard"});
  }
  void press_r() {
    world.input().press_key("R");
    world.step(kFrame);  // R went down: the reload comes at the end of this frame
  }
  host::World world;
  std::map<std::string, int> builds;
};

TEST_F(ResetKey, RReloadsTheActiveSceneEvenWhilePaused) {
  struct Case {
    const char* scene;
    double time_scale;
  };
  for (Case c : {Case{"Yard", 1}, Case{"Yard", 0}, Case{"Loose", 0}, Case{"Menu", 1}}) {
    SCOPED_TRACE(std::string(c.scene) + " at time scale " + std::to_string(c.time_scale));
    world.load_scene(c.scene);
    world.step(kFrame);
    world.step(kFrame);
    world.set_time_scale(c.time_scale);
    int before = builds[c.scene];
    press_r();
    EXPECT_EQ(world.active_scene().name, c.scene);
    EXPECT_EQ(builds[c.scene], before + 1);
    world.step(kFrame);  // still held: it went down only once
    world.step(kFrame);
    world.input().release_key("R");
    world.step(kFrame);
    EXPECT_EQ(builds[c.scene], before + 1);
    world.set_time_scale(1);
  }
  EXPECT_EQ(world.log().error_count(), 0u);
}

}  // namespace
}  // namespace parking_test
