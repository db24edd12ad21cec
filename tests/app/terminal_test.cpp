// The terminal shows the shipped screens as a player reads them: texts and captions in reading
// order (top to bottom, left to right), the pressable buttons numbered in that order, nothing
// under a cover numbered, no object's name.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/front_end/console.h"
#include "app/modules.h"
#include "platform/content/content_loader.h"
#include "platform/host/world.h"

namespace {

using app::front_end::describe_screen;
using app::front_end::render_screen;

class Terminal : public ::testing::Test {
 protected:
  Terminal() {
    app::register_all_components(host::ClassRegistry::global());
    content::load_content(world, VELMORA_TEST_CONTENT_DIR);
  }
  std::string screen() { return render_screen(describe_screen(world), {}, 0); }
  // The line and the column a text is printed at.
  std::pair<std::size_t, std::size_t> where(const std::string& text, const std::string& in) {
    std::size_t at = in.find(text);
    EXPECT_NE(at, std::string::npos) << text << " in\n" << in;
    if (at == std::string::npos) return {0, 0};
    std::size_t line = static_cast<std::size_t>(std::count(in.begin(), in.begin() + at, '\n'));
    std::size_t column =
        at - (in.rfind('\n', at) == std::string::npos ? 0 : in.rfind('\n', at) + 1);
    return {line, column};
  }
  void expect_no_names(const std::string& text) {
    world.visit([&](host::GameObject& o) {
      const std::string& n = o.name();
      if (n.size() < 4) return;
      for (std::size_t at = text.find(n); at != std::string::npos; at = text.find(n, at + 1)) {
        // A name inside longer words ("Level" in "Mission") is no name shown; whole words are.
        bool start = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        bool end = at + n.size() >= text.size() ||
                   !std::isalnum(static_cast<unsigned char>(text[at + n.size()]));
        bool caption_word = n.find_first_of(" _") == std::string::npos &&
                            std::none_of(n.begin() + 1, n.end(), ::isupper) && std::isupper(n[0]);
        EXPECT_FALSE(start && end && !caption_word) << "\"" << n << "\" shown in\n" << text;
      }
    });
  }
  host::World world;
};

TEST_F(Terminal, TheMenuReadsTopToBottomAndLeftToRightNumberedInThatOrder) {
  world.load_scene("Main Menu_Dovezedor");
  world.step(1.0 / 60);
  const std::string text = screen();
  // Rows as drawn: the title, the play button, the row of four, the row of three.
  auto title = where("Velmora", text);
  auto play = where("] Play now", text);
  auto settings = where("] Game settings", text), driver = where("] Change driver", text);
  auto rate = where("] Rate us", text), more = where("] More games", text);
  auto quit = where("] Quit game", text);
  EXPECT_LT(title.first, play.first);
  // The coin balance says what it counts, as its picture does in the window.
  EXPECT_LT(text.find("Coins:"), text.find("] Play now")) << text;
  EXPECT_LT(play.first, settings.first);
  EXPECT_EQ(settings.first, driver.first);
  EXPECT_LT(settings.second, driver.second);
  EXPECT_EQ(driver.first, rate.first);
  EXPECT_LT(driver.second, rate.second);
  EXPECT_LT(rate.first, more.first);
  EXPECT_EQ(more.first, quit.first);
  EXPECT_LT(more.second, quit.second);
  // The numbers run in the order printed, from 1.
  int expected = 1;
  for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    if (text[at + 1] == '-') continue;
    EXPECT_EQ(std::stoi(text.substr(at + 1)), expected) << text;
    ++expected;
  }
  EXPECT_GE(expected, 9);
  expect_no_names(text);
  // The number a player types presses what it says.
  auto view = describe_screen(world);
  auto list = view.pressable();
  std::size_t at = text.find("] Play now");
  int number = std::stoi(text.substr(text.rfind('[', at) + 1));
  ASSERT_LE(number, static_cast<int>(list.size()));
  EXPECT_EQ(list[static_cast<std::size_t>(number - 1)]->caption, "Play now");
}

TEST_F(Terminal, LockedLevelsAreShownUnnumberedAndTheUnlockButtonHasANumber) {
  world.store().set_int("UnlockedLevels", 2);
  world.load_scene("Main Menu_Dovezedor");
  world.step(1.0 / 60);
  world.find_path("Canvas/MainMenuPanel")->set_active(false);
  world.find_path("Canvas/LevelsSelection")->set_active(true);
  world.step(1.0 / 60);
  const std::string text = screen();
  EXPECT_NE(text.find("] Mission 3"), std::string::npos) << text;
  EXPECT_EQ(text.find("] Mission 4"), text.find("[-] Mission 4") + 2) << text;
  EXPECT_NE(text.find("[-] Mission 20"), std::string::npos) << text;
  EXPECT_NE(text.find("] Watch to unlock"), std::string::npos) << text;
  // The grid row by row: missions 1 to 20 in their order, the second row below the first.
  auto mission = [&](int k) {
    const std::string m = "Mission " + std::to_string(k);
    for (std::size_t at = text.find(m); at != std::string::npos; at = text.find(m, at + 1)) {
      if (at + m.size() >= text.size() ||
          !std::isdigit(static_cast<unsigned char>(text[at + m.size()])))
        return at;
    }
    return std::string::npos;
  };
  for (int k = 1; k < 20; ++k) {
    EXPECT_NE(mission(k), std::string::npos) << k;
    EXPECT_LT(mission(k), mission(k + 1)) << k;
  }
  EXPECT_LT(std::count(text.begin(), text.begin() + static_cast<long>(mission(1)), '\n'),
            std::count(text.begin(), text.begin() + static_cast<long>(mission(6)), '\n'));
  expect_no_names(text);
}

TEST_F(Terminal, ACoverOverTheWholeScreenLeavesNothingToPressUnderIt) {
  world.load_scene("Main Menu_Dovezedor");
  world.step(1.0 / 60);
  world.find_path("Canvas/LoadingGame")->set_active(true);
  const std::string text = screen();
  EXPECT_NE(text.find("LOADING"), std::string::npos) << text;
  EXPECT_EQ(text.find("Play now"), std::string::npos) << text;
  EXPECT_EQ(text.find("[1]"), std::string::npos) << text;
}

}  // namespace
