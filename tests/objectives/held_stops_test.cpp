// Stops that hold the player's vehicle for 5 s: the ship's door and the fuel point. Held means
// kinematic, its controller off, muted and the driving controls hidden; released undoes each.
#include "objectives/fuel_level_script.h"
#include "objectives/ship_collider.h"
#include "platform/host/audio.h"
#include "scenery_fixture.h"

namespace parking_test {
namespace {

class HeldStop : public SceneryTest {
 protected:
  // Steps no frame, so it can be called on both sides of a time limit. The controller's two flags
  // are checked apart: the hold turns the component off but must leave can_control alone.
  void expect_held() {
    EXPECT_TRUE(body(*vehicle).is_kinematic);
    EXPECT_FALSE(controller(*vehicle).enabled());
    EXPECT_TRUE(controller(*vehicle).can_control);  // the player gets it back as it was
    EXPECT_TRUE(muted(*vehicle));
    EXPECT_FALSE(shown(*m->MainCarControll));
  }
  void expect_released() {
    EXPECT_FALSE(body(*vehicle).is_kinematic);
    EXPECT_TRUE(controller(*vehicle).enabled());
    EXPECT_FALSE(muted(*vehicle));
    EXPECT_TRUE(shown(*m->MainCarControll));
  }
};

class Ship : public HeldStop {
 protected:
  Ship() {
    trigger = &make_trigger("ShipDoorTrigger");
    script = &trigger->add_component<ShipCollider>();
    door = &world.create_object("Ship_Door", level);
    // The door's animator and sound both start switched off, so movement or sound found after the
    // touch was started by it.
    auto& a = door->add_component<host::Animator>();
    a.default_state = "Open Door";
    a.set_enabled(false);
    auto& s = door->add_component<host::AudioSource>();
    s.clip = "door";
    s.play_on_awake = true;
    s.set_enabled(false);
    // Far from the vehicle's start and turned by 180 degrees, so the test can tell that both
    // position and heading were taken over.
    pos = &world.create_object("Pos_Cube", level);
    pos->set_position({5, 2, 60});
    pos->set_euler({0, 180, 0});
    script->Ship_Door = door;
    script->Pos_Cube = pos;
    script->car = vehicle;
    start();
  }
  host::GameObject* trigger = nullptr;
  ShipCollider* script = nullptr;
  host::GameObject* door = nullptr;
  host::GameObject* pos = nullptr;
};

TEST_F(Ship, ParksTheVehicleOnTheShipForFiveSecondsWhileTheDoorMoves) {
  touch(*trigger);
  // The move belongs to the entry itself, not to the end of the hold, so it is checked before any
  // time passes.
  EXPECT_NEAR(vehicle->position().z, 60, 1e-4);
  EXPECT_NEAR(vehicle->euler().y, 180, 1e-2);
  expect_held();
  EXPECT_EQ(animator(*door).state, "Open Door");
  EXPECT_TRUE(door->get_component<host::AudioSource>()->is_playing());
  EXPECT_FALSE(collider_on(*trigger));
  // Nineteen frames reach 4.75 s with the hold still on; the twentieth, at 5 s, releases the
  // vehicle.
  seconds(4.75);
  expect_held();
  EXPECT_NEAR(vehicle->position().z, 60, 1e-4);  // kinematic: it stays put
  seconds(0.25);
  expect_released();
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(Ship, AVehicleWithoutItsSoundsStopsTheStepWithOneErrorAndNothingIsScheduled) {
  // muted() looks this child up, so expect_held() cannot be used once it is gone; the test checks
  // single effects instead. They show the order of the step: kinematic first, then the mute, then
  // the door and the schedule.
  world.destroy(*vehicle->find_child("All Audio Sources"));
  world.step(kFrame);
  touch(*trigger);
  EXPECT_TRUE(body(*vehicle).is_kinematic);  // before the mute
  EXPECT_FALSE(animator(*door).enabled());   // after it
  EXPECT_FALSE(script->is_invoking());
  EXPECT_EQ(errors().size(), 1u);
}

class Fuel : public HeldStop {
 protected:
  Fuel() {
    // Unlike the ship's script, this one sits on the vehicle and recognises the fuel point by its
    // tag, so the marker needs no script.
    script = &vehicle->add_component<FuelLevelScript>();
    overlay = &world.create_inactive("FuelCanves");
    park = &world.create_inactive("MainParkPoint", level);
    // The sign starts shown and the parking marker hidden; the end of the hold swaps the two, so
    // each check after 5 s sees a real change.
    sign = &world.create_object("fuelfull", level);
    script->FuelCanves = overlay;
    script->MainParkPoint = park;
    script->fuelfull = sign;
    point = &make_marker("FuelPoint", "FuelPoint");
    start();
  }
  FuelLevelScript* script = nullptr;
  host::GameObject* overlay = nullptr;
  host::GameObject* park = nullptr;
  host::GameObject* sign = nullptr;
  host::GameObject* point = nullptr;
};

TEST_F(Fuel, HoldsTheVehicleFiveSecondsThenShowsTheParkingMarker) {
  drive_into(*point);  // the physics finds the entry in this frame's steps
  EXPECT_TRUE(shown(*overlay));
  expect_held();
  seconds(4.75);
  expect_held();
  EXPECT_FALSE(shown(*park));
  seconds(0.25);
  expect_released();
  EXPECT_FALSE(shown(*overlay));
  EXPECT_FALSE(shown(*sign));
  EXPECT_TRUE(shown(*park));
  EXPECT_TRUE(shown(*point));  // the fuel point stays
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(Fuel, LeavingAndComingBackRepeatsTheHold) {
  drive_into(*point);
  seconds(5);
  expect_released();
  // The vehicle has to leave the trigger volume before the physics can report a new entry. The
  // second hold must again last the full 5 s, which the checks at 4.75 s and 5 s confirm.
  drive_away();
  drive_into(*point);
  EXPECT_TRUE(shown(*overlay));
  expect_held();
  seconds(4.75);
  expect_held();
  seconds(0.25);
  expect_released();
}

TEST_F(Fuel, OtherMarkersAndBodiesAreIgnored) {
  // "fuelpoint" differs from the accepted "FuelPoint" only in case, so the tag comparison must be
  // case-sensitive. Nothing is reset between rounds, since an ignored entry leaves nothing to
  // undo.
  for (const char* tag : {"Player", "ParkPoint", "fuelpoint", "Untagged"}) {
    SCOPED_TRACE(tag);
    enter(*vehicle, make_marker(std::string("Marker ") + tag, tag));
    EXPECT_FALSE(shown(*overlay));
    EXPECT_FALSE(script->is_invoking());
    EXPECT_FALSE(body(*vehicle).is_kinematic);
  }
}

}  // namespace
}  // namespace parking_test
