// What a player reads on the shipped screens: no object's name as a text, a caption on every
// button, a place for every widget, a picture for every sprite.
#include "app/screen_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

TEST(ScreenChecks, NoShippedScreenShowsAnObjectsNameOrAButtonWithoutWords) {
  EXPECT_EQ(app::check_screens(content::index_content(VELMORA_TEST_CONTENT_DIR)),
            std::vector<std::string>{});
}

TEST(ScreenChecks, FindsNamesAsTextsSilentButtonsUnplacedWidgetsAndMissingPictures) {
  std::random_device rd;
  const fs::path root =
      fs::temp_directory_path() / ("velmora-screen-check-" + std::to_string(rd()));
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "sprites");
  std::ofstream(root / "sprites" / "lock.png") << "";
  const char* place = R"({"class": "RectTransform"})";
  std::ofstream(root / "scenes" / "Menu.json")
      << std::string(R"({"objects": [{"name": "Canvas", "children": [
    {"name": "MainMenuPanel", "components": [)") +
             place + R"(, {"class": "Image", "fields": {"sprite": "lock"}}], "children": [
      {"name": "Title", "components": [)" +
             place + R"(, {"class": "Text", "fields": {"text": "MainMenuPanel"}}]},
      {"name": "videoBtn", "components": [)" +
             place + R"(, {"class": "Button"}]},
      {"name": "Play", "components": [)" +
             place + R"(, {"class": "Button"}], "children": [
        {"name": "Caption", "components": [)" +
             place + R"(, {"class": "Text", "fields": {"text": "Play now"}}]}]},
      {"name": "Cash", "components": [{"class": "Text", "fields": {"text": "0"}}]},
      {"name": "Banner", "components": [)" +
             place + R"(, {"class": "Image", "fields": {"sprite": "banner"}}]}
    ]}]}]})";
  std::vector<std::string> problems = app::check_screens(content::index_content(root));
  fs::remove_all(root);
  auto has = [&](const std::string& fragment) {
    for (const auto& p : problems) {
      if (p.find(fragment) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(
      has("Canvas/MainMenuPanel/Title: Text.text: \"MainMenuPanel\" is the name of an object"));
  EXPECT_TRUE(has("Canvas/MainMenuPanel/videoBtn: Button: no caption"));
  EXPECT_TRUE(has("Canvas/MainMenuPanel/Cash: RectTransform: missing"));
  EXPECT_TRUE(has("Canvas/MainMenuPanel/Banner: Image.sprite: no picture"));
  EXPECT_FALSE(has("Canvas/MainMenuPanel/Play:"));  // its caption is words
  EXPECT_FALSE(has("Canvas/MainMenuPanel: "));      // its picture is there
  EXPECT_EQ(problems.size(), 4u);
}

}  // namespace
