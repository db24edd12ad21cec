// The same run twice gives the same poses bit for bit: a kit vehicle weaving through boxes and a
// trigger, crates tumbling, and a kinematic lift, recorded every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tests/platform/physics_fixtures.h"

namespace physics_test {
namespace {

class DrivingRun : public PhysicsTest {
 public:
  void TestBody() override {}

  void build() {
    ground();
    kit_vehicle("Car", {0, 0.2f, 0});
    for (int i = 0; i < 12; ++i) {
      box("Crate " + std::to_string(i), {(i % 4) * 1.1f - 1.5f, 1 + (i / 4) * 1.05f, 25}, 20);
    }
    auto& lift = box("Lift", {6, 0, 10}, 1, {3, 0.5f, 3});
    rb(lift).is_kinematic = true;
    box("Rider", {6, 1, 10});
    trigger("Gate", {0, 1, 15}, {8, 3, 2}).add_component<ContactLog>();
  }

  // One frame of driving: the inputs change with time, as a player's would.
  void frame(int i) {
    auto& c = car(*world.find("Car"));
    c.set_inputs(1, i > 300 ? 0.6f : 0, i % 97 < 10 ? 1.0f : 0, std::sin(i * 0.05f) * 0.3f);
    world.find("Lift")->set_position({6, 0.02f * (i % 100), 10});
    steps(1);
  }

  void record(std::vector<float>& out) {
    world.visit([&](host::GameObject& o) {
      Vec3 p = o.position();
      host::Quat q = o.rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    });
    out.push_back(
        static_cast<float>(world.find("Gate")->get_component<ContactLog>()->entries.size()));
  }

  host::GameObject& car_object() { return *world.find("Car"); }

  using Vec3 = host::Vec3;
};

std::vector<float> drive(int frames) {
  DrivingRun run;
  run.build();
  std::vector<float> poses;
  for (int i = 0; i < frames; ++i) {
    run.frame(i);
    run.record(poses);
  }
  return poses;
}

bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(Determinism, TheSameRunTwiceGivesTheSamePosesBitForBit) {
  constexpr int kFrames = 600;  // 12 s
  std::vector<float> first = drive(kFrames);
  std::vector<float> second = drive(kFrames);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(same_bits(first, second));

  // Two worlds stepped in turn share nothing either.
  auto a = std::make_unique<DrivingRun>();
  auto b = std::make_unique<DrivingRun>();
  a->build();
  b->build();
  std::vector<float> pa, pb;
  for (int i = 0; i < kFrames; ++i) {
    a->frame(i);
    b->frame(i);
    a->record(pa);
    b->record(pb);
  }
  EXPECT_TRUE(same_bits(pa, first));
  EXPECT_TRUE(same_bits(pb, first));

  // The run did something: the car left, and went through the gate once.
  EXPECT_GT(a->car_object().position().z, 15.0f);
  EXPECT_EQ(first.back(), 1.0f);
}

}  // namespace
}  // namespace physics_test
