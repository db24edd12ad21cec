// What a player reads on the shipped screens: no object's name as a text, a caption on every
// button, a place for every widget, a picture for every sprite.
#include "app/screen_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "app/front_end/ad_view.h"
#include "app/modules.h"
#include "common/progress_keys.h"
#include "platform/content/content_loader.h"
#include "platform/host/canvas.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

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

// Where the window draws a banner of `format`, `size` at `position` on the reference canvas, the
// simulated network's screen being 915 density-independent pixels across.
app::front_end::Rect banner_on_canvas(ads_sdk::Format format, ads_sdk::AdPosition position,
                                      ads_sdk::AdSize size) {
  ads_sdk::OnScreenAd ad;
  ad.format = format;
  ad.position = position;
  ad.size = size;
  const app::front_end::AdOverlay over =
      app::front_end::layout_ads({ad}, host::kCanvasWidth, host::kCanvasHeight, 915);
  return over.cards.empty() ? app::front_end::Rect{} : over.cards[0].rect;
}

bool overlaps(const host::CanvasRect& r, const app::front_end::Rect& ad) {
  return r.x < ad.x + ad.w && ad.x < r.x + r.w && r.y < ad.y + ad.h && ad.y < r.y + r.h;
}

// A panel that puts up the medium rectangle (the ad in the bottom-left corner, 300 by 250 on a
// screen 915 density-independent pixels across) keeps its buttons clear of it: the level-complete
// menu's Menu button and the pause menu's once lay under it.
TEST(ScreenChecks, NoButtonOfAPanelShowingTheMediumRectangleLiesUnderIt) {
  app::register_all_components(host::ClassRegistry::global());
  host::World world{std::make_unique<host::MemoryStore>()};
  content::load_content(world, VELMORA_TEST_CONTENT_DIR);
  world.store().set_int(keys::kSelectedLevelIndex, 0);
  world.load_scene(scenes::kGamePlay);
  world.step(0.02);

  const app::front_end::Rect ad =
      banner_on_canvas(ads_sdk::Format::kMediumBanner, ads_sdk::AdPosition::kBottomLeft,
                       ads_sdk::AdSize::medium_rectangle());
  ASSERT_GT(ad.w, 0);

  std::vector<host::GameObject*> panels;
  world.visit([&](host::GameObject& o) {
    for (const auto& c : o.components()) {
      if (c->type_name() == "ShowMediumRectangle") panels.push_back(&o);
    }
  });
  ASSERT_GE(panels.size(), 2u) << "the complete and pause menus put it up";
  for (host::GameObject* panel : panels) {
    panel->set_active(true);
    int buttons = 0;
    world.visit([&](host::GameObject& o) {
      bool under = false;
      for (const host::GameObject* p = &o; p; p = p->parent()) under = under || p == panel;
      if (!under || !o.active_in_hierarchy() || !o.get_component<host::Button>()) return;
      std::optional<host::CanvasRect> r = host::canvas_rect(o);
      ASSERT_TRUE(r) << o.name();
      ++buttons;
      EXPECT_FALSE(overlaps(*r, ad))
          << panel->name() << "/" << o.name() << " lies under the medium rectangle";
    });
    EXPECT_GT(buttons, 0) << panel->name();
    panel->set_active(false);
  }
}

// A screen that puts up the small banner at the top (320 by 50 on a screen 915 density-
// independent pixels across) keeps its title clear of it: the mode, level, vehicle and driver
// screens' titles and the level-complete menu's once lay half under it.
TEST(ScreenChecks, NoTitleOfAScreenShowingTheTopBannerLiesUnderIt) {
  app::register_all_components(host::ClassRegistry::global());
  const app::front_end::Rect ad = banner_on_canvas(
      ads_sdk::Format::kBanner, ads_sdk::AdPosition::kTop, ads_sdk::AdSize::banner());
  ASSERT_GT(ad.w, 0);

  int titles = 0;
  for (const char* scene : {scenes::kMainMenu, "Vehicle Selection", "Character Selection",
                            "Vehicle Showroom", scenes::kGamePlay}) {
    host::World world{std::make_unique<host::MemoryStore>()};
    content::load_content(world, VELMORA_TEST_CONTENT_DIR);
    world.store().set_int(keys::kSelectedLevelIndex, 0);
    world.load_scene(scene);
    world.step(0.02);
    bool puts_up_banner = false;
    world.visit([&](host::GameObject& o) {
      // The gameplay scene's comes up when the object with BannerAdzHide goes (the level's end).
      for (const auto& c : o.components()) {
        puts_up_banner |= c->type_name() == "BannerAdz" || c->type_name() == "BannerAdzHide";
      }
    });
    EXPECT_TRUE(puts_up_banner) << scene;
    world.visit([&](host::GameObject& o) {
      if (o.name() != "Title" || !o.get_component<host::Text>()) return;
      std::optional<host::CanvasRect> r = host::canvas_rect(o);
      ASSERT_TRUE(r) << scene;
      ++titles;
      EXPECT_FALSE(overlaps(*r, ad))
          << scene << ": " << o.parent()->name() << "/Title lies under the top banner";
    });
  }
  EXPECT_GE(titles, 8);
}

}  // namespace
