// The frame loop: the order of its phases, scaled and real time, the fixed physics steps the
// scaled time owes, the device's own clock, and input that lasts one frame.
#include <string>
#include <vector>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;

// Writes every phase it takes part in; scene change requests come from its delayed call.
class Phases : public host::Component {
 public:
  HOST_COMPONENT(Phases)
  static void describe(host::Describer<Phases>& d) {
    d.op("Call", &Phases::Call);
    d.sequence("Seq", &Phases::Seq);
  }
  int physics_steps = 0;
  bool record_physics = true;
  void on_start() override {
    note(*this, "start");
    invoke("Call", 0.02);
    start_sequence("Seq", Seq());
  }
  void on_physics_step() override {
    ++physics_steps;
    if (record_physics) note(*this, "physics");
  }
  void on_frame() override { note(*this, "frame"); }
  void Call() {
    note(*this, "call");
    world().load_scene("Next");
  }
  host::Sequence Seq() {
    co_await host::next_frame();
    note(*this, "sequence");
  }
  void on_hidden() override { note(*this, "hidden"); }
};

class FrameLoop : public HostTest {};

TEST_F(FrameLoop, PhasesRunInTheirDocumentedOrder) {
  world.register_scene("Next", [](host::World&) {});
  world.create_object("P").add_component<Phases>();
  world.main_thread().post([] { journal().push_back("work"); });
  world.step(0.02);  // one physics step is owed
  world.main_thread().post([] { journal().push_back("work"); });
  world.step(0.02);
  // Physics steps reach only started components, so the first frame has none for P; its delayed
  // call asks for a scene change, which comes last, after the sequences.
  EXPECT_EQ(journal(), (Events{"work", "P.start", "P.frame", "work", "P.physics", "P.frame",
                               "P.call", "P.sequence", "P.hidden"}));
}

TEST_F(FrameLoop, ScaledTimeFollowsTheScaleAndRealTimeDoesNot) {
  world.step(0.5);
  world.set_time_scale(2);
  world.step(0.5);
  world.set_time_scale(0);
  world.step(0.5);
  const host::Time& t = world.time();
  EXPECT_DOUBLE_EQ(t.time, 1.5);
  EXPECT_DOUBLE_EQ(t.real_time, 1.5);
  EXPECT_DOUBLE_EQ(t.delta, 0);
  EXPECT_DOUBLE_EQ(t.unscaled_delta, 0.5);
  EXPECT_EQ(t.frame, 3u);
  world.set_time_scale(-1);  // never backwards
  EXPECT_DOUBLE_EQ(world.time().scale, 0);
}

TEST_F(FrameLoop, PhysicsStepsRunAsManyFixedStepsAsTheScaledTimeOwes) {
  struct Case {
    const char* what;
    double scale;
    double dt;
    int frames;
    int steps;
  };
  const Case cases[] = {
      {"one step a frame", 1, 0.02, 10, 10},
      {"five steps in a tenth of a second", 1, 0.1, 1, 5},
      {"the rest carried to the next frame", 1, 0.03, 2, 3},
      {"half speed", 0.5, 0.02, 10, 5},
      {"paused", 0, 0.1, 10, 0},
      {"a whole second in one frame", 1, 1.0, 1, 50},
      // A frame that owes more than a second of physics runs a second and drops the rest, so
      // a huge frame time or time scale can never hang the loop.
      {"ten seconds in one frame", 1, 10.0, 1, 50},
      {"a time scale of a million", 1e6, 0.02, 2, 100},
      {"a frame of 1e300 seconds", 1, 1e300, 1, 50},
      {"the dropped debt is not carried on", 1, 5.0, 3, 150},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host::World w;
    auto& p = w.create_object("P").add_component<Phases>();
    p.record_physics = false;
    w.step(0);  // started, so physics steps reach it
    w.set_time_scale(k.scale);
    w.run_frames(k.frames, k.dt);
    EXPECT_EQ(p.physics_steps, k.steps);
  }
}

TEST_F(FrameLoop, DeviceClockIsSeparateAndMovesWithRealFrameTime) {
  world.device().set_local_time(1'700'000'000);
  world.set_time_scale(0);
  frames(4);
  EXPECT_DOUBLE_EQ(world.device().local_time(), 1'700'000'001);
  world.device().set_local_time(5);
  EXPECT_DOUBLE_EQ(world.device().local_time(), 5);
  EXPECT_DOUBLE_EQ(world.time().real_time, 1);
}

TEST_F(FrameLoop, KeyWentDownOnlyInTheFrameItWasPressedAndAxesAreClamped) {
  host::Input& in = world.input();
  in.press_key("space");
  EXPECT_TRUE(in.key_down("space"));
  frames(1);
  EXPECT_FALSE(in.key_down("space"));
  EXPECT_TRUE(in.key("space"));
  in.press_key("space");  // still held: not down again
  EXPECT_FALSE(in.key_down("space"));
  in.release_key("space");
  EXPECT_FALSE(in.key("space"));

  in.set_axis("Horizontal", 3);
  in.set_axis("Vertical", -0.5f);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), -0.5f);
  EXPECT_FLOAT_EQ(in.axis("Jump"), 0);
}

}  // namespace
}  // namespace host_test
