// A gamepad as the player's controls: a controller's state to the host's driving axes, and the
// d-pad, A and B on the screen's buttons, without a device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/front_end/gamepad.h"
#include "app/front_end/screen_view.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace {

using namespace app::front_end;

struct Axes {
  float vertical, horizontal, jump;
  bool space;
};

Axes drive(const DriveInput& keys, const PadState& pad) {
  host::Input input;
  apply_drive(input, merge_drive(keys, pad_drive(pad)));
  return {input.axis("Vertical"), input.axis("Horizontal"), input.axis("Jump"), input.key("Space")};
}

TEST(GamepadDriving, StickTriggersAndXBecomeTheDrivingAxes) {
  struct Case {
    const char* what;
    DriveInput keys;
    PadState pad;
    Axes want;
  };
  const DriveInput none;
  const std::vector<Case> cases = {
      {"a pad at rest", none, {}, {0, 0, 0, false}},
      {"a stick resting a little off its middle", none, {.left_x = 0.12f}, {0, 0, 0, false}},
      {"the stick fully left", none, {.left_x = -1}, {0, -1, 0, false}},
      {"past the dead zone the travel is spread", none, {.left_x = 0.575f}, {0, 0.5f, 0, false}},
      {"beyond its range is full", none, {.left_x = 1.7f}, {0, 1, 0, false}},
      {"the right trigger is throttle", none, {.right_trigger = 1}, {1, 0, 0, false}},
      {"the left trigger brakes", none, {.left_trigger = 1}, {-1, 0, 0, false}},
      {"both triggers cancel out", none, {.left_trigger = 1, .right_trigger = 1}, {0, 0, 0, false}},
      {"X is the handbrake", none, {.x = true}, {0, 0, 1, true}},
      {"the keys pushed further win", {1, 0, false}, {.left_trigger = 0.3f}, {1, 0, 0, false}},
      {"the pad pushed further wins",
       {0, 0.2f, false},
       {.left_x = -1, .right_trigger = 0.5f},
       {(0.5f - kTriggerDeadZone) / (1 - kTriggerDeadZone), -1, 0, false}},
      {"the space key holds the handbrake with a pad",
       {0, 0, true},
       {.left_x = 1},
       {0, 1, 1, true}},
  };
  for (const Case& c : cases) {
    Axes got = drive(c.keys, c.pad);
    EXPECT_NEAR(got.vertical, c.want.vertical, 1e-5) << c.what;
    EXPECT_NEAR(got.horizontal, c.want.horizontal, 1e-5) << c.what;
    EXPECT_EQ(got.jump, c.want.jump) << c.what;
    EXPECT_EQ(got.space, c.want.space) << c.what;
  }
}

// A pad pulled out while it drives reads as one at rest: the car is let go, not driven on.
TEST(GamepadDriving, APadPulledOutLetsTheCarGo) {
  host::Input input;
  apply_drive(input, merge_drive({}, pad_drive({.left_x = 1, .right_trigger = 1, .x = true})));
  apply_drive(input, merge_drive({}, pad_drive({})));
  EXPECT_EQ(input.axis("Vertical"), 0);
  EXPECT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(input.axis("Jump"), 0);
  EXPECT_FALSE(input.key("Space"));
}

class Presses : public host::Component {
 public:
  HOST_COMPONENT(Presses)
  static void describe(host::Describer<Presses>& d) {
    d.op("Play", &Presses::Play);
    d.op("Shop", &Presses::Shop);
    d.op("Back", &Presses::Back);
  }
  void Play() { pressed.push_back("Play"); }
  void Shop() { pressed.push_back("Shop"); }
  void Back() { pressed.push_back("Back"); }
  std::vector<std::string> pressed;
};

// Canvas / Menu with Play, Locked (not interactable), Shop and Back.
class GamepadScreen : public ::testing::Test {
 protected:
  host::World world;
  Presses* presses = nullptr;
  PadFocus focus;
  PadState before;

  void SetUp() override {
    host::GameObject& canvas = world.create_object("Canvas");
    presses = &world.create_object("Manager").add_component<Presses>();
    host::GameObject& menu = world.create_object("Menu", &canvas);
    button(menu, "Play");
    button(menu, "Locked").get_component<host::Button>()->interactable = false;
    button(menu, "Shop");
    button(menu, "Back");
  }
  host::GameObject& button(host::GameObject& parent, const std::string& name) {
    host::GameObject& o = world.create_object(name, &parent);
    o.add_component<host::Button>().on_press.push_back(
        {&presses->game_object(), "Presses", name == "Locked" ? "Play" : name, {}});
    return o;
  }
  // The pad moves to `now` while the screen shows what it shows now.
  void pad(const PadState& now) {
    focus.update(before, now, describe_screen(world));
    before = now;
  }
  void tap(bool PadState::*button) {
    PadState down;
    down.*button = true;
    pad(down);
    pad({});
  }
  std::string focused() {
    const ScreenView view = describe_screen(world);
    const ButtonView* b = focus.focused(view);
    return b ? b->name : "";
  }
};

TEST_F(GamepadScreen, TheDpadMovesThroughThePressableButtonsAndWraps) {
  EXPECT_EQ(focused(), "");
  using Names = std::vector<std::string>;
  Names seen;
  for (int i = 0; i < 4; ++i) {
    tap(&PadState::down);
    seen.push_back(focused());
  }
  // The locked button is skipped, as the number keys skip it.
  EXPECT_EQ(seen, (Names{"Play", "Shop", "Back", "Play"}));
  tap(&PadState::up);
  EXPECT_EQ(focused(), "Back");
  tap(&PadState::left);
  EXPECT_EQ(focused(), "Shop");
  tap(&PadState::right);
  EXPECT_EQ(focused(), "Back");
  // Held, the d-pad moves once: only a press moves it again.
  pad({.up = true});
  pad({.up = true});
  EXPECT_EQ(focused(), "Shop");
  EXPECT_TRUE(presses->pressed.empty());
}

TEST_F(GamepadScreen, APressesTheFocusedButtonAndBTheBackButton) {
  tap(&PadState::a);  // the first press shows where the focus is
  EXPECT_EQ(focused(), "Play");
  EXPECT_TRUE(presses->pressed.empty());
  tap(&PadState::down);
  tap(&PadState::a);
  pad({.a = true});  // held: one press
  pad({.a = true});
  pad({});
  tap(&PadState::b);
  EXPECT_EQ(presses->pressed, (std::vector<std::string>{"Shop", "Shop", "Back"}));

  // The focus stays on its button while the screen changes around it, and leaves a hidden one.
  world.find("Play")->set_active(false);
  EXPECT_EQ(focused(), "Shop");
  world.find("Shop")->set_active(false);
  EXPECT_EQ(focused(), "");
  // A screen without a back button: B does nothing.
  world.find("Back")->set_active(false);
  tap(&PadState::b);
  EXPECT_EQ(presses->pressed.size(), 3u);
}

}  // namespace
