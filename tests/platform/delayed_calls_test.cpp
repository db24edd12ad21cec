// Delayed calls: scheduled by operation name in scaled seconds, run in due order then scheduling
// order, repeating or once, cancelled by name or all together, ended with their component.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;

// The lettered operations write to the journal so tests can compare whole orders; Tick only
// counts, which keeps repeating calls out of those comparisons.
class Caller : public host::Component {
 public:
  HOST_COMPONENT(Caller)
  static void describe(host::Describer<Caller>& d) {
    // The strings registered here are the names the tests pass to invoke, invoke_repeating and
    // cancel_invoke.
    d.op("A", &Caller::A);
    d.op("B", &Caller::B);
    d.op("C", &Caller::C);
    d.op("Tick", &Caller::Tick);
    d.op("Chain", &Caller::Chain);
  }
  int ticks = 0;
  // Tick increments before it compares, so ticks is at least 1 there and -1 never matches: by
  // default it does not cancel itself.
  int stop_after = -1;  // Tick cancels itself after this many runs
  void A() { note(*this, "A"); }
  void B() { note(*this, "B"); }
  void C() { note(*this, "C"); }
  void Tick() {
    ++ticks;
    if (ticks == stop_after) cancel_invoke("Tick");
  }
  // Schedules A with no delay from inside a delayed call.
  void Chain() {
    note(*this, "Chain");
    invoke("A", 0);
  }
};

class DelayedCalls : public HostTest {
 protected:
  Caller& make(const char* name) { return world.create_object(name).add_component<Caller>(); }
};

TEST_F(DelayedCalls, RunOnceWhenTheirDelayOfScaledTimeHasPassed) {
  Caller& c = make("X");
  c.invoke("A", 1.0);
  EXPECT_TRUE(c.is_invoking("A"));
  // Three quarter-second frames reach 0.75 s. The fourth lands exactly on 1.0, so a call is due
  // when the time equals its due time, not only once it is past.
  frames(3);
  EXPECT_EQ(journal(), Events{});
  frames(1);
  EXPECT_EQ(journal(), Events{"X.A"});
  EXPECT_FALSE(c.is_invoking("A"));
  frames(8);
  EXPECT_EQ(journal(), Events{"X.A"});
}

TEST_F(DelayedCalls, FollowTheTimeScale) {
  struct Case {
    double scale;
    int frames_to_run;  // quarter-second frames for a delay of 1 s
  };
  // A frame adds 0.25 s times the scale: 4 x 0.25, 8 x 0.125 and 2 x 0.5 each make exactly 1 s,
  // with no rounding in binary.
  for (Case k : {Case{1, 4}, Case{0.5, 8}, Case{2, 2}}) {
    SCOPED_TRACE(k.scale);
    host::World w;
    auto& c = w.create_object("X").add_component<Caller>();
    w.set_time_scale(k.scale);
    c.invoke("Tick", 1.0);
    w.run_frames(k.frames_to_run - 1, kQuarter);
    EXPECT_EQ(c.ticks, 0);
    w.run_frames(1, kQuarter);
    EXPECT_EQ(c.ticks, 1);
  }
}

TEST_F(DelayedCalls, WaitAtTimeScaleZeroAndGoOnWhenTimeMovesAgain) {
  Caller& c = make("X");
  c.invoke("A", 1.0);
  world.set_time_scale(0);
  frames(100);
  EXPECT_EQ(journal(), Events{});
  EXPECT_TRUE(c.is_invoking("A"));
  world.set_time_scale(1);
  // The 100 paused frames count for nothing: the full delay is still owed, so 0.75 s is too early
  // and the fourth frame runs the call.
  frames(3);
  EXPECT_EQ(journal(), Events{});
  frames(1);
  EXPECT_EQ(journal(), Events{"X.A"});
}

TEST_F(DelayedCalls, RunWhileTheirObjectIsHiddenOrTheirComponentDisabled) {
  Caller& hidden = make("Hidden");
  Caller& disabled = make("Disabled");
  hidden.invoke("A", 0.5);
  disabled.invoke("A", 0.5);
  // Both are switched off only after scheduling. The calls share a due time, so they are expected
  // in scheduling order.
  hidden.game_object().set_active(false);
  disabled.set_enabled(false);
  frames(2);
  EXPECT_EQ(journal(), (Events{"Hidden.A", "Disabled.A"}));
}

TEST_F(DelayedCalls, DueInTheSameFrameRunInDueOrderThenSchedulingOrder) {
  Caller& x = make("X");
  Caller& y = make("Y");
  x.invoke("B", 0.5);
  y.invoke("A", 0.25);
  x.invoke("C", 0.25);
  y.invoke("B", 0.5);
  x.invoke("A", 0.75);
  // One step makes all five due together: Y.A and X.C at 0.25, X.B and Y.B at 0.5, X.A at 0.75.
  // Ties follow scheduling order across components, not object order.
  world.step(1.0);
  EXPECT_EQ(journal(), (Events{"Y.A", "X.C", "X.B", "Y.B", "X.A"}));
}

TEST_F(DelayedCalls, ManyCallsAmongManyCancelledOnesKeepTheirOrder) {
  // Enough scheduling and cancelling that cancelled calls outnumber the live ones many times.
  Caller& churn = make("Churn");
  for (int i = 0; i < 2000; ++i) {
    churn.invoke("B", 0.25 + (i % 5) * 0.25);
    // An even i drops its own call and the one the odd i before it left pending. The last pass,
    // 1999, is odd, so one call remains for the cancel after the loop.
    if (i % 2 == 0) churn.cancel_invoke("B");
  }
  churn.cancel_invoke("B");

  struct Scheduled {
    double delay;
    int index;
  };
  std::vector<Scheduled> kept;
  std::vector<Caller*> callers;
  for (int i = 0; i < 200; ++i) {
    callers.push_back(&make(("X" + std::to_string(i)).c_str()));
    // The factor runs from 1 to 11 out of order: i = 0, 1, 2 give 0.25, 2.0 and 1.0 s. The longest
    // delay, 2.75 s, still falls within the single step of 3 s.
    double delay = 0.25 * ((i * 7) % 11 + 1);
    callers.back()->invoke("A", delay);
    if (i % 3 == 0) {
      callers.back()->cancel_invoke("A");
    } else {
      kept.push_back({delay, i});
    }
  }
  // Many callers share one of the eleven delays. kept is filled in scheduling order, and only a
  // stable sort keeps that order among equal delays.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.delay < b.delay; });
  Events want;
  for (auto& k : kept) want.push_back("X" + std::to_string(k.index) + ".A");
  world.step(3.0);
  EXPECT_EQ(journal(), want);
  EXPECT_FALSE(churn.is_invoking());
  EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(DelayedCalls, RepeatingCallRunsAfterItsDelayThenAtEachInterval) {
  Caller& c = make("X");
  c.invoke_repeating("Tick", 0.25, 0.5);
  frames(8);  // 2 s: runs at 0.25, 0.75, 1.25, 1.75
  EXPECT_EQ(c.ticks, 4);
  EXPECT_TRUE(c.is_invoking("Tick"));
}

TEST_F(DelayedCalls, RepeatingCallFasterThanTheFrameDoesNotHoldBackOtherCalls) {
  Caller& c = make("X");
  // With no delay and no interval the call is due again as soon as it has run, so a loop that ran
  // until nothing was due would never finish the frame.
  c.invoke_repeating("Tick", 0, 0);
  c.invoke("A", 0.5);
  c.invoke("B", 1.0);
  frames(4);
  EXPECT_EQ(journal(), (Events{"X.A", "X.B"}));
  EXPECT_GE(c.ticks, 4);
}

TEST_F(DelayedCalls, RepeatingCallCancelledFromInsideItselfStops) {
  Caller& c = make("X");
  c.stop_after = 3;
  c.invoke_repeating("Tick", 0, 0.25);
  frames(10);
  // The third run cancels the call while it is executing, so the repeat must not be put back
  // afterwards.
  EXPECT_EQ(c.ticks, 3);
  EXPECT_FALSE(c.is_invoking());
}

TEST_F(DelayedCalls, CallScheduledFromADelayedCallRunsInALaterFrame) {
  make("X").invoke("Chain", 0.25);
  frames(1);
  EXPECT_EQ(journal(), Events{"X.Chain"});
  // A is due at the very time Chain ran, yet it waits for this frame.
  frames(1);
  EXPECT_EQ(journal(), (Events{"X.Chain", "X.A"}));
}

TEST_F(DelayedCalls, CancelByNameEndsEveryCallOfThatNameOnly) {
  Caller& c = make("X");
  Caller& other = make("Y");
  c.invoke("A", 0.25);
  // Two calls named A are pending on the same component, and one cancel has to remove both.
  c.invoke("A", 0.5);
  c.invoke("B", 0.5);
  c.invoke_repeating("Tick", 0.25, 0.25);
  other.invoke("A", 0.25);
  c.cancel_invoke("A");
  EXPECT_FALSE(c.is_invoking("A"));
  EXPECT_TRUE(c.is_invoking("B"));
  frames(4);
  EXPECT_EQ(journal(), (Events{"Y.A", "X.B"}));
  EXPECT_EQ(c.ticks, 4);
}

TEST_F(DelayedCalls, CancelAllEndsEveryCallOfTheComponentOnly) {
  Caller& c = make("X");
  Caller& other = make("Y");
  c.invoke("A", 0.25);
  c.invoke_repeating("Tick", 0.25, 0.25);
  other.invoke("B", 0.25);
  // Without a name, the cancel takes the single and the repeating call alike.
  c.cancel_invoke();
  EXPECT_FALSE(c.is_invoking());
  frames(4);
  EXPECT_EQ(journal(), Events{"Y.B"});
  EXPECT_EQ(c.ticks, 0);
}

TEST_F(DelayedCalls, EndWhenTheirComponentIsDestroyed) {
  Caller& doomed = make("Doomed");
  Caller& other = make("Other");
  doomed.invoke("A", 0.5);
  doomed.invoke_repeating("Tick", 0.25, 0.25);
  other.invoke("A", 0.5);
  world.destroy(doomed.game_object());
  frames(4);
  EXPECT_EQ(journal(), Events{"Other.A"});
}

}  // namespace
}  // namespace host_test
