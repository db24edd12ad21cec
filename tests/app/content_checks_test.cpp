// `velmora check` finds what `velmora play` would fail on, beyond malformed files.
#include "app/content_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Most of the tests here copy the shipped content to a temporary folder, damage or add to the
// copy, index it and look through the reported problems for a piece of text. This helper does the
// looking: it is true if one problem or more contains the fragment, and it serves as well to show
// that something was not reported. The first test checks the shipped content as it is and expects
// no problems, so what the others find comes from their own changes.
bool has(const std::vector<std::string>& problems, const std::string& fragment) {
  for (const auto& p : problems) {
    if (p.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST(GameContentCheck, TheShippedContentHasEverythingPlayNeeds) {
  // Compared with an empty list rather than tested for being empty, so that a failure prints the
  // problems themselves.
  EXPECT_EQ(app::check_game_content(content::index_content(VELMORA_TEST_CONTENT_DIR)),
            std::vector<std::string>{});
}

TEST(GameContentCheck, AMissingLevelAFolderInItsPlaceAndAMissingSettingAreFound) {
  std::random_device rd;
  // The random number keeps runs apart. The copy below does not ask to overwrite, so it would
  // throw on files already in the folder.
  const fs::path root = fs::temp_directory_path() / ("velmora-game-check-" + std::to_string(rd()));
  fs::copy(VELMORA_TEST_CONTENT_DIR, root, fs::copy_options::recursive);
  fs::remove(root / "resources" / "Levels" / "Level 7 New.json");
  // The file has to go first: a folder cannot be created at a path that a regular file holds.
  fs::remove(root / "resources" / "Levels" / "Level 12.json");
  fs::create_directories(root / "resources" / "Levels" / "Level 12.json");
  // Opening the stream empties the copied settings, leaving store_page as the one field present.
  std::ofstream(root / "settings.json") << R"({"store_page": "https://example.org/app"})";

  // Kept in a variable because two lists are read: the index's own problems tell of the folder
  // standing where a file should be, and the game check's tell of the level that is missing for
  // it.
  const content::ContentIndex index = content::index_content(root);
  const auto problems = app::check_game_content(index);
  EXPECT_TRUE(has(problems, "Level 7 New.json: (top): (file): missing: level 7"));
  EXPECT_TRUE(has(problems, "Level 12.json: (top): (file): missing: level 12"));
  EXPECT_TRUE(has(index.problems, "Level 12.json: (top): (file): is a folder, not a file"));
  EXPECT_TRUE(has(problems, "settings.json: (top): privacy_policy: missing"));
  // Fields are checked one by one, so the one that is present draws no complaint though its
  // neighbour does.
  EXPECT_FALSE(has(problems, "store_page"));
  fs::remove_all(root);
}

TEST(GameContentCheck, AButtonWithoutABindingIsFoundInScenesAndResources) {
  std::random_device rd;
  const fs::path root =
      fs::temp_directory_path() / ("velmora-button-check-" + std::to_string(rd()));
  fs::copy(VELMORA_TEST_CONTENT_DIR, root, fs::copy_options::recursive);
  // One button has no on_press at all and the other an empty list; both count as unbound. A scene
  // holds a list of objects, while the resource written next holds a single one.
  std::ofstream(root / "scenes" / "Unbound.json") << R"({"objects": [{"name": "Canvas",
      "children": [{"name": "nothanks", "components": [{"class": "Button"}]},
                   {"name": "Empty", "components": [{"class": "Button",
                                                     "fields": {"on_press": []}}]}]}]})";
  std::ofstream(root / "resources" / "Unbound Prop.json")
      << R"({"object": {"name": "Prop", "children": [{"name": "Knob",
             "components": [{"class": "Button"}]}]}})";

  const auto problems = app::check_game_content(content::index_content(root));
  EXPECT_TRUE(has(problems, "Unbound.json: Canvas/nothanks: Button.on_press: no binding"));
  EXPECT_TRUE(has(problems, "Unbound.json: Canvas/Empty: Button.on_press: no binding"));
  EXPECT_TRUE(has(problems, "Unbound Prop.json: Prop/Knob: Button.on_press: no binding"));
  // An exact count, so a button reported twice, or a bound one reported by mistake, fails the
  // test.
  EXPECT_EQ(problems.size(), 3u);
  fs::remove_all(root);
}

TEST(GameContentCheck, ACameraFlightThatTurnsTheLongWayRoundIsFound) {
  std::random_device rd;
  const fs::path root = fs::temp_directory_path() / ("velmora-turn-check-" + std::to_string(rd()));
  fs::copy(VELMORA_TEST_CONTENT_DIR, root, fs::copy_options::recursive);
  // A flight from -40 to 180 degrees sweeps 220 the long way; -40 to -180 reaches the same view
  // within half a turn. A spinning coin and an animator that moves another object are not flights.
  std::ofstream(root / "scenes" / "Flights.json") << R"({"objects": [
      {"name": "Long Way", "components": [{"class": "Camera"}, {"class": "AnimatorState",
        "fields": {"name": "Fly", "keys": [[0, [0, 5, 0], [20, -40, 0]], [6, null, [30, 180, 0]]]}}]},
      {"name": "Short Way", "components": [{"class": "Camera"}, {"class": "AnimatorState",
        "fields": {"name": "Fly", "keys": [[0, [0, 5, 0], [20, -40, 0]], [6, null, [30, -180, 0]]]}}]},
      {"name": "Coin", "components": [{"class": "AnimatorState",
        "fields": {"name": "Spin", "keys": [[0, null, [0, 0, 0]], [2, null, [0, 360, 0]]]}}]},
      {"name": "Crane Camera", "components": [{"class": "Camera"}, {"class": "AnimatorState",
        "fields": {"name": "Arm", "target": {"ref": "Coin"},
                   "keys": [[0, null, [0, 0, 0]], [2, null, [0, 360, 0]]]}}]}]})";

  const auto problems = app::check_game_content(content::index_content(root));
  // The turn is the plain difference of the written angles, 180 - (-40) = 220, which is over half
  // a turn. Reduced to the shortest way it would be 140 and pass unnoticed.
  EXPECT_TRUE(
      has(problems, "Flights.json: Long Way: AnimatorState.keys: the key at 6 s turns 220"));
  // Here the difference is -180 - (-40) = -140, so its size, not its sign, has to be held against
  // 180.
  EXPECT_FALSE(has(problems, "Short Way"));
  EXPECT_FALSE(has(problems, "Coin"));
  EXPECT_FALSE(has(problems, "Crane Camera"));
  fs::remove_all(root);
}

}  // namespace
