// A pause holds every delayed call of the scenery triggers: with the time scale at 0 nothing
// comes due however long the game stands, and at 1 again each comes with its time intact.
#include <functional>

#include "objectives/barrier_open.h"
#include "objectives/door_open_script.h"
#include "objectives/fuel_level_script.h"
#include "objectives/level6_cinematics.h"
#include "objectives/ship_collider.h"
#include "objectives/speed_truck_slow.h"
#include "objectives/train_animation.h"
#include "scenery_fixture.h"

namespace parking_test {
namespace {

// The lambdas in the case table reach the fixture through a ScenePause reference, where protected
// members of the base are out of their reach; the using-declarations make the needed ones public.
class ScenePause : public SceneryTest {
 public:
  // For the cases below, which build their scripts from the fixture's pieces.
  using SceneryTest::m;
  using SceneryTest::make_animated;
  using SceneryTest::make_vehicle;
  using SceneryTest::vehicle;
  using SceneryTest::world;
};

TEST_F(ScenePause, HoldsEveryDelayedCall) {
  struct Case {
    const char* name;
    // The name of the delayed method, as is_invoking() takes it. The two door scripts use the same
    // name with different delays.
    const char* call;
    double due;  // seconds after the entry
    // Builds the script with all it needs to run without an error and returns it, because it does
    // not have to sit on the trigger: the fuel script goes on the vehicle.
    std::function<host::Component&(ScenePause&, host::GameObject& trigger)> add;
  };
  const Case cases[] = {
      {"Level6Cinematics", "CutScene_False", 6,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         auto& s = trigger.add_component<Level6Cinematics>();
         s.Cut_Scene_Camera = &t.make_animated("Camera6");
         s.Truck = &t.make_vehicle("Truck6");
         s.Truck_Transform = &t.world.create_object("Pose6");
         return s;
       }},
      {"BarrierOpen", "CutScene_False", 6,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         // This script's animator belongs on the trigger itself, and it starts disabled.
         trigger.add_component<host::Animator>().set_enabled(false);
         auto& s = trigger.add_component<BarrierOpen>();
         s.Cut_Scene_Camera = &t.make_animated("CameraB");
         s.Car = &t.make_vehicle("CarB");
         return s;
       }},
      {"DoorOpenScript", "AnimationDoorCall", 0.5,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         auto& s = trigger.add_component<DoorOpenScript>();
         s.DoorOpen = &t.make_animated("Door");
         // make_animated() returns a hidden object, but a door stands in view before it opens. Its
         // animator stays disabled.
         s.DoorOpen->set_active(true);
         return s;
       }},
      {"DoorOpenScript1", "AnimationDoorCall", 1,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         auto& s = trigger.add_component<DoorOpenScript1>();
         s.DoorOpen = &t.make_animated("Door1");
         s.DoorOpen->set_active(true);
         return s;
       }},
      {"ShipCollider", "Anim_False", 5,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         auto& s = trigger.add_component<ShipCollider>();
         host::GameObject& door = t.make_animated("Ship_Door");
         door.add_component<host::AudioSource>();
         s.Ship_Door = &door;
         s.Pos_Cube = &t.world.create_object("Pos_Cube");
         s.car = t.vehicle;
         return s;
       }},
      {"Train_Animation", "Train_False", 10,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         auto& s = trigger.add_component<Train_Animation>();
         s.Train = &t.world.create_inactive("Train");
         s.Train2 = &t.world.create_inactive("Train2");
         return s;
       }},
      {"SpeedTruckSlow", "MyImageFalse", 1,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         auto& s = trigger.add_component<SpeedTruckSlow>();
         // make_vehicle() is used for its rigid body, which the script switches when it lets a
         // barrier fall.
         for (auto* f : {&s.Barrier, &s.Barrier1, &s.Barrier2, &s.Barrier3}) {
           *f = &t.make_vehicle("Barrier");
         }
         t.m->SlowSeepd = &t.world.create_inactive("SlowSeepd");
         return s;
       }},
      {"FuelLevelScript", "DelayFuelOff", 5,
       [](ScenePause& t, host::GameObject& trigger) -> host::Component& {
         // The fuel script sits on the vehicle; the "trigger" is its fuel point.
         trigger.set_tag("FuelPoint");
         // touch() reports the contact to both sides, so a script on the vehicle hears of the
         // entry too. This row comes last, so the script left on the vehicle meets no other case.
         auto& s = t.vehicle->add_component<FuelLevelScript>();
         s.FuelCanves = &t.world.create_inactive("FuelCanves");
         s.MainParkPoint = &t.world.create_inactive("MainParkPoint");
         s.fuelfull = &t.world.create_object("fuelfull");
         return s;
       }},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::GameObject& trigger = make_trigger(std::string("Trigger ") + c.name);
    host::Component& script = c.add(*this, trigger);
    // The scene is already running, so the objects just added get a frame to start in before the
    // entry.
    world.step(kFrame);
    touch(trigger);
    // A quarter second of the delay is used up before the pause, so a call that began its wait
    // again on resuming would come too late for the checks below.
    seconds(0.25);
    world.set_time_scale(0);
    // Longer than the longest delay, 10 s, so a call that counted real time would have come due
    // during the pause.
    seconds(30);
    EXPECT_TRUE(script.is_invoking(c.call));
    world.set_time_scale(1);
    // With the 0.25 s already spent, this stops one frame short of the due time. For 6 s it is
    // 0.25 + 5.5 = 5.75, still pending, and the next 0.25 s brings the call. For a delay of 0.5 s
    // the wait here is zero.
    seconds(c.due - 0.5);
    EXPECT_TRUE(script.is_invoking(c.call));
    seconds(0.25);
    EXPECT_FALSE(script.is_invoking(c.call));
    seconds(1);  // let whatever the call set free settle before the next case
  }
  // The log is not cleared between cases, so this one check covers them all.
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace parking_test
