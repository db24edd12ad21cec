// Timed sequences: their three waits, a wait never ending in the frame it starts, and what stops
// them (hiding the object, destroying it, stopping by name or all) and what does not (disabling).
#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;
using host::Sequence;

// Starts coroutine sequences on a component, steps the world frame by frame and checks how far
// they got. Sequencer supplies the sequences and leaves the evidence: journal entries, frame
// numbers and a counter. A sequence is started either by name through call() or as an object
// handed to start_sequence() with a label, and later frames resume it. The tests work in the
// fixture's world, except the timing table, which builds a new world for each case through
// frames_waited().
enum Kind { kFrame = 0, kScaled = 1, kReal = 2 };

class Sequencer : public host::Component {
 public:
  HOST_COMPONENT(Sequencer)
  static void describe(host::Describer<Sequencer>& d) {
    d.sequence("WaitOnce", &Sequencer::WaitOnce);
    d.sequence("Count", &Sequencer::Count);
    d.sequence("HideSelf", &Sequencer::HideSelf);
    d.op("StartZeroWait", &Sequencer::StartZeroWait);
  }
  // The frame numbers at which WaitOnce began and ended. Their difference is the length of the
  // wait in frames, and it means something only once the sequence has ended.
  std::uint64_t started_frame = 0;
  std::uint64_t ended_frame = 0;
  int counted = 0;
  bool start_on_first_frame = false;

  // One wait of the given kind, then the frame it ended in is kept.
  Sequence WaitOnce(int kind, double seconds) {
    started_frame = world().time().frame;
    note(*this, "begin");
    if (kind == kFrame) {
      co_await host::next_frame();
    } else if (kind == kScaled) {
      co_await host::wait_seconds(seconds);
    } else {
      co_await host::wait_real_seconds(seconds);
    }
    ended_frame = world().time().frame;
    note(*this, "end");
  }
  // Counts once a frame, forever.
  Sequence Count() {
    // The count goes up before the wait, so starting the sequence already counts 1 and n further
    // frames bring it to n + 1.
    for (;;) {
      ++counted;
      co_await host::next_frame();
    }
  }
  // Hides its own object in the middle of a step, then would go on.
  Sequence HideSelf() {
    co_await host::next_frame();
    // Hiding the object stops this sequence while its own code is still running. The current step
    // goes on to the next co_await, so the note below is written but "resumed" is not.
    game_object().set_active(false);
    note(*this, "after hide");
    co_await host::next_frame();
    note(*this, "resumed");
  }
  void StartZeroWait() { call("WaitOnce", {int{kScaled}, 0.0}); }
  void on_frame() override {
    if (!start_on_first_frame) return;
    // Cleared before the start, so later frames do not begin another wait and overwrite
    // started_frame.
    start_on_first_frame = false;
    StartZeroWait();
  }
};

class Sequences : public HostTest {
 protected:
  Sequencer& make(const char* name = "S") {
    return world.create_object(name).add_component<Sequencer>();
  }
  // Frames from the start of WaitOnce to its end; -1 when it is still waiting after 100 frames.
  static int frames_waited(Kind kind, double seconds, double scale) {
    // A world of its own keeps the time scale and frame count of one case out of the next.
    host::World w;
    auto& s = w.create_object("S").add_component<Sequencer>();
    w.set_time_scale(scale);
    w.step(kQuarter);
    s.start_sequence("WaitOnce", s.WaitOnce(kind, seconds));
    // The cap of 100 frames is what lets a wait that cannot end, such as a scaled one at time
    // scale 0, come back as -1 instead of looping forever.
    for (int i = 0; i < 100 && s.is_running("WaitOnce"); ++i) w.step(kQuarter);
    if (s.is_running("WaitOnce")) return -1;
    return static_cast<int>(s.ended_frame - s.started_frame);
  }
};

TEST_F(Sequences, EachWaitEndsAfterItsOwnClock) {
  struct Case {
    const char* name;
    Kind kind;
    double seconds;
    double scale;
    int frames;  // quarter-second frames
  };
  // Scaled waits add up frame time multiplied by the scale: at half speed a 0.25 s frame gives
  // 0.125 s, so 1 s takes 8 frames. Real waits ignore the scale and take 4. Waits of zero or less
  // than a frame still take 1, even at time scale 0.
  const Case cases[] = {
      {"one frame", kFrame, 0, 1, 1},
      {"one frame at time scale 0", kFrame, 0, 0, 1},
      {"scaled 1 s", kScaled, 1.0, 1, 4},
      {"scaled 1 s at half speed", kScaled, 1.0, 0.5, 8},
      {"scaled 1 s at double speed", kScaled, 1.0, 2, 2},
      {"scaled 1 s at time scale 0", kScaled, 1.0, 0, -1},
      {"real 1 s", kReal, 1.0, 1, 4},
      {"real 1 s at time scale 0", kReal, 1.0, 0, 4},
      {"real 1 s at double speed", kReal, 1.0, 2, 4},
      {"scaled shorter than a frame", kScaled, 0.001, 1, 1},
      {"scaled zero", kScaled, 0, 1, 1},
      {"real shorter than a frame", kReal, 0.001, 1, 1},
      {"scaled zero at time scale 0", kScaled, 0, 0, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(frames_waited(k.kind, k.seconds, k.scale), k.frames) << k.name;
  }
}

TEST_F(Sequences, RunUpToTheirFirstWaitInTheCallThatStartsThem) {
  Sequencer& s = make();
  s.call("WaitOnce", {int{kFrame}, 0.0});
  // No frame has been stepped yet, so "begin" can only come from the call itself.
  EXPECT_EQ(journal(), Events{"S.begin"});
  EXPECT_TRUE(s.is_running("WaitOnce"));
  frames(1);
  EXPECT_EQ(journal(), (Events{"S.begin", "S.end"}));
  EXPECT_FALSE(s.is_running("WaitOnce"));
}

TEST_F(Sequences, ScaledWaitHeldAtTimeScaleZeroEndsOnceTimeMovesAgain) {
  Sequencer& s = make();
  world.set_time_scale(0);
  s.start_sequence("WaitOnce", s.WaitOnce(kScaled, 1.0));
  frames(50);
  EXPECT_TRUE(s.is_running("WaitOnce"));
  world.set_time_scale(1);
  // Nothing was gathered during the 50 frames at scale 0, so the full second is still due: three
  // frames give 0.75 s and the fourth ends it.
  frames(3);
  EXPECT_TRUE(s.is_running("WaitOnce"));
  frames(1);
  EXPECT_FALSE(s.is_running("WaitOnce"));
}

TEST_F(Sequences, ShortWaitStartedLateInAFrameStillLastsOneFrame) {
  // Started from a frame step and from a delayed call, both of which run before the frame's
  // sequences do.
  Sequencer& from_frame = make("FromFrame");
  from_frame.start_on_first_frame = true;
  Sequencer& from_call = make("FromCall");
  from_call.invoke("StartZeroWait", 0.25);
  frames(1);
  // Both waits are for zero seconds and began within this frame, yet neither has written "end". If
  // the sequences stepped later in the same frame could finish them, it would show here.
  EXPECT_EQ(journal(), (Events{"FromFrame.begin", "FromCall.begin"}));
  frames(1);
  EXPECT_EQ(from_frame.ended_frame - from_frame.started_frame, 1u);
  EXPECT_EQ(from_call.ended_frame - from_call.started_frame, 1u);
}

TEST_F(Sequences, HidingTheObjectStopsThemForGood) {
  Sequencer& s = make();
  host::GameObject& child = world.create_object("Child", &s.game_object());
  auto& on_child = child.add_component<Sequencer>();
  s.start_sequence("Count", s.Count());
  on_child.start_sequence("Count", on_child.Count());
  frames(2);
  // One count from the start and one from each of the two frames.
  EXPECT_EQ(s.counted, 3);
  s.game_object().set_active(false);
  EXPECT_FALSE(s.is_running("Count"));
  EXPECT_FALSE(on_child.is_running("Count"));
  // Showing the object again must not revive what hiding stopped, on it or on its child, so both
  // counters stay at 3.
  s.game_object().set_active(true);
  frames(3);
  EXPECT_EQ(s.counted, 3);
  EXPECT_EQ(on_child.counted, 3);
}

TEST_F(Sequences, DisablingTheComponentDoesNotStopThem) {
  Sequencer& s = make();
  s.start_sequence("Count", s.Count());
  s.set_enabled(false);
  frames(3);
  // One count at the start and three from frames stepped while the component was disabled.
  EXPECT_EQ(s.counted, 4);
  EXPECT_TRUE(s.is_running("Count"));
}

TEST_F(Sequences, StopByNameEndsThatOneAndStopAllEndsTheRest) {
  Sequencer& s = make();
  s.start_sequence("Count", s.Count());
  // The label need not be the method's name, and two sequences may share it.
  s.start_sequence("Wait", s.WaitOnce(kScaled, 10));
  s.start_sequence("Wait", s.WaitOnce(kScaled, 20));
  s.stop_sequence("Count");
  frames(2);
  EXPECT_EQ(s.counted, 1);
  EXPECT_FALSE(s.is_running("Count"));
  EXPECT_TRUE(s.is_running("Wait"));
  s.stop_sequence("Wait");  // every sequence running under the name
  EXPECT_FALSE(s.is_running("Wait"));

  s.start_sequence("Count", s.Count());
  s.start_sequence("Wait", s.WaitOnce(kScaled, 10));
  s.stop_all_sequences();
  // 50 quarter-second frames are 12.5 s, longer than the 10 s wait, so a wait that had survived
  // the stop would have written "end" by now.
  frames(50);
  EXPECT_FALSE(s.is_running("Count"));
  EXPECT_FALSE(s.is_running("Wait"));
  EXPECT_EQ(s.counted, 2);
  EXPECT_TRUE(entries_with("end").empty());
}

TEST_F(Sequences, DestroyingTheObjectEndsThem) {
  Sequencer& s = make();
  s.start_sequence("Count", s.Count());
  world.destroy(s.game_object());
  frames(5);  // the component is gone; a resumed sequence would touch freed memory
  // Asked of the world by name, because s no longer refers to a live component.
  EXPECT_EQ(world.find("S"), nullptr);
}

TEST_F(Sequences, SequenceThatHidesItsOwnObjectFinishesThatStepThenStops) {
  Sequencer& s = make();
  s.start_sequence("HideSelf", s.HideSelf());
  frames(4);
  EXPECT_EQ(journal(), Events{"S.after hide"});
  EXPECT_FALSE(s.is_running("HideSelf"));
}

TEST_F(Sequences, StartingOneOnAHiddenObjectIsALoggedErrorAndRunsNothing) {
  Sequencer& s = make();
  s.game_object().set_active(false);
  s.start_sequence("WaitOnce", s.WaitOnce(kFrame, 0));
  EXPECT_FALSE(s.is_running("WaitOnce"));
  // WaitOnce() was called to make the argument, yet "begin" is absent: making a sequence does not
  // run its body, only starting it does.
  EXPECT_EQ(journal(), Events{});
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("Sequencer"), std::string::npos);
  EXPECT_NE(errors()[0].find("WaitOnce"), std::string::npos);
}

}  // namespace
}  // namespace host_test
