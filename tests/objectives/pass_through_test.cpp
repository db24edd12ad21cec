// Triggers the player drives through: doors and a ramp that play their state, arrows that give
// way to the parking marker, trains shown for 10 s, and barriers that fall with a warning on
// every entry.
#include <functional>

#include "objectives/barrier_open.h"
#include "objectives/door_open_script.h"
#include "objectives/level6_cinematics.h"
#include "objectives/level_arrow_off.h"
#include "objectives/ramp_script.h"
#include "objectives/ship_collider.h"
#include "objectives/speed_truck_slow.h"
#include "objectives/train_animation.h"
#include "scenery_fixture.h"

namespace parking_test {
namespace {

// Adds nothing to SceneryTest; the name only groups the tests below. Tests here report an entry
// with touch(), except the train test, which needs the physics to find it.
class PassThrough : public SceneryTest {};

// Every trigger script, its fields left empty: a body that is not the player leaves it quiet;
// the player's entry stops at the first missing piece with exactly one logged error.
TEST_F(PassThrough, OnlyThePlayerSetsATriggerOffAndAMissingPieceIsOneError) {
  const host::ClassInfo* classes[] = {
      &host::class_info_of<Level6Cinematics>(), &host::class_info_of<BarrierOpen>(),
      &host::class_info_of<DoorOpenScript>(),   &host::class_info_of<DoorOpenScript1>(),
      &host::class_info_of<RampScript>(),       &host::class_info_of<ShipCollider>(),
      &host::class_info_of<Train_Animation>(),  &host::class_info_of<SpeedTruckSlow>(),
      &host::class_info_of<LevelArrowOff>(),
  };
  start();
  for (const host::ClassInfo* info : classes) {
    SCOPED_TRACE(info->name);
    host::GameObject& trigger = make_trigger("Trigger " + info->name);
    host::Component& script = trigger.add_component(*info);
    // A frame runs so that the script, added to a scene already running, has started before it is
    // touched.
    world.step(kFrame);
    // Near misses of the accepted tag: other case, a trailing space, and tags that mean something
    // elsewhere. A comparison that ignored case or trimmed blanks would fail here.
    for (const char* tag : {"Untagged", "player", "Player ", "FuelPoint", "ParkPoint"}) {
      host::GameObject& other = world.create_object(std::string("Other ") + tag);
      other.set_tag(tag);
      touch(trigger, &other);
    }
    // A second lets calls with a short delay show their effect on the trigger; is_invoking() below
    // catches those with a longer one.
    seconds(1);
    EXPECT_TRUE(shown(trigger));
    EXPECT_TRUE(collider_on(trigger));
    EXPECT_FALSE(script.is_invoking());
    // The streamed front() is evaluated only when the expectation fails, so it never reads an
    // empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
    touch(trigger);
    EXPECT_EQ(errors().size(), 1u);
    // The world is shared by all passes of the loop, so the log is emptied to let the next script
    // be counted from zero.
    world.log().clear();
  }
}

TEST_F(PassThrough, DoorsAndRampPlayTheirStateAndTheTriggerGoesAfterItsDelay) {
  struct Case {
    const char* state;
    double hide_after;  // seconds; 0: at once
    // Puts the script on the trigger and binds the door. The field differs by type (DoorOpen or
    // TrailerRamp), which is why each case brings its own function.
    std::function<void(host::GameObject& trigger, host::GameObject& door)> add;
  };
  const Case cases[] = {
      {"DoorAnim", 0.5,
       [](host::GameObject& t, host::GameObject& d) {
         t.add_component<DoorOpenScript>().DoorOpen = &d;
       }},
      {"2ndDoorCon", 1,
       [](host::GameObject& t, host::GameObject& d) {
         t.add_component<DoorOpenScript1>().DoorOpen = &d;
       }},
      {"TrailerRamps Anim", 0,
       [](host::GameObject& t, host::GameObject& d) {
         t.add_component<RampScript>().TrailerRamp = &d;
       }},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    host::GameObject& door = world.create_object(std::string("Door ") + c.state, level);
    auto& anim = door.add_component<host::Animator>();
    host::GameObject& trigger = make_trigger(std::string("Trigger ") + c.state);
    c.add(trigger, door);
    world.step(kFrame);
    touch(trigger, &world.create_object("Stranger"));  // not the player: nothing
    EXPECT_TRUE(anim.played().empty());
    touch(trigger);
    EXPECT_EQ(anim.state, c.state);
    // The delay is bracketed by one frame. For 0.5 s the trigger is still shown at 0.25 s and gone
    // at 0.5 s; for 1 s the two checks fall at 0.75 s and 1 s. The ramp, with 0, skips the wait
    // and must be gone straight after the touch.
    if (c.hide_after > 0) {
      EXPECT_TRUE(shown(trigger));
      seconds(c.hide_after - kFrame);
      EXPECT_TRUE(shown(trigger));
      seconds(kFrame);
    }
    EXPECT_FALSE(shown(trigger));
    EXPECT_TRUE(shown(door));
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// The handler is called by name with no entry before it and DoorOpen left empty, so hiding the
// trigger must not depend on either.
TEST_F(PassThrough, TheDoorsUnboundHandlerHidesItsTriggerToo) {
  host::GameObject& trigger = make_trigger("DoorTrigger");
  auto& door = trigger.add_component<DoorOpenScript>();
  start();
  door.call("OfCanvesCall");
  EXPECT_FALSE(shown(trigger));
}

TEST_F(PassThrough, ArrowsGiveWayToTheMainParkingMarker) {
  host::GameObject& trigger = make_trigger("ArrowsOff");
  auto& s = trigger.add_component<LevelArrowOff>();
  host::GameObject& arrow = world.create_object("ArrowDirect", level);
  host::GameObject& truck_arrow = world.create_object("truckdirection", level);
  host::GameObject& park = world.create_inactive("MainPark", level);
  s.ArrowDirect = &arrow;
  s.truckdirection = &truck_arrow;
  s.MainPark = &park;
  start();
  touch(trigger);
  EXPECT_FALSE(shown(arrow));
  EXPECT_FALSE(shown(truck_arrow));
  EXPECT_TRUE(shown(park));
  EXPECT_FALSE(shown(trigger));
}

TEST_F(PassThrough, TrainsPassForTenSecondsOnceOnly) {
  host::GameObject& trigger = make_trigger("TrainCrossing");
  auto& s = trigger.add_component<Train_Animation>();
  host::GameObject& train = world.create_inactive("Train", level);
  host::GameObject& train2 = world.create_inactive("Train2", level);
  s.Train = &train;
  s.Train2 = &train2;
  start();
  // Moved in through the physics, not touch(): touch() delivers the entry whatever the collider's
  // state, so it could not show that the switched-off collider keeps a second pass quiet.
  drive_into(trigger);
  EXPECT_TRUE(shown(train));
  EXPECT_TRUE(shown(train2));
  EXPECT_FALSE(collider_on(trigger));
  // 9.75 s and then 0.25 s bracket the 10 s mark: the trains are still there one frame before it
  // and gone on it.
  seconds(9.75);
  EXPECT_TRUE(shown(train));
  seconds(0.25);
  EXPECT_FALSE(shown(train));
  EXPECT_FALSE(shown(train2));
  // The vehicle leaves first, so that coming back would count as a new entry if the collider were
  // still on.
  drive_away();
  drive_into(trigger);
  EXPECT_FALSE(shown(train));
  EXPECT_FALSE(s.is_invoking());
}

class FallingBarriers : public SceneryTest {
 protected:
  FallingBarriers() {
    trigger = &make_trigger("SlowDown");
    script = &trigger->add_component<SpeedTruckSlow>();
    // Pointers to the four fields let the loop below create the barriers and bind each to its own
    // field.
    host::Ref<host::GameObject>* fields[] = {&script->Barrier, &script->Barrier1, &script->Barrier2,
                                             &script->Barrier3};
    for (int i = 0; i < 4; ++i) {
      host::GameObject& b = world.create_object("Barrier " + std::to_string(i), level);
      // Spaced 3 apart, at x = 10, 13, 16 and 19, and 5 up, which leaves them room to fall. Being
      // kinematic holds them there until the script releases them.
      b.set_local_position({10.0f + 3.0f * static_cast<float>(i), 5, 0});
      b.add_component<physics::RigidBody>().is_kinematic = true;
      b.add_component<physics::BoxCollider>();
      *fields[i] = &b;
      barriers.push_back(&b);
    }
    // The warning is not a field of the script. Like the barriers, it is in place before start()
    // runs.
    m->SlowSeepd = &world.create_inactive("SlowSeepd");
    start();
  }
  host::GameObject* trigger = nullptr;
  SpeedTruckSlow* script = nullptr;
  std::vector<host::GameObject*> barriers;
};

TEST_F(FallingBarriers, LetTheBarriersFallAndWarnForOneSecond) {
  touch(*trigger);
  for (auto* b : barriers) EXPECT_FALSE(body(*b).is_kinematic);
  EXPECT_TRUE(shown(*m->SlowSeepd));
  seconds(0.75);
  EXPECT_TRUE(shown(*m->SlowSeepd));
  EXPECT_LT(barriers[0]->position().y, 5);  // physics has them
  seconds(0.25);
  EXPECT_FALSE(shown(*m->SlowSeepd));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

// The entries come at 0 s and 0.5 s, so their hiding calls are due at 1 s and 1.5 s. The second
// does not replace the first, and the warning it brought back lasts only half a second.
TEST_F(FallingBarriers, ASecondEntryWithinASecondShowsTheWarningAgainAndTheFirstCallHidesIt) {
  touch(*trigger);
  seconds(0.5);
  m->SlowSeepd->set_active(false);  // as if something had taken it down meanwhile
  touch(*trigger);
  EXPECT_TRUE(shown(*m->SlowSeepd));
  seconds(0.5);  // 1 s after the first entry
  EXPECT_FALSE(shown(*m->SlowSeepd));
  EXPECT_TRUE(script->is_invoking("MyImageFalse"));  // the second one is still due
  seconds(0.5);
  EXPECT_FALSE(script->is_invoking());
  touch(*trigger);  // it stays armed
  EXPECT_TRUE(shown(*m->SlowSeepd));
}

}  // namespace
}  // namespace parking_test
