/*
 * Tests three level endings that run on timers. Each fixture puts one script on the player's
 * vehicle, and entering the marker sets off its closing scene. The tests then move the clock to a
 * quarter of a second before each step and on to the step itself, up to the win. The third level
 * wins 50 s after parking, the fourth after 23 s and the eighth after 30 s. Two more tests take
 * away something a step needs and check the error and what still runs after it.
 */
#include "objectives/paking_point_for_4th_level.h"
#include "objectives/paking_point_for_8th_level.h"
#include "objectives/park_car_second.h"
#include "parking_fixture.h"

namespace parking_test {
namespace {

// ---- the third level: parked, then 45 s of closing cut-scene -------------------------------

class ThirdLevel : public ParkingTest {
 protected:
  // The pose hangs under a marker that is itself moved and turned, so its world place differs from
  // its local one; the test compares world values.
  ThirdLevel() {
    marker = &make_marker("CarPark", "ParkPoint", {3, 0, 20});
    marker->set_local_euler({0, -90, 0});
    pose = &world.create_object("Pose", marker);
    pose->set_local_position({0, 0.25f, 1});
    script = &vehicle->add_component<ParkCarSecond>();
    start();
  }
  ParkCarSecond* script = nullptr;
  host::GameObject* marker = nullptr;
  host::GameObject* pose = nullptr;
};

TEST_F(ThirdLevel, ParkCarSecondHidesTheLevelAt5sAndWinsOnlyAfterTheCutScene) {
  enter(*vehicle, *marker);
  // The fixture never sets this field, so the script must have taken the pose from the marker it
  // entered.
  EXPECT_EQ(script->Transform_Position.try_get(), pose);
  EXPECT_LT((vehicle->position() - pose->position()).length(), 1e-4f);
  EXPECT_GT(host::Quat::dot(vehicle->rotation(), pose->rotation()), 0.9999f);
  EXPECT_TRUE(shown(*m->ParkingImage));
  EXPECT_TRUE(shown(*m->SucessParticel));
  EXPECT_TRUE(body(*vehicle).is_kinematic);
  EXPECT_FALSE(controller(*vehicle).enabled());
  EXPECT_FALSE(controller(*vehicle).can_control);
  EXPECT_FALSE(shown(*marker));
  EXPECT_TRUE(muted(*vehicle));
  EXPECT_FALSE(shown(*m->MainCarControll));

  seconds(4.75);
  EXPECT_TRUE(shown(*level));
  seconds(0.25);
  EXPECT_FALSE(shown(*level));
  EXPECT_FALSE(shown(*vehicle));
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_FALSE(shown(*m->SucessParticel));
  EXPECT_FALSE(shown(*m->ParkingImage));
  // The list counts from zero, so the third level's cut-scene is entry 2.
  EXPECT_TRUE(shown(m->GameCutScene.at(2)));

  seconds(44.75);  // the chain goes on with its object hidden
  EXPECT_FALSE(succeeded());
  EXPECT_TRUE(shown(m->GameCutScene.at(2)));
  // 44.75 + 0.25 = 45 s after the cut-scene began, and 50 s after the vehicle was parked.
  seconds(0.25);
  EXPECT_TRUE(succeeded());
  EXPECT_FALSE(shown(m->GameCutScene.at(2)));
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ThirdLevel, WithoutAThirdCutSceneSlotTheClosingStopsWithAnError) {
  m->GameCutScene.clear();
  // Leaves entry 0 alone, so that reading entry 2 goes past the end of the list; this is reported
  // in the same words as an unset field.
  m->GameCutScene.push_back(&world.create_inactive("Only"));
  enter(*vehicle, *marker);
  seconds(5);
  // The level is hidden before the cut-scene is looked up, so that part is already done when the
  // error comes.
  EXPECT_FALSE(shown(*level));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0], "UIGame_Manager.GameCutScene[2] is not set or was destroyed (in Success)");
  // Longer than the 45 s the cut-scene would take: the win is scheduled only after the failing
  // line, so it never comes.
  seconds(60);
  EXPECT_FALSE(succeeded());
}

// ---- the fourth level: a crane lifts the container -----------------------------------------

class FourthLevel : public ParkingTest {
 protected:
  FourthLevel() {
    marker = &make_marker("TruckPark", "ParkPointTruck");
    container = &world.create_object("Container", level);
    container->set_local_position({5, 1, 30});
    container->add_component<host::Animator>();
    crane = &world.create_object("Crane", level);
    crane->add_component<host::Animator>().set_enabled(false);
    crane->add_component<host::AudioSource>().set_enabled(false);
    crane_front = &world.create_object("Front", crane);
    // The crane's front is raised and turned, so a container that was attached without keeping its
    // world pose would jump.
    crane_front->set_local_position({0, 12, 3});
    crane_front->set_local_euler({0, 45, 0});
    crane_camera = &world.create_inactive("CraneCamera", level);
    crane_camera->set_local_position({-4, 2, 0});
    car1 = &world.create_object("Car1", level);
    // Filled before its object is shown: it acts when created.
    vehicle->set_active(false);
    script = &vehicle->add_component<PakingPointfor4thLevel>();
    script->Container = container;
    script->Crane = crane;
    script->Camera = crane_camera;
    script->Car1 = car1;
    script->Crane_front = crane_front;
    vehicle->set_active(true);
    start();
  }
  host::Animator& animator(host::GameObject& o) { return *o.get_component<host::Animator>(); }

  PakingPointfor4thLevel* script = nullptr;
  host::GameObject *marker = nullptr, *container = nullptr, *crane = nullptr,
                   *crane_front = nullptr, *crane_camera = nullptr, *car1 = nullptr;
};

TEST_F(FourthLevel, TheCraneCarriesTheContainerFrom7sTo21sAndTheLevelIsWonAt23s) {
  // Played when the script is created, which needs Container to be set already; that is why the
  // fixture hides the vehicle while it fills the fields.
  EXPECT_EQ(animator(*container).played(), std::vector<std::string>{"ContainerDoors"});
  enter(*vehicle, *marker);
  EXPECT_FALSE(shown(*marker));
  EXPECT_FALSE(shown(*vehicle));
  EXPECT_FALSE(shown(*car1));
  EXPECT_TRUE(animator(*crane).enabled());
  EXPECT_TRUE(crane->get_component<host::AudioSource>()->enabled());
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_TRUE(shown(*crane_camera));
  EXPECT_EQ(animator(*container).state, "Container_Door_Close");
  EXPECT_FALSE(shown(*m->MainCarControll));

  // The world position before the container is attached. A new parent changes the local position,
  // so only this one can show that it did not move.
  const host::Vec3 at = container->position();
  seconds(6.75);
  EXPECT_EQ(container->parent(), level);
  seconds(0.25);
  EXPECT_EQ(container->parent(), crane_front);
  EXPECT_LT((container->position() - at).length(), 1e-4f);

  crane_front->set_local_position({0, 14, 3});  // the crane's animation lifts it
  const host::Vec3 lifted = container->position();
  // The front goes from 12 to 14, and the attached container rises by the same 2; the check asks
  // for more than 1.5.
  EXPECT_GT(lifted.y, at.y + 1.5f);
  seconds(13.75);
  EXPECT_EQ(container->parent(), crane_front);
  // 7 + 13.75 + 0.25 = 21 s after the marker was entered.
  seconds(0.25);
  EXPECT_EQ(container->parent(), crane_camera);
  EXPECT_LT((container->position() - lifted).length(), 1e-4f);

  seconds(1.75);
  EXPECT_FALSE(succeeded());
  // Two seconds after the container changed hands: 21 + 1.75 + 0.25 = 23 s.
  seconds(0.25);
  EXPECT_TRUE(succeeded());
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_FALSE(shown(*crane_camera));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// The steps at 7, 21 and 23 s are all scheduled when the marker is entered and do not start one
// another, so the failure at 7 s costs only that step. In the third level the win depends on the
// step before it and is lost.
TEST_F(FourthLevel, AMissingFieldStopsItsStepWhileTheCallsAlreadyScheduledStillRun) {
  script->Crane_front = nullptr;
  enter(*vehicle, *marker);
  seconds(7);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0],
            "PakingPointfor4thLevel.Crane_front is not set or was destroyed (in Set_Parent)");
  EXPECT_EQ(container->parent(), level);
  seconds(14);
  // The step at 21 s takes the container straight from the level, as it was never attached to the
  // crane.
  EXPECT_EQ(container->parent(), crane_camera);
  seconds(2);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(errors().size(), 1u);
}

// ---- the eighth level: the helicopter scene ------------------------------------------------

class EighthLevel : public ParkingTest {
 protected:
  EighthLevel() {
    marker = &make_marker("CarPark", "ParkPoint");
    heli = &world.create_object("Heli", level);
    heli->add_component<host::Animator>().set_enabled(false);
    heli->add_component<host::AudioSource>().set_enabled(false);
    for (int i = 0; i < 4; ++i) {
      cars[i] = &world.create_object("Car" + std::to_string(i + 1), level);
      // Car3 and Car4 start hidden with their animators off: the scene shows them in place of Car1
      // and Car2 and sets them moving later.
      if (i >= 2) {
        cars[i]->set_active(false);
        cars[i]->add_component<host::Animator>().set_enabled(false);
      }
    }
    heli_camera = &world.create_inactive("HeliCamera", level);
    auto& s = vehicle->add_component<PakingPointfor8thLevel>();
    s.Heli = heli;
    s.Car1 = cars[0];
    s.Car2 = cars[1];
    s.Car3 = cars[2];
    s.Car4 = cars[3];
    s.Camera = heli_camera;
    start();
  }
  bool animating(host::GameObject& o) { return o.get_component<host::Animator>()->enabled(); }
  bool heli_sound() { return heli->get_component<host::AudioSource>()->enabled(); }

  host::GameObject *marker = nullptr, *heli = nullptr, *heli_camera = nullptr;
  host::GameObject* cars[4] = {};
};

TEST_F(EighthLevel, TheHelicopterStartsAt3sTheCarsAt25sAndTheLevelIsWonAt30s) {
  enter(*vehicle, *marker);
  EXPECT_FALSE(shown(*marker));
  EXPECT_FALSE(shown(*cars[0]));
  EXPECT_FALSE(shown(*cars[1]));
  EXPECT_TRUE(shown(*cars[2]));
  EXPECT_TRUE(shown(*cars[3]));
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_TRUE(shown(*heli_camera));
  EXPECT_FALSE(shown(*m->MainCarControll));
  // Unlike in the fourth level, the player's vehicle stays in view during the scene.
  EXPECT_TRUE(shown(*vehicle));

  seconds(2.75);
  EXPECT_FALSE(animating(*heli));
  seconds(0.25);
  EXPECT_TRUE(animating(*heli));
  EXPECT_TRUE(heli_sound());
  // 3 + 21.75 = 24.75 s, just before the cars are due at 25 s; the win follows 5 s after them.
  seconds(21.75);
  EXPECT_FALSE(animating(*cars[2]));
  seconds(0.25);
  EXPECT_TRUE(animating(*cars[2]));
  EXPECT_TRUE(animating(*cars[3]));
  seconds(4.75);
  EXPECT_FALSE(succeeded());
  seconds(0.25);
  EXPECT_TRUE(succeeded());
  // Winning turns off the helicopter's sound only; its animation goes on.
  EXPECT_FALSE(heli_sound());
  EXPECT_TRUE(animating(*heli));
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_TRUE(shown(*heli_camera));  // left up
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace parking_test
