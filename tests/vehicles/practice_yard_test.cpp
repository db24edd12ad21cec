// The practice yard's read-out: what it says for each car, as the player reads it.
#include <gtest/gtest.h>

#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/practice_yard.h"

namespace vehicles_test {
namespace {

class YardTest : public VehicleTest {};

TEST_F(YardTest, TheReadoutShowsSpeedGearAndRevsOfTheArcadeCarAndSpeedOfTheMinimalOne) {
  ground();
  Car arcade_one = arcade_car({0, 0.3f, 0});
  Car minimal_one = minimal_car({10, 0.3f, 0});
  steps(1);
  NewCarController& c = arcade(arcade_one);
  arcade_one.body().set_velocity({0, 0, 20 / NewCarController::kMph});
  c.m_GearNum = 2;
  minimal_one.body().set_velocity({0, 0, -12.4f / NewCarController::kMph});
  const std::string revs = std::to_string(std::lround(c.Revs() * 100));
  EXPECT_EQ(PracticeYard::readout_for(*arcade_one.object),
            "Arcade Car: 20 mph, gear 3 of 5, revs " + revs + "%");
  EXPECT_EQ(PracticeYard::readout_for(*minimal_one.object), "Minimal Car: 12 mph");
}

}  // namespace
}  // namespace vehicles_test
