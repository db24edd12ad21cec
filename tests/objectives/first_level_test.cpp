/*
 * Sends the car into the truck's parking marker and checks the hand-over that follows: car and
 * marker vanish, the truck scene with its own camera takes their place, the main camera returns
 * and success comes last. The script sits on the vehicle, so an entry sent to the vehicle reaches
 * it. Tests call enter() for that, except the last one, which leaves it to the physics. The
 * failure tests take away a field or the manager and read from what is still shown how far the
 * arrival got.
 */
#include "objectives/paking_point_for_1st_level.h"
#include "parking_fixture.h"
#include "platform/physics/physics_world.h"

namespace parking_test {
namespace {

class FirstLevel : public ParkingTest {
 protected:
  FirstLevel() {
    truck_scene = &world.create_inactive("Truck", level);
    // A child of the inactive truck scene, so it is hidden until that scene is activated. At 4 s
    // it is hidden while its parent still shows, so it must have been switched off itself.
    dummy_camera = &world.create_object("DummyCamera", truck_scene);
    sound = &world.create_object("Sound", level);
    marker = &make_marker("TruckPark", "ParkPointTruck");
    script = &vehicle->add_component<PakingPointfor1stLevel>();
    script->Truck = truck_scene;
    script->Sound = sound;
    script->DummyCamera = dummy_camera;
    start();
  }
  PakingPointfor1stLevel* script = nullptr;
  host::GameObject* truck_scene = nullptr;
  host::GameObject* dummy_camera = nullptr;
  host::GameObject* sound = nullptr;
  host::GameObject* marker = nullptr;
};

TEST_F(FirstLevel, ArrivalSwapsTheTruckForItsSceneThenCameraAt4sAndSuccessAt5s) {
  enter(*vehicle, *marker);
  EXPECT_FALSE(shown(*marker));
  EXPECT_FALSE(shown(*vehicle));
  EXPECT_TRUE(shown(*truck_scene));
  EXPECT_TRUE(shown(*dummy_camera));
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_FALSE(shown(*m->MainCarControll));
  EXPECT_FALSE(shown(*sound));

  seconds(3.75);
  EXPECT_FALSE(shown(*main_camera));
  seconds(0.25);
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_FALSE(shown(*dummy_camera));
  EXPECT_TRUE(shown(*truck_scene));
  EXPECT_FALSE(succeeded());
  seconds(1);
  EXPECT_TRUE(succeeded());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(FirstLevel, APauseHoldsTheChainAndResumeKeepsTheTimeLeft) {
  enter(*vehicle, *marker);
  seconds(2);
  m->PauseButton();
  // Two of the four seconds have run; the 100 s spent paused must not count. After resuming, 1.75
  // s reaches 3.75 s of play, the next frame 4 s, and one more second 5 s.
  seconds(100);
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_FALSE(succeeded());
  m->ResumeButton();
  seconds(1.75);
  EXPECT_FALSE(shown(*main_camera));
  seconds(0.25);
  EXPECT_TRUE(shown(*main_camera));
  seconds(0.75);
  EXPECT_FALSE(succeeded());
  seconds(0.25);
  EXPECT_TRUE(succeeded());
}

TEST_F(FirstLevel, AMissingFieldStopsTheArrivalThereWithOneLoggedError) {
  script->Sound = nullptr;
  enter(*vehicle, *marker);
  // What came before the missing piece is done; the chain was never scheduled.
  EXPECT_FALSE(shown(*marker));
  EXPECT_FALSE(shown(*vehicle));
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_FALSE(shown(*m->MainCarControll));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0],
            "PakingPointfor1stLevel.Sound is not set or was destroyed (in trigger entry)");
  // Twice the length of the whole chain, so a late camera return or success would show up here.
  seconds(10);
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_FALSE(succeeded());
}

TEST_F(FirstLevel, WithoutAManagerTheArrivalStopsAtTheFirstHeadsUpObject) {
  m->game_object().set_active(false);
  world.destroy(m->game_object());
  world.step(kFrame);
  enter(*vehicle, *marker);
  EXPECT_FALSE(shown(*marker));
  EXPECT_FALSE(shown(*vehicle));
  EXPECT_TRUE(shown(*truck_scene));
  EXPECT_TRUE(shown(*sound));  // after the cameras: never reached
  EXPECT_FALSE(script->is_invoking());
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("UIGame_Manager.instance"), std::string::npos) << errors()[0];
}

TEST_F(FirstLevel, TheSimulationDeliversTheEntryWhenTheTruckRollsIntoTheMarker) {
  body(*vehicle).set_velocity({0, 0, 10});
  // The marker's trigger begins at z 20 - 3 = 17 and the car's box ends at z 2, so at 10 units a
  // second they meet after about 1.5 s, or six frames. The limit of 20 frames ends the loop if no
  // entry comes.
  for (int i = 0; i < 20 && shown(*vehicle); ++i) world.step(kFrame);
  EXPECT_FALSE(shown(*vehicle));
  EXPECT_FALSE(shown(*marker));
  EXPECT_TRUE(shown(*truck_scene));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace parking_test
