// `velmora map`: the level listed as a run places it, and the picture written to scale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/front_end/play.h"
#include "app/map/level_map.h"
#include "app/modules.h"
#include "platform/content/content_loader.h"
#include "platform/host/world.h"

namespace {

using app::map::MapItem;

TEST(LevelMap, LevelNamesAreLevelOneToTwenty) {
  struct Case {
    const char* name;
    int number;
  };
  // The number must be a plain 1 to 20 right after "Level ". A leading zero, a sign, a suffix or a
  // small first letter gives 0, the answer for a name that is no level.
  for (Case c : {Case{"Level 1", 1}, Case{"Level 20", 20}, Case{"Level 0", 0}, Case{"Level 21", 0},
                 Case{"Level 07", 0}, Case{"Level 4 New", 0}, Case{"level 4", 0}, Case{"Level ", 0},
                 Case{"Level -3", 0}}) {
    EXPECT_EQ(app::map::level_number(c.name), c.number) << c.name;
  }
}

class LevelMapOfContent : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so the world starts fresh, while the class registry
  // is one for the whole process and receives the same registration again.
  void SetUp() override {
    app::register_all_components(host::ClassRegistry::global());
    content::load_content(world, VELMORA_TEST_CONTENT_DIR);
  }
  // Matches the whole path, not the last name alone. The pointer leads into m.items, so it holds
  // only while that map lives unchanged; null means that no item has the path, which is why
  // callers assert before reading it.
  const MapItem* item(const app::map::LevelMap& m, const std::string& path) {
    auto it = std::find_if(m.items.begin(), m.items.end(),
                           [&](const MapItem& i) { return i.path == path; });
    return it == m.items.end() ? nullptr : &*it;
  }
  host::World world{std::make_unique<host::MemoryStore>()};
};

TEST_F(LevelMapOfContent, ListsTheLevelAsARunPlacesIt) {
  app::map::LevelMap m = app::map::map_level(world, 1);
  EXPECT_EQ(m.level, "Level 1");

  const MapItem* marker = item(m, "Level 1/Truck Parking");
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->kind, MapItem::Kind::kTrigger);
  EXPECT_EQ(marker->tag, "ParkPointTruck");
  EXPECT_TRUE(marker->shown);
  EXPECT_NEAR(marker->centre.x, 9.5f, 1e-4f);
  EXPECT_NEAR(marker->centre.z, 72, 1e-4f);

  const MapItem* truck = item(m, "Level 1/Delivery Truck");
  ASSERT_TRUE(truck);
  EXPECT_EQ(truck->kind, MapItem::Kind::kVehicle);
  const MapItem* coin = item(m, "Level 1/Collectibles/Coin 1");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->kind, MapItem::Kind::kCollectible);
  const MapItem* ground = item(m, "Level 1/Ground");
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->kind, MapItem::Kind::kGround);
  // The " New" content, under the loader's entry, is part of the level.
  const MapItem* wall = item(m, "Level 1 New/Yard/Wall Back");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->kind, MapItem::Kind::kSolid);
  EXPECT_NEAR(wall->top, 3, 1e-4f);
  // The flat shapes on the ground (the street, the yard's floor) are floors in their colours.
  EXPECT_TRUE(std::any_of(m.items.begin(), m.items.end(), [](const MapItem& i) {
    return i.kind == MapItem::Kind::kFloor && i.colour.has_value();
  }));
  // Ground is drawn first and triggers last.
  EXPECT_EQ(m.items.front().kind, MapItem::Kind::kGround);
  EXPECT_TRUE(m.items.back().kind == MapItem::Kind::kTrigger ||
              m.items.back().kind == MapItem::Kind::kCollectible);
  // The extent is the level's, not its 400 m plain.
  EXPECT_LT(m.max_z, 150);
  // The truck's marker stands at z 72, so the far edge has to reach a little beyond it.
  EXPECT_GT(m.max_z, 75);
  EXPECT_LT(m.min_x, -19);
}

TEST_F(LevelMapOfContent, MarkersShownLaterAreListedHidden) {
  app::map::LevelMap m = app::map::map_level(world, 10);
  const MapItem* bay = item(m, "Level 10/Wash Car Bay");
  ASSERT_TRUE(bay);
  EXPECT_EQ(bay->kind, MapItem::Kind::kTrigger);
  EXPECT_EQ(bay->tag, "ParkPoint");
  EXPECT_FALSE(bay->shown);
  const MapItem* next = item(m, "Level 10/Next Car");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->kind, MapItem::Kind::kVehicle);
  EXPECT_FALSE(next->shown);
  const MapItem* wash = item(m, "Level 10/Car Wash/Wash Bay");
  ASSERT_TRUE(wash);
  EXPECT_TRUE(wash->shown);
}

TEST_F(LevelMapOfContent, AnUnknownLevelIsAnError) {
  EXPECT_THROW(app::map::map_level(world, 21), app::map::MapError);
}

TEST_F(LevelMapOfContent, WritesAPictureToScale) {
  // GTEST_SKIP returns from the test body, so nothing below runs in a build that cannot draw.
  if (!app::map::png_built()) GTEST_SKIP() << "this build draws no pictures";
  app::map::LevelMap m = app::map::map_level(world, 1);
  // The process id keeps test processes running side by side from writing the same file.
  auto file = std::filesystem::temp_directory_path() /
              ("velmora_map_test-" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(app::map::write_png(m, file.string(), {5, app::front_end::find_font()}), "");
  std::ifstream in(file, std::ios::binary);
  // Room for the 8-byte PNG signature, the first chunk's length and type at 4 bytes each, then the
  // width at 16 and the height at 20.
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  ASSERT_EQ(in.gcount(), 24);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  // PNG stores its integers with the high byte first: the bytes 0, 0, 2, 88 give 2 * 256 + 88 =
  // 600.
  auto be32 = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  // Five pixels a metre across the level and 4 m of margin each side, plus the frame's borders.
  float metres_x = m.max_x - m.min_x + 8;
  // A level 60 m across gives 60 + 8 = 68 m, so 340 pixels and 100 of borders make 440. The
  // tolerance absorbs rounding to whole pixels.
  EXPECT_NEAR(be32(16), 70 + 30 + metres_x * 5, 1.5);
  std::filesystem::remove(file);
  // A folder that does not exist is reported through the returned string, where map_level throws.
  EXPECT_NE(app::map::write_png(m, "/nonexistent-dir/x.png", {5, ""}), "");
}

}  // namespace
