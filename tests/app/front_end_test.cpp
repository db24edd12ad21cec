// The player's front ends without a window: what the screen view reads off a scene, the console's
// commands and what they do to the game, the window's layout and its view from above.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>

#include "app/front_end/ad_view.h"
#include "app/front_end/console.h"
#include "app/front_end/play.h"
#include "app/front_end/play_frame.h"
#include "app/front_end/screen_layout.h"
#include "app/front_end/screen_view.h"
#include "app/front_end/world_view.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "vehicles/lookat_target.h"

namespace {

using namespace app::front_end;
using host::GameObject;
using host::Vec3;

class Counter : public host::Component {
 public:
  HOST_COMPONENT(Counter)
  static void describe(host::Describer<Counter>& d) { d.op("Hit", &Counter::Hit); }
  void Hit() { ++hits; }
  int hits = 0;
};

// What the player's input was in each frame.
class InputRecorder : public host::Component {
 public:
  HOST_COMPONENT(InputRecorder)
  static void describe(host::Describer<InputRecorder>&) {}
  struct Frame {
    float vertical, horizontal, jump;
    bool space;
  };
  std::vector<Frame> frames;
  void on_frame() override {
    const host::Input& in = world().input();
    frames.push_back(
        {in.axis("Vertical"), in.axis("Horizontal"), in.axis("Jump"), in.key("Space")});
  }
};

// A small screen:
//   Canvas
//     Score          a label on no panel
//     Menu           a screen: Title, Play (its caption a child text), Locked (not interactable),
//                    a hidden button and a disabled one
//     Dialog         an image filling, placed; Message, Ok (placed), and Nested (an image) with
//     Inner Hidden         a hidden screen with a label
//   Ground           scenery without widgets: no part of the screen
class ScreenTest : public ::testing::Test {
 protected:
  host::World world;
  Counter* counter = nullptr;

  void SetUp() override {
    GameObject& canvas = world.create_object("Canvas");
    GameObject& manager = world.create_object("Manager");
    counter = &manager.add_component<Counter>();

    label(world.create_object("Score", &canvas), "12");

    GameObject& menu = world.create_object("Menu", &canvas);
    label(world.create_object("Title", &menu), "Velmora");
    GameObject& play = button(world.create_object("Play", &menu));
    label(world.create_object("Caption", &play), "Play now");
    world.create_object("Lock", &play);
    button(world.create_object("Locked", &menu)).get_component<host::Button>()->interactable =
        false;
    button(world.create_object("Gone", &menu)).set_active(false);
    button(world.create_object("Off", &menu)).get_component<host::Button>()->set_enabled(false);

    GameObject& dialog = world.create_object("Dialog", &canvas);
    dialog.add_component<host::Image>().set_fill_amount(0.4f);
    dialog.add_component<host::RectTransform>().anchored_position = {10, 20, 0};
    label(world.create_object("Message", &dialog), "Deliver it");
    GameObject& ok = button(world.create_object("Ok", &dialog));
    auto& rt = ok.add_component<host::RectTransform>();
    rt.anchored_position = {100, 50, 0};
    rt.size = {80, 30, 0};
    GameObject& nested = world.create_object("Nested", &dialog);
    nested.add_component<host::Image>();
    label(world.create_object("Inner", &nested), "");

    GameObject& hidden = world.create_object("Hidden", &canvas);
    label(world.create_object("Secret", &hidden), "not shown");
    hidden.set_active(false);

    world.create_object("Ground").add_component<physics::BoxCollider>();
  }

  static void label(GameObject& o, std::string text) {
    o.add_component<host::Text>().text = std::move(text);
  }
  GameObject& button(GameObject& o) {
    o.add_component<host::Button>().on_press.push_back(
        {&counter->game_object(), "Counter", "Hit", {}});
    return o;
  }
  static std::vector<std::string> names(const auto& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.name);
    return out;
  }
};

TEST_F(ScreenTest, ReadsTheShownPanelsLabelsAndButtonsInSceneOrder) {
  ScreenView v = describe_screen(world);
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(v.panels), (Names{"Menu", "Dialog", "Nested"}));
  EXPECT_EQ(v.panels[2].parent, 1);
  EXPECT_FALSE(v.panels[0].has_image);
  EXPECT_TRUE(v.panels[1].has_image);
  EXPECT_FLOAT_EQ(v.panels[1].fill, 0.4f);

  // A button's text is its caption, not a label; hidden ones and those of hidden panels are out.
  EXPECT_EQ(names(v.labels), (Names{"Score", "Title", "Message", "Inner"}));
  EXPECT_EQ(v.labels[0].panel, -1);
  EXPECT_EQ(v.labels[1].panel, 0);
  EXPECT_EQ(v.labels[3].panel, 2);
  EXPECT_EQ(v.labels[1].text, "Velmora");

  EXPECT_EQ(names(v.buttons), (Names{"Play", "Locked", "Ok"}));
  EXPECT_EQ(v.buttons[0].caption, "Play now");
  EXPECT_EQ(v.buttons[0].marks, (Names{"Lock"}));
  EXPECT_EQ(button_text(v.buttons[0]), "Play now (Lock)");
  EXPECT_EQ(v.buttons[1].caption, "Locked");  // no text: its name
  EXPECT_FALSE(v.buttons[1].interactable);

  // Placements are rectangles on the canvas: Ok at (100, 50), y up, in Dialog's 100 x 100, which
  // sits at (10, 20) from the canvas's middle.
  EXPECT_FALSE(v.buttons[0].place.placed);
  ASSERT_TRUE(v.buttons[2].place.placed);
  EXPECT_EQ(v.buttons[2].place.rect, (host::CanvasRect{1030, 455, 80, 30}));

  // Pressable in reading order: what has a place first (Ok), then the rest in scene order.
  ASSERT_EQ(v.pressable().size(), 2u);
  EXPECT_EQ(v.pressable()[0]->name, "Ok");
  EXPECT_EQ(v.pressable()[1]->name, "Play");
}

TEST_F(ScreenTest, PressesByNumberOnlyWhatIsShownAndInteractable) {
  ScreenView v = describe_screen(world);
  EXPECT_TRUE(v.press(1));  // Ok
  EXPECT_EQ(counter->hits, 1);
  EXPECT_FALSE(v.press(0));
  EXPECT_FALSE(v.press(3));
  // Hidden since the view was read: the old view's entry cannot press it.
  world.find("Ok")->set_active(false);
  EXPECT_FALSE(v.press(1));
  // Destroyed since: no crash, no press.
  world.destroy(*world.find("Play"));
  world.step(0.02);
  EXPECT_FALSE(v.press(2));
  EXPECT_EQ(counter->hits, 1);
}

// The window writes on each button the number its key presses: in reading order, so the placed
// Ok (first on the screen, later in the scene) is 1 and the laid-out Play 2; a placed button
// gets its number on its own rectangle, scaled to the window.
TEST_F(ScreenTest, TheWindowNumbersEachButtonAsItsKeyPressesIt) {
  ScreenView v = describe_screen(world);
  ScreenLayout layout = layout_screen(v, 1280, 690, [](const std::string&, float) { return 20; });
  std::vector<ButtonNumber> numbers = button_numbers(v, layout, 0.5f);
  ASSERT_EQ(numbers.size(), 2u);
  std::vector<const ButtonView*> keys = v.pressable();
  for (const ButtonNumber& n : numbers) {
    EXPECT_EQ(keys[static_cast<std::size_t>(n.number - 1)], n.button) << n.button->name;
    EXPECT_FALSE(n.rect.empty()) << n.button->name;
  }
  EXPECT_EQ(numbers[0].button->name, "Ok");
  EXPECT_EQ(numbers[1].button->name, "Play");
  const host::CanvasRect& ok = numbers[0].button->place.rect;
  EXPECT_FLOAT_EQ(numbers[0].rect.x, ok.x * 0.5f);
  EXPECT_FLOAT_EQ(numbers[0].rect.w, ok.w * 0.5f);
  // Pressed by that number: key 1 presses the Ok the window wrote 1 on.
  EXPECT_TRUE(v.press(1));
  EXPECT_EQ(counter->hits, 1);
}

TEST_F(ScreenTest, ConsoleScreenShowsTextsAndNumberedButtonsWithoutObjectNames) {
  std::string text = render_screen(describe_screen(world), {}, 3.25);
  // The placed button first, then the rest in scene order, one a line: texts and captions only.
  EXPECT_EQ(text,
            "== 3.2 s ==\n"
            "[1] Ok\n"
            "12\n"
            "Velmora\n"
            "[2] Play now\n"
            "[-] Locked\n"
            "Deliver it\n")
      << text;
}

TEST(ParseCommand, ReadsEachFormAndRefusesMalformedOnes) {
  using Kind = Command::Kind;
  struct Case {
    const char* line;
    Kind kind;
    int number = 0;
    DriveInput drive = {};
    double seconds = 0;
  };
  const Case cases[] = {
      {"3", Kind::kPress, 3},
      {" press 2 ", Kind::kPress, 2},
      {"w", Kind::kDrive, 0, {1, 0, false}, 1},
      {"wa 2", Kind::kDrive, 0, {1, -1, false}, 2},
      {"SD 0.5", Kind::kDrive, 0, {-1, 1, false}, 0.5},
      {"dx", Kind::kDrive, 0, {0, 1, true}, 1},
      {"space 3", Kind::kDrive, 0, {0, 0, true}, 3},
      {"drive 0.4 -0.3 2", Kind::kDrive, 0, {0.4f, -0.3f, false}, 2},
      {"drive -1 1", Kind::kDrive, 0, {-1, 1, false}, 1},
      {"wait", Kind::kWait, 0, {}, 1},
      {"wait 14.1", Kind::kWait, 0, {}, 14.1},
      {"", Kind::kWait, 0, {}, 1},
      {"look", Kind::kLook},
      {"help", Kind::kHelp},
      {"quit", Kind::kQuit},
      {"q", Kind::kQuit},
      {"raise", Kind::kHold, 0, {}, 1},
      {"lower 2.5", Kind::kHold, 0, {}, 2.5},
      {"raise high", Kind::kError},
      {"lower 1 2", Kind::kError},
      {"0", Kind::kError},
      {"3 4", Kind::kError},
      {"ws", Kind::kError},
      {"ad", Kind::kError},
      {"ww", Kind::kError},
      {"w -1", Kind::kError},
      {"w 1 2", Kind::kError},
      {"w 9999", Kind::kError},
      {"wait soon", Kind::kError},
      {"drive 2 0", Kind::kError},
      {"drive 0.5", Kind::kError},
      {"press", Kind::kError},
      {"fly", Kind::kError},
      {"key", Kind::kError},
      {"key rr", Kind::kError},
      {"key r r", Kind::kError},
      {"key 4", Kind::kError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Command got = parse_command(c.line);
    EXPECT_EQ(got.kind, c.kind) << got.error;
    if (c.kind == Kind::kError) {
      EXPECT_FALSE(got.error.empty());
      continue;
    }
    EXPECT_EQ(got.number, c.number);
    EXPECT_EQ(got.drive, c.drive);
    EXPECT_DOUBLE_EQ(got.seconds, c.seconds);
  }
  EXPECT_EQ(parse_command("raise").name, "PageUp");
  EXPECT_EQ(parse_command("LOWER 3").name, "PageDown");
  Command key = parse_command("key r");
  EXPECT_EQ(key.kind, Kind::kKey);
  EXPECT_EQ(key.name, "R");
  Command named = parse_command("press Play now");
  EXPECT_EQ(named.kind, Kind::kPressNamed);
  EXPECT_EQ(named.name, "Play now");
  // Quoted as in a scenario, the quotes are not part of the caption.
  Command quoted = parse_command("press \"Play now\"");
  EXPECT_EQ(quoted.kind, Kind::kPressNamed);
  EXPECT_EQ(quoted.name, "Play now");
  EXPECT_EQ(parse_command("press \"\"").kind, Kind::kError);
}

class ConsoleTest : public ScreenTest {
 protected:
  static constexpr double kFrame = 0.05;
  std::ostringstream out;

  std::string play(const std::string& commands) {
    std::istringstream in(commands);
    auto lines = stream_lines(in);
    ConsoleOptions o;
    o.frame_time = kFrame;
    o.echo = true;
    EXPECT_EQ(run_console(world, *lines, out, o), 0);
    return out.str();
  }
};

class KeyRecorder : public host::Component {
 public:
  HOST_COMPONENT(KeyRecorder)
  static void describe(host::Describer<KeyRecorder>&) {}
  std::vector<bool> down;
  void on_frame() override { down.push_back(world().input().key_down("R")); }
};

TEST_F(ConsoleTest, AKeyTapGoesDownInTheNextFrameOnly) {
  auto& rec = world.create_object("Recorder").add_component<KeyRecorder>();
  ConsoleSession session(world, out, kFrame);
  session.run(parse_command("key r"));
  session.run(parse_command("wait 0.1"));
  EXPECT_EQ(rec.down, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(world.input().key("R"));
}

class HeldKeys : public host::Component {
 public:
  HOST_COMPONENT(HeldKeys)
  static void describe(host::Describer<HeldKeys>&) {}
  std::vector<std::pair<bool, bool>> frames;  // Page Up, Page Down
  void on_frame() override {
    frames.emplace_back(world().input().key("PageUp"), world().input().key("PageDown"));
  }
};

TEST_F(ConsoleTest, RaiseAndLowerHoldPageUpAndPageDownForTheirTime) {
  auto& rec = world.create_object("Recorder").add_component<HeldKeys>();
  ConsoleSession session(world, out, kFrame);
  session.run(parse_command("raise 0.1"));
  session.run(parse_command("lower 0.15"));
  session.run(parse_command("wait 0.05"));
  using P = std::pair<bool, bool>;
  EXPECT_EQ(rec.frames, (std::vector<P>{{true, false},
                                        {true, false},
                                        {false, true},
                                        {false, true},
                                        {false, true},
                                        {false, false}}));

  // In real time the key is let go once its time has passed, or when another hold begins.
  rec.frames.clear();
  session.start(parse_command("raise 0.1"));
  session.tick();
  session.start(parse_command("lower 0.1"));
  session.tick();
  session.tick();
  session.tick();
  EXPECT_EQ(rec.frames,
            (std::vector<P>{{true, false}, {false, true}, {false, true}, {false, false}}));
}

TEST_F(ConsoleTest, DrivingHoldsTheAxesForItsTimeThenLetsGo) {
  auto& rec = world.create_object("Recorder").add_component<InputRecorder>();
  ConsoleSession session(world, out, kFrame);
  session.run(parse_command("wdx 0.5"));
  ASSERT_EQ(rec.frames.size(), 10u);
  for (const auto& f : rec.frames) {
    EXPECT_EQ(f.vertical, 1);
    EXPECT_EQ(f.horizontal, 1);
    EXPECT_EQ(f.jump, 1);
    EXPECT_TRUE(f.space);
  }
  session.run(parse_command("drive -0.5 0.25 0.1"));
  ASSERT_EQ(rec.frames.size(), 12u);
  EXPECT_FLOAT_EQ(rec.frames[11].vertical, -0.5f);
  EXPECT_FLOAT_EQ(rec.frames[11].horizontal, 0.25f);
  EXPECT_EQ(rec.frames[11].jump, 0);
  EXPECT_FALSE(rec.frames[11].space);

  session.run(parse_command("wait 0.1"));
  ASSERT_EQ(rec.frames.size(), 14u);
  for (std::size_t i = 12; i < 14; ++i) {
    EXPECT_EQ(rec.frames[i].vertical, 0);
    EXPECT_EQ(rec.frames[i].horizontal, 0);
    EXPECT_FALSE(rec.frames[i].space);
  }
  EXPECT_NEAR(world.time().real_time, 0.7, 1e-9);
}

TEST_F(ConsoleTest, PressesTheButtonsAsNumberedOnTheScreenShownAndStopsAtQuit) {
  std::string text = play("2\npress play now\n7\nfly\nquit\nwait 60\n");
  EXPECT_EQ(counter->hits, 2);  // Play by its number, then by its caption
  EXPECT_NE(text.find("There is no button 7 on the screen."), std::string::npos);
  EXPECT_NE(text.find("no command \"fly\" (help lists the commands)"), std::string::npos);
  EXPECT_EQ(text.find("> wait 60"), std::string::npos);
  // The first screen, then a frame for each press: nothing of the minute after quit.
  EXPECT_NEAR(world.time().real_time, 3 * kFrame, 1e-9);
}

TEST_F(ConsoleTest, ForgivesACaptionTypedAloneOrBegunAndSuggestsTheCommandMeant) {
  // "Play now" is the one caption beginning "pl"; "Play" is also a button's name.
  std::string text = play("play now\npress PL\npLaY\nok\nwiat 2\nfly\npress p\nnext 3\n");
  EXPECT_EQ(counter->hits, 4);
  EXPECT_NE(text.find("no command \"wiat\" (help lists the commands); did you mean wait?"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("no command \"fly\" (help lists the commands)\n"), std::string::npos);
  // One slip: a letter wrong, missing, extra, or two swapped; more is no likely command.
  const std::pair<const char*, const char*> slips[] = {
      {"hwlp", "help"}, {"hlp", "help"}, {"quitt", "quit"}, {"lowre", "lower"},
      {"lokk", "look"}, {"choose", ""},  {"qq", ""},        {"nxte", ""}};
  for (auto [typed, meant] : slips) {
    out.str("");
    std::string said = play(std::string(typed) + "\n");
    const std::string wanted = *meant ? "; did you mean " + std::string(meant) + "?" : "did you";
    EXPECT_EQ(said.find(wanted) != std::string::npos, *meant != 0) << said;
  }
  // One letter begins too much to press by: no button is called "p".
  EXPECT_NE(text.find("No button on the screen is called \"p\""), std::string::npos) << text;
  EXPECT_NE(text.find("next stands alone"), std::string::npos);
  // A caption that begins with a command's word is the button's: "next level" presses it.
  world.find("Caption")->get_component<host::Text>()->text = "Next level";
  const int before = counter->hits;
  play("next level\nclose it\n");
  EXPECT_EQ(counter->hits, before + 1) << out.str();
  EXPECT_EQ(parse_command("next").kind, Command::Kind::kNext);
  EXPECT_EQ(parse_command("Close").kind, Command::Kind::kCloseAd);
}

TEST_F(ConsoleTest, NextRunsUntilTheScreenShowsSomethingNewOrHalfAMinute) {
  ConsoleSession session(world, out, kFrame);
  session.show();
  // A number counting is no news: the score changes, next runs on its half minute.
  world.find("Score")->get_component<host::Text>()->text = "13";
  session.run(parse_command("next"));
  EXPECT_NEAR(world.time().real_time, 30, 1e-6);
  // A text that changes shows once it has stood still half a second.
  world.find("Message")->get_component<host::Text>()->text = "Delivered";
  session.run(parse_command("next"));
  EXPECT_NEAR(world.time().real_time, 30 + 0.5 + kFrame, 1e-6);
  EXPECT_NE(out.str().rfind("Delivered"), std::string::npos);
}

TEST_F(ConsoleTest, LongTextsAreBrokenBetweenWordsToFitEightyColumns) {
  std::string words;
  for (int i = 0; i < 30; ++i) words += "cargo" + std::to_string(i) + " ";
  world.find("Message")->get_component<host::Text>()->text = words + "end";
  std::string text = render_screen(describe_screen(world), {}, 0);
  std::istringstream lines(text);
  std::string all;
  for (std::string l; std::getline(lines, l);) {
    EXPECT_LE(l.size(), 79u) << l;
    EXPECT_NE(l.back(), ' ') << l;
    all += l + " ";
  }
  EXPECT_NE(all.find(words + "end"), std::string::npos) << text;  // every word, whole
  std::istringstream help(console_help());
  for (std::string l; std::getline(help, l);) EXPECT_LE(l.size(), 79u) << l;
}

TEST_F(ConsoleTest, AFullScreenAdIsShownTakesThePressesAndClosesOnClose) {
  auto& net = ads_sdk::simulated_network(world);
  net.behaviour(ads_sdk::Format::kRewarded).on_screen_seconds = 15;
  std::shared_ptr<ads_sdk::RewardedAd> ad;
  net.load_rewarded("video", {},
                    [&](std::shared_ptr<ads_sdk::RewardedAd> a,
                        const std::optional<ads_sdk::AdError>&) { ad = a; });
  net.wait_idle();
  ASSERT_TRUE(ad);
  std::string none = play("close\n");
  EXPECT_NE(none.find("No full-screen ad is on the screen."), std::string::npos) << none;
  ad->show([](const ads_sdk::Reward&) {});
  world.step(kFrame);
  world.step(kFrame);
  std::string text = play("2\nplay\nclose\n2\n");
  EXPECT_NE(text.find("Test ad: Rewarded video. Reward in 15 s. It covers the screen; close:"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("A test ad covers the screen: close closes it"), std::string::npos);
  EXPECT_TRUE(net.on_screen().empty());
  EXPECT_EQ(counter->hits, 1);  // only the press after the close
}

TEST_F(ConsoleTest, AButtonNumberMeansTheScreenItWasShownOn) {
  // Shown: [1] Ok, [2] Play now. Then Ok is hidden before the player types 2: 2 is still Play.
  ConsoleSession session(world, out, kFrame);
  session.show();
  world.find("Dialog")->set_active(false);
  session.run(parse_command("2"));
  EXPECT_EQ(counter->hits, 1);
  world.find("Menu")->set_active(false);
  session.run(parse_command("1"));  // the screen shown after the last press: Play alone, hidden now
  EXPECT_EQ(counter->hits, 1);
  EXPECT_NE(out.str().find("\"Play now\" cannot be pressed now."), std::string::npos);
}

TEST_F(ScreenTest, LayoutPlacesAnchoredElementsAndStacksTheRestInCardsFromTheEdges) {
  ScreenView v = describe_screen(world);
  constexpr float kW = 1280, kH = 720;
  // Ten pixels a line, 8 pixels a character.
  MeasureText measure = [](const std::string& text, float width) {
    float chars_per_line = std::max(1.0f, width / 8);
    return 10 * std::ceil(static_cast<float>(text.size()) / chars_per_line);
  };
  LayoutMetrics m;
  ScreenLayout l = layout_screen(v, kW, kH, measure, m);

  // Ok's canvas rectangle, scaled from 1920 x 1080 to the window (two thirds).
  Rect ok = l.buttons[2];
  EXPECT_FLOAT_EQ(ok.x, 1030 * 2.0f / 3);
  EXPECT_FLOAT_EQ(ok.y, 455 * 2.0f / 3);
  EXPECT_FLOAT_EQ(ok.w, 80 * 2.0f / 3);
  EXPECT_FLOAT_EQ(ok.h, 20);
  EXPECT_FLOAT_EQ(l.panels[1].x, 920 * 2.0f / 3);  // Dialog, placed, at its default size

  // Cards: no panel (Score), Menu, Dialog's laid-out message, Nested (an image: its name).
  ASSERT_EQ(l.cards.size(), 4u);
  EXPECT_EQ(l.cards[0].panel, -1);
  EXPECT_TRUE(l.cards[0].header.empty());
  EXPECT_FLOAT_EQ(l.cards[0].rect.x, m.margin);                           // the left edge
  EXPECT_FLOAT_EQ(l.cards[1].rect.x + l.cards[1].rect.w, kW - m.margin);  // then the right
  for (std::size_t i = 0; i < l.cards.size(); ++i) {
    const Rect& a = l.cards[i].rect;
    EXPECT_GE(a.x, 0);
    EXPECT_LE(a.x + a.w, kW);
    for (std::size_t j = i + 1; j < l.cards.size(); ++j) {
      EXPECT_FALSE(a.overlaps(l.cards[j].rect)) << i << " and " << j;
    }
  }
  // Every element laid out in a card lies inside its panel's card, clear of the others.
  auto card_of = [&](int panel) {
    for (const Card& c : l.cards) {
      if (c.panel == panel) return c.rect;
    }
    return Rect{};
  };
  auto inside = [](const Rect& in, const Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
  };
  std::vector<Rect> laid;
  for (std::size_t i = 0; i < v.labels.size(); ++i) {
    if (v.labels[i].text.empty()) {
      EXPECT_TRUE(l.labels[i].empty());
      continue;
    }
    EXPECT_TRUE(inside(l.labels[i], card_of(v.labels[i].panel))) << v.labels[i].name;
    laid.push_back(l.labels[i]);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(inside(l.buttons[i], card_of(v.buttons[i].panel))) << v.buttons[i].name;
    EXPECT_GE(l.buttons[i].h, m.button_height);
    laid.push_back(l.buttons[i]);
  }
  for (std::size_t i = 0; i < laid.size(); ++i) {
    for (std::size_t j = i + 1; j < laid.size(); ++j) EXPECT_FALSE(laid[i].overlaps(laid[j]));
  }
  // A long text wraps to the card's width and makes its card taller.
  world.find("Message")->get_component<host::Text>()->text = std::string(400, 'x');
  ScreenLayout tall = layout_screen(describe_screen(world), kW, kH, measure, m);
  EXPECT_GT(tall.labels[2].h, 3 * l.labels[2].h);
  EXPECT_FLOAT_EQ(tall.labels[2].w, l.labels[2].w);
}

TEST_F(ScreenTest, LayoutOffTheRoadCentresTheCardsWithWhatIsInThem) {
  world.find("Dialog")->set_active(false);
  world.find("Score")->set_active(false);
  ScreenView v = describe_screen(world);
  MeasureText measure = [](const std::string&, float) { return 10.0f; };
  LayoutMetrics m;
  m.edges_first = false;
  ScreenLayout l = layout_screen(v, 1280, 720, measure, m);
  ASSERT_EQ(l.cards.size(), 1u);  // Menu
  const Rect& card = l.cards[0].rect;
  EXPECT_FLOAT_EQ(card.x + card.w / 2, 640);
  EXPECT_FLOAT_EQ(card.y + card.h / 2, 360);
  EXPECT_GT(l.cards[0].header.y, card.y);
  for (const Rect& b : {l.labels[0], l.buttons[0], l.buttons[1]}) {
    EXPECT_TRUE(b.x > card.x && b.y > l.cards[0].header.y && b.x + b.w < card.x + card.w &&
                b.y + b.h < card.y + card.h);
  }
}

// The view from above: the player's vehicle (the kit camera's target) faces +x here.
class WorldViewTest : public ::testing::Test {
 protected:
  host::World world;
  GameObject* car = nullptr;

  void SetUp() override {
    car = &world.create_object("Car");
    car->set_position({5, 0, 5});
    car->set_euler({0, 90, 0});
    car->add_component<physics::RigidBody>();
    car->add_component<physics::BoxCollider>().size = {2, 1, 4};
    world.create_object("Camera").add_component<vehicle_kit::VehicleCamera>().target = car;

    GameObject& crate = world.create_object("Crate");
    crate.add_component<physics::RigidBody>();
    crate.add_component<physics::BoxCollider>().size = {1, 3, 1};
    GameObject& ground = world.create_object("Ground");
    ground.set_position({0, -0.5f, 0});
    ground.add_component<physics::BoxCollider>().size = {100, 1, 100};
  }

  GameObject& trigger(const std::string& name, Vec3 at) {
    GameObject& o = world.create_object(name);
    o.set_position(at);
    o.add_component<physics::BoxCollider>().is_trigger = true;
    return o;
  }
};

TEST_F(WorldViewTest, AheadIsUpTheScreenAndTheVehiclesRightIsRight) {
  PlayerView p = describe_player(world);
  ASSERT_TRUE(p.present);
  EXPECT_EQ(p.name, "Car");
  EXPECT_NEAR(p.heading, 90, 1e-3);
  TopDown view = TopDown::following(p, 10, 640, 400);
  auto [cx, cy] = view.to_screen(car->position());
  EXPECT_FLOAT_EQ(cx, 640);
  EXPECT_FLOAT_EQ(cy, 400);
  auto [ax, ay] = view.to_screen(car->position() + car->forward() * 10);
  EXPECT_NEAR(ax, 640, 1e-3);
  EXPECT_NEAR(ay, 300, 1e-3);
  auto [rx, ry] = view.to_screen(car->position() + car->right() * 10);
  EXPECT_NEAR(rx, 740, 1e-3);
  EXPECT_NEAR(ry, 400, 1e-3);
}

TEST_F(WorldViewTest, TriggersAreToldNearestFirstInTheVehiclesTerms) {
  trigger("Far", car->position() + car->forward() * 50);
  trigger("Marker", car->position() + car->forward() * 6 - car->right() * 8);
  trigger("Behind", car->position() - car->forward() * 20);
  trigger("Gone", car->position() + car->forward() * 2).set_active(false);
  PlayerView p = describe_player(world, 2);
  ASSERT_EQ(p.triggers.size(), 2u);
  EXPECT_EQ(p.triggers[0].name, "Marker");
  EXPECT_NEAR(p.triggers[0].distance, 10, 1e-3);
  EXPECT_NEAR(p.triggers[0].ahead, 6, 1e-3);
  EXPECT_NEAR(p.triggers[0].right, -8, 1e-3);
  EXPECT_EQ(p.triggers[1].name, "Behind");
  EXPECT_NEAR(p.triggers[1].ahead, -20, 1e-3);
}

TEST_F(WorldViewTest, TheShownArrowsTargetIsToldFirstOnTheScreen) {
  GameObject& spot = trigger("Spot", car->position() + car->forward() * 30 + car->right() * 4);
  spot.set_tag("ParkPoint");
  trigger("Coin", car->position() + car->forward() * 3).set_tag("coin");
  world.create_object("Arrow").add_component<LookatTarget>().Target = &spot;
  world.create_object("Hidden Arrow").add_component<LookatTarget>().Target = &spot;
  world.find("Hidden Arrow")->set_active(false);
  world.create_object("Aimless").add_component<LookatTarget>();  // no target: no line
  PlayerView p = describe_player(world);
  ASSERT_EQ(p.arrows.size(), 1u);
  EXPECT_EQ(p.arrows[0].name, "Spot");
  EXPECT_NEAR(p.arrows[0].ahead, 30, 1e-3);
  EXPECT_NEAR(p.arrows[0].right, 4, 1e-3);
  std::string text = render_screen({}, p, 0);
  const std::size_t arrow = text.find("  Arrow to Parking spot: 30 m (30 m ahead, 4 m right)\n");
  EXPECT_NE(arrow, std::string::npos) << text;
  EXPECT_LT(arrow, text.find("  Coin: 3 m")) << text;
}

TEST_F(WorldViewTest, BoxesKnowWhatTheyAreAndComeGroundUpWithTriggersLast) {
  trigger("Marker", {0, 1, 20});
  std::vector<WorldBox> boxes = collect_boxes(world);
  ASSERT_EQ(boxes.size(), 4u);
  using Kind = WorldBox::Kind;
  EXPECT_EQ(boxes[0].name, "Ground");
  EXPECT_EQ(boxes[0].kind, Kind::kScenery);
  EXPECT_EQ(boxes[1].name, "Car");
  EXPECT_EQ(boxes[1].kind, Kind::kPlayer);
  EXPECT_EQ(boxes[2].name, "Crate");
  EXPECT_EQ(boxes[2].kind, Kind::kBody);
  EXPECT_EQ(boxes[3].kind, Kind::kTrigger);
  // The car's box, 2 wide and 4 long, turned with it: its length lies along x.
  const WorldBox& c = boxes[1];
  EXPECT_FLOAT_EQ(c.half_width, 1);
  EXPECT_FLOAT_EQ(c.half_length, 2);
  for (Vec3 corner : c.corners()) {
    EXPECT_NEAR(std::abs(corner.x - 5), 2, 1e-4);
    EXPECT_NEAR(std::abs(corner.z - 5), 1, 1e-4);
  }
}

// A screenshot asked for where no window can open says what is missing and fails, before
// anything plays.
TEST(Play, AScreenshotWithoutADisplaySaysSoAndFails) {
  host::World world;
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  PlayOptions options;
  options.screenshot = "never-written.png";
  ::testing::internal::CaptureStderr();
  const int code = play(world, options);
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (display) ::setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("--screenshot needs a display"), std::string::npos) << err;
  EXPECT_EQ(world.time().frame, 0);
}

// The network's ads over the 1280x720 picture, its 915 density-independent pixels across: a
// banner at its anchor and its own size, scaled; a full-screen ad over everything, taking the
// pointer, with a close control that names the ad.
TEST(AdOverlay, BannersSitAtTheirAnchorsAndAFullScreenAdCoversTheWholePicture) {
  ads_sdk::OnScreenAd small;
  small.format = ads_sdk::Format::kBanner;
  small.position = ads_sdk::AdPosition::kTop;
  small.size = ads_sdk::AdSize::banner();
  ads_sdk::OnScreenAd medium = small;
  medium.format = ads_sdk::Format::kMediumBanner;
  medium.position = ads_sdk::AdPosition::kBottomLeft;
  medium.size = ads_sdk::AdSize::medium_rectangle();
  ads_sdk::OnScreenAd video;
  video.id = 7;
  video.format = ads_sdk::Format::kRewarded;
  video.seconds_total = 15;
  video.seconds_left = 10.2;
  video.reward = {"coins", 10};

  const float k = 1280.0f / 915.0f;
  AdOverlay banners = layout_ads({small, medium}, 1280, 720, 915);
  ASSERT_EQ(banners.cards.size(), 2u);
  EXPECT_FALSE(banners.takes_pointer());
  const Rect& top = banners.cards[0].rect;
  EXPECT_NEAR(top.w, 320 * k, 0.01);
  EXPECT_NEAR(top.h, 50 * k, 0.01);
  EXPECT_NEAR(top.x, (1280 - top.w) / 2, 0.01);
  EXPECT_EQ(top.y, 0);
  const Rect& corner = banners.cards[1].rect;
  EXPECT_EQ(corner.x, 0);
  EXPECT_NEAR(corner.y + corner.h, 720, 0.01);
  EXPECT_NEAR(corner.h, 250 * k, 0.01);
  EXPECT_EQ(banners.cards[1].badge, "Test ad");
  EXPECT_EQ(banners.close_at(top.x + 5, top.y + 5), 0u);

  // Listed before the banners, the video is still drawn over them.
  AdOverlay over = layout_ads({video, small}, 1280, 720, 915);
  ASSERT_EQ(over.cards.size(), 2u);
  EXPECT_FALSE(over.cards[0].full_screen);
  const AdCard& card = over.cards[1];
  EXPECT_TRUE(card.full_screen);
  EXPECT_TRUE(over.takes_pointer());
  EXPECT_EQ(card.rect.w, 1280);
  EXPECT_EQ(card.rect.h, 720);
  EXPECT_EQ(card.title, "Rewarded video");
  ASSERT_FALSE(card.lines.empty());
  EXPECT_EQ(card.lines[0], "Reward in 11 s");
  EXPECT_NEAR(card.played, 4.8 / 15, 1e-6);
  EXPECT_EQ(over.close_at(card.close.x + 2, card.close.y + 2), 7u);
  EXPECT_EQ(over.close_at(640, 360), 0u) << "only the close control closes it";
}

}  // namespace

// Under a full-screen ad with a time on screen the window and the terminal hold the game still,
// as a phone does: no frame of the world runs while the ad's own time does, and what the ad
// answers (the video's reward) reaches the game in the frames after it is gone.
TEST(PlayFrame, AFullScreenAdHoldsTheGameWhileItsTimeRuns) {
  constexpr double kFrame = 1.0 / 60.0;
  host::World world;
  auto& net = ads_sdk::simulated_network(world);
  net.behaviour(ads_sdk::Format::kRewarded).on_screen_seconds = 1;
  std::shared_ptr<ads_sdk::RewardedAd> ad;
  net.load_rewarded("video", {},
                    [&](std::shared_ptr<ads_sdk::RewardedAd> a,
                        const std::optional<ads_sdk::AdError>&) { ad = std::move(a); });
  net.wait_idle();
  ASSERT_TRUE(ad);
  int earned = 0;
  ad->show([&](const ads_sdk::Reward&) { ++earned; });
  for (int i = 0; i < 10 && !app::front_end::held_by_an_ad(world); ++i) {
    app::front_end::play_frame(world, kFrame);
  }
  ASSERT_TRUE(app::front_end::held_by_an_ad(world));

  const auto frame = world.time().frame;
  for (int i = 0; i < 30; ++i) app::front_end::play_frame(world, kFrame);
  EXPECT_EQ(world.time().frame, frame) << "the game stood still under the ad";
  ASSERT_EQ(net.on_screen().size(), 1u);
  EXPECT_NEAR(net.on_screen()[0].seconds_left, 0.5, 0.02) << "the ad's own time ran";
  EXPECT_EQ(earned, 0);

  for (int i = 0; i < 40; ++i) app::front_end::play_frame(world, kFrame);
  EXPECT_FALSE(app::front_end::held_by_an_ad(world));
  EXPECT_GT(world.time().frame, frame) << "the game runs again once the ad is gone";
  EXPECT_EQ(earned, 1);
}
