// Key-framed animator states move objects on scaled time, headless: poses between key-frames,
// held or looped after the last, restarted by play, the default state on each enable; key-frames
// and shapes as content writes them, and the messages for what content gets wrong; events that
// call an operation by name once when the state's time passes them.
#include <string>
#include <vector>

#include "platform/host/animator.h"
#include "platform/host/shape.h"
#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using host::Value;
using host::Vec3;

// Reads key-frames through the same codec that content goes through. from() returns an error
// message or nothing, so a malformed list fails the test with its reason.
host::KeyFrames keys(const Value& v) {
  host::KeyFrames k;
  auto e = host::Codec<host::KeyFrames>::from(k, v);
  EXPECT_FALSE(e) << *e;
  return k;
}

// A door that slides 2 m along x and turns 90 degrees in 1 s.
Value door_keys() {
  // Each key is [time, position, rotation]. Halfway, at 0.5 s, the door is at x = 1 and turned 45
  // degrees.
  return Value::List{Value::List{0, Vec3{0, 0, 0}, Vec3{0, 0, 0}},
                     Value::List{1, Vec3{2, 0, 0}, Vec3{0, 90, 0}}};
}

class Animation : public HostTest {
 protected:
  // Makes a new door on each call. The state names no target, so it moves the object it sits on.
  host::Animator& door(bool loop) {
    auto& o = world.create_object("Door");
    auto& s = o.add_component<host::AnimatorState>();
    s.name = "Open";
    s.loop = loop;
    s.keys = keys(door_keys());
    return o.add_component<host::Animator>();
  }
};

// A frame is a quarter second, so one frame gives 2 * 0.25 = 0.5 m and 90 * 0.25 = 22.5 degrees.
// Without looping, 8 frames still show the last key. With looping, 5 frames are 1.25 s, which
// wraps to 0.25 s and the pose of one frame.
TEST_F(Animation, AStateMovesItsObjectBetweenKeyFramesThenHoldsOrLoops) {
  struct Case {
    bool loop;
    int frames;  // quarter seconds after play
    float x, heading;
  };
  for (Case c : {Case{false, 1, 0.5f, 22.5f}, Case{false, 2, 1, 45}, Case{false, 4, 2, 90},
                 Case{false, 8, 2, 90}, Case{true, 5, 0.5f, 22.5f}, Case{true, 6, 1, 45}}) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", frames " << c.frames);
    host::Animator& a = door(c.loop);
    a.play("Open");
    frames(c.frames);
    EXPECT_NEAR(a.game_object().local_position().x, c.x, 1e-4);
    EXPECT_NEAR(a.game_object().local_euler().y, c.heading, 1e-3);
    // The door is removed before the next case makes another with the same name.
    world.destroy(a.game_object());
    frames(1);
  }
}

TEST_F(Animation, AStateThatHasEndedLetsGoAndPlayStartsItAgain) {
  host::Animator& a = door(false);
  a.play("Open");
  // Six frames are 1.5 s, past the end of the 1 s state. From then on the state stops writing the
  // pose, so the script's x = 7 survives.
  frames(6);
  a.game_object().set_local_position({7, 0, 0});  // a script moves it afterwards
  frames(2);
  EXPECT_FLOAT_EQ(a.game_object().local_position().x, 7);
  a.play("Open");
  frames(1);
  // Playing again starts from time 0 with absolute positions: x is 0.5 after one frame, not 7.5.
  EXPECT_NEAR(a.game_object().local_position().x, 0.5f, 1e-4);
  a.play("Close");  // a state with no key-frames moves nothing
  // The new state also ends the one under way. Had "Open" gone on, these two frames would have
  // taken x to 1.5.
  frames(2);
  EXPECT_NEAR(a.game_object().local_position().x, 0.5f, 1e-4);
}

TEST_F(Animation, TheDefaultStatePlaysEachTimeTheAnimatorIsEnabled) {
  auto& o = world.create_object("Helicopter");
  // The object is inactive while the animator is added and given its default state, so nothing
  // plays until it is activated.
  o.set_active(false);
  auto& a = o.add_component<host::Animator>();
  a.default_state = "Fly";
  EXPECT_TRUE(a.played().empty());
  o.set_active(true);
  EXPECT_EQ(a.state, "Fly");
  a.play("Land");
  a.set_enabled(false);
  // Enabling just the component counts as well. It goes back to the default state and does not
  // resume "Land".
  a.set_enabled(true);
  EXPECT_EQ(a.played(), (std::vector<std::string>{"Fly", "Land", "Fly"}));
}

// One play("Show") runs both states of that name, each on its own target. After two frames both
// targets are halfway, at y = 2. The crate is then destroyed in mid-play: its state falls silent
// without an error, the camera finishes at 4, and the rig that holds the states does not move.
TEST_F(Animation, StatesOfOneNameMoveSeveralTargetsAndAGoneTargetMovesNothing) {
  auto& rig = world.create_object("Rig");
  auto& camera = world.create_object("Camera");
  auto& crate = world.create_object("Crate");
  for (host::GameObject* t : {&camera, &crate}) {
    auto& s = rig.add_component<host::AnimatorState>();
    s.name = "Show";
    s.target = t;
    s.keys = keys(Value::List{Value::List{0, Vec3{0, 0, 0}}, Value::List{1, Vec3{0, 4, 0}}});
  }
  auto& a = rig.add_component<host::Animator>();
  a.play("Show");
  frames(2);
  EXPECT_NEAR(camera.local_position().y, 2, 1e-4);
  EXPECT_NEAR(crate.local_position().y, 2, 1e-4);
  world.destroy(crate);
  frames(2);
  EXPECT_NEAR(camera.local_position().y, 4, 1e-4);
  EXPECT_FLOAT_EQ(rig.local_position().y, 0);
  EXPECT_TRUE(errors().empty());
}

TEST_F(Animation, KeyFramesMayLeaveOutAPartOfThePose) {
  // Only the rotation is keyed: the object keeps the position it has.
  auto& o = world.create_object("Barrier");
  o.set_local_position({3, 1, 0});
  auto& s = o.add_component<host::AnimatorState>();
  s.name = "Up";
  s.keys = keys(
      Value::List{Value::List{0, Value{}, Vec3{0, 0, 0}}, Value::List{2, Value{}, Vec3{0, 0, 80}}});
  o.add_component<host::Animator>().play("Up");
  // Four frames are 1 s of a 2 s turn, so half of the 80 degrees. The empty value in the position
  // slot leaves x at 3 instead of resetting it to 0.
  frames(4);
  EXPECT_FLOAT_EQ(o.local_position().x, 3);
  EXPECT_NEAR(o.local_euler().z, 40, 1e-3);
}

TEST_F(Animation, MalformedKeyFramesAndShapesAreRejectedWithWhatIsWrong) {
  struct Case {
    Value value;
    std::string message;
  };
  // Each message names the first bad key by its index from 0, and the value found where that
  // helps. A time that goes backwards is blamed on the later key.
  std::vector<Case> cases{
      {Value{"fast"}, "expected a list of [time, position, rotation]"},
      {Value::List{Value::List{0}}, "key 0: expected [time, position, rotation], got [0]"},
      {Value::List{Value::List{-1, Vec3{}}}, "key 0: expected a time of 0 or more, got -1"},
      {Value::List{Value::List{2, Vec3{}}, Value::List{1, Vec3{}}},
       "key 1: its time comes before the key before it"},
      {Value::List{Value::List{0, Value{"up"}}}, "key 0: position: expected [x, y, z], got up"},
  };
  for (const Case& c : cases) {
    host::KeyFrames k;
    auto e = host::Codec<host::KeyFrames>::from(k, c.value);
    // An assertion, not an expectation, since the next line reads the message and there would be
    // none.
    ASSERT_TRUE(e) << c.message;
    EXPECT_EQ(*e, c.message);
  }
  host::ShapeKind kind{};
  auto e = host::Codec<host::ShapeKind>::from(kind, Value{"cube"});
  ASSERT_TRUE(e);
  // The message lists the accepted names in full, so this text has to change whenever a shape is
  // added.
  EXPECT_EQ(*e, R"(expected one of "box", "cylinder", "ramp", "plane", "sphere", got cube)");
  EXPECT_FALSE(host::Codec<host::ShapeKind>::from(kind, Value{"ramp"}));
  EXPECT_EQ(kind, host::ShapeKind::kRamp);
  host::Pattern pattern{};
  EXPECT_FALSE(host::Codec<host::Pattern>::from(pattern, Value{"asphalt"}));
  EXPECT_EQ(pattern, host::Pattern::kAsphalt);
  EXPECT_TRUE(host::Codec<host::Pattern>::from(pattern, Value{"marble"}));
}

// Counts its calls and keeps the animator time each one came at.
class Bell : public host::Component {
 public:
  // Events find their receiver by the class name Bell, and the operation by the name "Ring"
  // registered in describe().
  HOST_COMPONENT(Bell)
  static void describe(host::Describer<Bell>& d) { d.op("Ring", &Bell::Ring); }
  host::Animator* heard = nullptr;
  std::vector<double> rung_at;
  // Records -1 when no animator is set, so a test that ignores times can leave heard empty.
  void Ring() { rung_at.push_back(heard ? heard->state_time() : -1); }
};

host::AnimatorEvent event(const Value& v) {
  host::AnimatorEvent e;
  auto error = host::Codec<host::AnimatorEvent>::from(e, v);
  EXPECT_FALSE(error) << *error;
  return e;
}

// An event fires on the frame whose stretch of state time contains it, counting the start but not
// the end. Time 0 falls in [0, 0.25) and is heard at 0.25; time 1 falls in [1, 1.25) and is heard
// at 1.25, although the state's time had reached 1 a frame earlier. The event at 3 is heard at
// 3.25, long after the last key-frame at 1 s.
TEST_F(Animation, EventsCallTheirOperationOnceAPlayOnScaledTime) {
  auto& rig = world.create_object("Rig");
  auto& bell_object = world.create_object("Bell");
  Bell& bell = bell_object.add_component<Bell>();
  auto& s = rig.add_component<host::AnimatorState>();
  s.name = "Show";
  // Listed out of time order; 0 fires on the first frame, 3 after the last key-frame.
  for (double t : {1.0, 0.0, 3.0})
    s.events.push_back(event(Value::List{t, &bell_object, "Bell", "Ring"}));
  s.keys = keys(Value::List{Value::List{0, Vec3{0, 0, 0}}, Value::List{1, Vec3{0, 4, 0}}});
  auto& other = rig.add_component<host::AnimatorState>();
  other.name = "Hide";
  // Rings the same bell from a state that is not played, so a mix-up between states would show as
  // an extra ring.
  other.events.push_back(event(Value::List{0, &bell_object, "Bell", "Ring"}));
  auto& a = rig.add_component<host::Animator>();
  bell.heard = &a;
  a.play("Show");
  frames(1);
  EXPECT_EQ(bell.rung_at, (std::vector<double>{0.25}));
  frames(3);  // 1 s: not yet, the stretch [0.75, 1) holds no event
  EXPECT_EQ(bell.rung_at.size(), 1u);
  frames(1);
  EXPECT_EQ(bell.rung_at.size(), 2u);
  world.set_time_scale(0);  // paused: the state's time stands, nothing fires
  frames(20);
  EXPECT_EQ(bell.rung_at.size(), 2u);
  world.set_time_scale(1);
  frames(20);  // a state that has ended still fires its later events, each once
  EXPECT_EQ(bell.rung_at, (std::vector<double>{0.25, 1.25, 3.25}));
  a.play("Show");  // a new play fires them again
  frames(1);
  EXPECT_EQ(bell.rung_at.size(), 4u);
  EXPECT_TRUE(errors().empty());
}

// Both events are due on the first frame and the broken one is listed first, so the ring proves
// that the failure did not stop the rest.
TEST_F(Animation, AnEventThatFindsNothingToCallIsOneLoggedErrorAndTheOthersStillFire) {
  auto& rig = world.create_object("Rig");
  auto& bell_object = world.create_object("Bell");
  Bell& bell = bell_object.add_component<Bell>();
  auto& s = rig.add_component<host::AnimatorState>();
  s.name = "Show";
  s.events.push_back(event(Value::List{0, &bell_object, "Horn", "Ring"}));
  s.events.push_back(event(Value::List{0, &bell_object, "Bell", "Ring"}));
  rig.add_component<host::Animator>().play("Show");
  frames(1);
  EXPECT_EQ(bell.rung_at.size(), 1u);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("events Bell Horn"), std::string::npos) << errors()[0];

  struct Case {
    Value value;
    std::string message;
  };
  // A missing operation, a negative time and a number in place of a class name each have their own
  // message.
  for (const Case& c : std::vector<Case>{
           {Value::List{1, &bell_object, "Bell"}, "expected [time, object, class, operation]"},
           {Value::List{-1, &bell_object, "Bell", "Ring"}, "expected a time of 0 or more, got -1"},
           {Value::List{1, &bell_object, 2, "Ring"}, "component and operation are names"},
       }) {
    host::AnimatorEvent e;
    auto error = host::Codec<host::AnimatorEvent>::from(e, c.value);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(*error, c.message);
  }
  // Writing an event back gives five elements, the last an empty list, although it was read from
  // four. Code that compares written events has to expect the longer form.
  Value written = host::Codec<host::AnimatorEvent>::to(s.events[1]);
  EXPECT_EQ(
      written.to_string(),
      host::Value(Value::List{0.0f, &bell_object, "Bell", "Ring", Value::List{}}).to_string());
}

}  // namespace
}  // namespace host_test
