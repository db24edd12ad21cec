// Tweens: exact arrival and one completion, eases, the shorter turn, several at once, destroyed
// targets and owners, failing completions, and time scale 0.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/host/world.h"
#include "platform/tween/tween.h"

namespace {

using host::Vec3;
using tween::Ease;

// Runs tweens in a small world stepped at 60 frames a second and compares the target's transform
// and the completion count with values worked out by hand. A tween call takes the object, the end
// value, the seconds, an ease, a completion and, if wanted, the component that owns the
// completion. Stepping the world then moves the object and runs the completion at the end. The
// curve and field tests need no world and call the ease functions and the codec directly.
constexpr double kFrame = 1.0 / 60.0;

// An empty component that serves only as the owner of a completion. Its class name is what the
// failure test expects to find in the log.
class Owner : public host::Component {
 public:
  HOST_COMPONENT(Owner)
  static void describe(host::Describer<Owner>&) {}
};

class TweenTest : public ::testing::Test {
 protected:
  host::World world;
  void frames(int n) { world.run_frames(n, kFrame); }
};

enum class Kind { kMove, kMoveLocal, kRotateLocal };

// Runs one test body for each Kind, so the three tween calls are held to the same arrival rules.
class Arrival : public TweenTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(Arrival, ArrivesExactlyAtItsTargetWhenItsTimeIsUpAndCompletesOnce) {
  auto& parent = world.create_object("Parent");
  // The parent is moved and turned so that world and local values differ. A world move that wrote
  // its target as a local position would miss.
  parent.set_position({10, 0, 0});
  parent.set_euler({0, 30, 0});
  auto& o = world.create_object("Plank", &parent);
  o.set_local_position({1, 2, 3});
  const Vec3 to{-4.25f, 7.5f, 0.1f};
  const Vec3 degrees{20, 135, 0};
  int completed = 0;
  auto done = [&] { ++completed; };
  switch (GetParam()) {
    case Kind::kMove:
      tween::move(o, to, 1.0f, Ease::kInOutCubic, done);
      break;
    case Kind::kMoveLocal:
      tween::move_local(o, to, 1.0f, Ease::kInOutCubic, done);
      break;
    case Kind::kRotateLocal:
      tween::rotate_local(o, degrees, 1.0f, Ease::kInOutCubic, done);
      break;
  }
  // The world position is read back through the turned parent, so it gets a small tolerance. The
  // local values are compared with ==, which a tween that stopped just short of its end would
  // fail.
  auto at_target = [&] {
    switch (GetParam()) {
      case Kind::kMove:
        return (o.position() - to).length() < 1e-5f;
      case Kind::kMoveLocal:
        return o.local_position() == to;
      case Kind::kRotateLocal:
        return o.local_rotation() == host::Quat::from_euler(degrees).normalized();
    }
    return false;
  };
  // At 60 frames a second, 59 frames fall just short of the 1 s duration and the next one reaches
  // it. The 30 after that would show a second completion or a drift off the target.
  frames(59);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(at_target());
  frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(at_target());
  frames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(at_target());
}

INSTANTIATE_TEST_SUITE_P(Each, Arrival,
                         ::testing::Values(Kind::kMove, Kind::kMoveLocal, Kind::kRotateLocal));

TEST(Eases, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the numeric values from 0 to kInOutBack, so an ease numbered after that one is not
  // covered until the bound is moved.
  for (int i = 0; i <= static_cast<int>(Ease::kInOutBack); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(tween::evaluate(e, 0), 0.0f, 1e-6f) << tween::ease_name(e);
    EXPECT_NEAR(tween::evaluate(e, 1), 1.0f, 1e-6f) << tween::ease_name(e);
    EXPECT_EQ(tween::ease_from_name(tween::ease_name(e)), e);
  }
  struct Mid {
    Ease ease;
    float at_half;
  };
  // The end points are the same for every curve, so the half-way values tell them apart: 0.5
  // squared is 0.25, its mirror image is 0.75, 0.5 cubed is 0.125, and the sine of 45 degrees is
  // the root of 0.5.
  for (Mid m : {Mid{Ease::kLinear, 0.5f}, Mid{Ease::kInQuad, 0.25f}, Mid{Ease::kOutQuad, 0.75f},
                Mid{Ease::kInOutQuad, 0.5f}, Mid{Ease::kInCubic, 0.125f},
                Mid{Ease::kOutSine, std::sqrt(0.5f)}}) {
    EXPECT_NEAR(tween::evaluate(m.ease, 0.5f), m.at_half, 1e-6f) << tween::ease_name(m.ease);
  }
  EXPECT_LT(tween::evaluate(Ease::kInBack, 0.2f), 0.0f);  // backs off before it goes
  // Time past the end is held at 1 and does not run on to 2.
  EXPECT_EQ(tween::evaluate(Ease::kLinear, 2.0f), 1.0f);
  EXPECT_FALSE(tween::ease_from_name("OutQuadratic"));
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  EXPECT_EQ(tween::kDefaultEase, Ease::kOutQuad);
  auto& o = world.create_object("Coin");
  tween::move_local(o, {4, 0, 0}, 1.0f);
  frames(30);
  // Half way in time, OutQuad has covered 0.75 of the way, and 0.75 * 4 is 3. A linear default
  // would give 2.
  EXPECT_NEAR(o.local_position().x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, LocalRotateTakesTheShorterWayRound) {
  auto& o = world.create_object("Plank");
  o.set_local_euler({0, 350, 0});
  tween::rotate_local(o, {0, 10, 0}, 1.0f, Ease::kLinear);
  frames(30);
  float y = o.local_euler().y;
  EXPECT_TRUE(y < 1e-3f || y > 359.999f) << y;  // through 0, not through 180
  frames(15);
  // The short way from 350 to 10 is 20 degrees. Three quarters of it is 15, and 350 + 15 comes
  // round to 5.
  EXPECT_NEAR(o.local_euler().y, 5.0f, 1e-3f);
}

TEST_F(TweenTest, SeveralTweensRunAtOnceOnOneTransform) {
  auto& o = world.create_object("Plank");
  int done = 0;
  tween::move_local(o, {0, 0, 6}, 0.5f, Ease::kLinear, [&] { ++done; });
  tween::rotate_local(o, {0, 0, 90}, 1.0f, Ease::kLinear, [&] { ++done; });
  frames(15);
  // After 0.25 s the half-second move is half way (3 of 6) and the one-second turn a quarter of
  // the way (22.5 of 90), so each tween keeps its own clock.
  EXPECT_NEAR(o.local_position().z, 3.0f, 1e-4f);
  EXPECT_NEAR(o.local_euler().z, 22.5f, 1e-3f);
  frames(45);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(o.local_position(), (Vec3{0, 0, 6}));
  EXPECT_NEAR(o.local_euler().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, CompletionMayChainTheNextTween) {
  auto& o = world.create_object("Plank");
  int landed = 0;
  tween::move_local(o, {5, 0, 0}, 0.5f, Ease::kLinear, [&] {
    // Started from inside the completion, while the tween system is finishing another tween. Its
    // half second counts from there, so it lands 30 frames later.
    tween::rotate_local(o, {45, 0, 0}, 0.5f, Ease::kLinear, [&] { ++landed; });
  });
  frames(30);
  EXPECT_EQ(o.local_position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(landed, 0);
  frames(30);
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(o.local_euler().x, 45.0f, 1e-3f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsQuietly) {
  auto& o = world.create_object("Coin");
  auto& other = world.create_object("Other");
  int done = 0;
  auto h = tween::move(o, {10, 0, 0}, 1.0f, Ease::kLinear, [&] { ++done; });
  tween::move(other, {10, 0, 0}, 1.0f, Ease::kLinear, [&] { ++done; });
  frames(20);
  world.destroy(o);
  frames(60);
  EXPECT_FALSE(h.active());
  EXPECT_EQ(done, 1);  // only the other one
  EXPECT_EQ(world.log().error_count(), 0u);
  EXPECT_EQ(world.service<tween::TweenSystem>().active_count(), 0u);
}

TEST_F(TweenTest, KilledTweensStopWhereTheyAreWithoutCompleting) {
  auto& o = world.create_object("Coin");
  int done = 0;
  auto h = tween::move_local(o, {10, 0, 0}, 1.0f, Ease::kLinear, [&] { ++done; });
  tween::rotate_local(o, {0, 90, 0}, 1.0f, Ease::kLinear, [&] { ++done; });
  frames(30);
  h.kill();
  Vec3 held = o.local_position();
  // Returns 1 because the move was already killed through its handle and only the turn is left.
  EXPECT_EQ(tween::kill_all(o), 1);
  frames(60);
  EXPECT_EQ(o.local_position(), held);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, FailingCompletionIsLoggedWithItsOwnersClass) {
  auto& o = world.create_object("Plank");
  auto& owner = o.add_component<Owner>();
  tween::move_local(
      o, {1, 0, 0}, 0.1f, Ease::kLinear, [] { throw std::runtime_error("no plank pose"); }, &owner);
  int other = 0;
  // Ends at the same time as the tween whose completion throws, which shows that the exception
  // does not keep other completions from running.
  tween::move_local(world.create_object("B"), {1, 0, 0}, 0.1f, Ease::kLinear, [&] { ++other; });
  frames(10);
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("Owner: no plank pose (in tween completion)"));
  EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, CompletionOfADestroyedOwnerIsSkipped) {
  auto& o = world.create_object("Plank");
  // The owner sits on a different object from the target, so destroying it takes away the
  // completion but leaves the tween something to move.
  auto& holder = world.create_object("Holder");
  auto& owner = holder.add_component<Owner>();
  int done = 0;
  tween::move_local(
      o, {1, 0, 0}, 0.5f, Ease::kLinear, [&] { ++done; }, &owner);
  frames(10);
  world.destroy(holder);
  frames(30);
  EXPECT_EQ(o.local_position(), (Vec3{1, 0, 0}));  // the tween itself ran to its end
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, AtTimeScaleZeroTweensStandStill) {
  auto& o = world.create_object("Coin");
  int done = 0;
  tween::move_local(o, {6, 0, 0}, 1.0f, Ease::kLinear, [&] { ++done; });
  frames(30);
  Vec3 held = o.local_position();
  world.set_time_scale(0);
  // 120 frames are 2 s, twice the whole duration, so a tween running on real time would have
  // finished here.
  frames(120);
  EXPECT_EQ(o.local_position(), held);
  EXPECT_EQ(done, 0);
  world.set_time_scale(1);
  frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o.local_position(), (Vec3{6, 0, 0}));
}

TEST(EaseField, ReadsNamesAndNumbersAndRefusesOthers) {
  Ease e = Ease::kLinear;
  // from() returns an error when it fails, so EXPECT_FALSE means the value was accepted.
  EXPECT_FALSE(host::Codec<Ease>::from(e, host::Value("InOutSine")));
  EXPECT_EQ(e, Ease::kInOutSine);
  EXPECT_FALSE(host::Codec<Ease>::from(e, host::Value(5)));
  EXPECT_EQ(e, Ease::kOutQuad);
  EXPECT_TRUE(host::Codec<Ease>::from(e, host::Value("Bouncy")));
  EXPECT_TRUE(host::Codec<Ease>::from(e, host::Value(99)));
  // The two refused values left e as the number 5 had set it.
  EXPECT_EQ(e, Ease::kOutQuad);
  EXPECT_EQ(host::Codec<Ease>::to(Ease::kOutBack).to_string(), "OutBack");
}

}  // namespace
