// Widgets, audio sources and animators as state: clamped values, buttons that run their bindings
// only when they can be pressed, sources that play, stop and end with their clip.
#include <string>
#include <vector>

#include "platform/host/animator.h"
#include "platform/host/audio.h"
#include "platform/host/material.h"
#include "platform/host/widgets.h"
#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;

// Sets up widgets, audio sources, animators and materials in the fixture's world, changes them and
// reads their state back. Menu is the target for button presses: a button's bindings name its
// object, class and operation, press() runs them, and each operation writes a journal entry for
// the test to compare. Audio is also checked against stepped frames, since a clip ends with time.
// The material tests go through the codec and field layer, where a refused value must leave the
// old one in place.
class Menu : public host::Component {
 public:
  HOST_COMPONENT(Menu)
  static void describe(host::Describer<Menu>& d) {
    // The names given here are the ones bindings use, so renaming one means changing the strings
    // in make_button() too.
    d.op("Open", &Menu::Open);
    d.op("Pick", &Menu::Pick);
  }
  void Open() { note(*this, "Open"); }
  void Pick(int index, const std::string& label) {
    note(*this, "Pick " + std::to_string(index) + " " + label);
  }
};

class Widgets : public HostTest {
 protected:
  host::Button& make_button(Menu& target) {
    auto& b = world.create_object("Button").add_component<host::Button>();
    // A binding is the target object, the component class, the operation and its arguments. The
    // arguments must fit the method: none for Open, an int and a string for Pick.
    b.on_press.push_back({&target.game_object(), "Menu", "Open", {}});
    b.on_press.push_back({&target.game_object(), "Menu", "Pick", {2, "Level 3"}});
    return b;
  }
};

TEST_F(Widgets, SliderValueAndImageFillAreClampedToZeroToOne) {
  auto& slider = world.create_object("Slider").add_component<host::Slider>();
  auto& image = world.create_object("Image").add_component<host::Image>();
  struct Case {
    float in, out;
  };
  // Values outside the range go to the nearer end, 1.5 to 1 and -0.2 to 0, while the ends
  // themselves pass unchanged.
  for (Case k : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-0.2f, 0}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(k.in);
    slider.set_value(k.in);
    image.set_fill_amount(k.in);
    EXPECT_FLOAT_EQ(slider.value(), k.out);
    EXPECT_FLOAT_EQ(image.fill_amount(), k.out);
  }
}

TEST_F(Widgets, ImageMaterialFloatsByNameDefaultToZero) {
  auto& image = world.create_object("Image").add_component<host::Image>();
  // A name that was not set before reads as 0 rather than failing.
  EXPECT_FLOAT_EQ(image.material_float("_Progress"), 0);
  image.set_material_float("_Progress", 0.75f);
  EXPECT_FLOAT_EQ(image.material_float("_Progress"), 0.75f);
}

TEST_F(Widgets, PressRunsEachBindingInOrderWithItsArguments) {
  Menu& menu = world.create_object("Menu").add_component<Menu>();
  host::Button& b = make_button(menu);
  EXPECT_TRUE(b.press());
  EXPECT_EQ(journal(), (Events{"Menu.Open", "Menu.Pick 2 Level 3"}));
  EXPECT_TRUE(errors().empty());
}

TEST_F(Widgets, ButtonThatCannotBePressedDoesNothing) {
  struct Case {
    const char* why;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*make_unpressable)(host::Button&);
  };
  const Case cases[] = {
      {"not interactable", [](host::Button& b) { b.interactable = false; }},
      {"hidden", [](host::Button& b) { b.game_object().set_active(false); }},
      {"parent hidden",
       [](host::Button& b) {
         // The button itself stays active and enabled here; only its new parent is hidden, and
         // that alone must block the press.
         host::GameObject& panel = b.world().create_inactive("Panel");
         b.game_object().set_parent(&panel);
       }},
      {"disabled", [](host::Button& b) { b.set_enabled(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    // The cases share one world and one journal, so entries from an earlier case must not count
    // against this one.
    journal().clear();
    Menu& menu = world.create_object("Menu").add_component<Menu>();
    host::Button& b = make_button(menu);
    k.make_unpressable(b);
    EXPECT_FALSE(b.press());
    EXPECT_EQ(journal(), Events{});
  }
  // A refused press is an ordinary outcome: it returns false and logs nothing.
  EXPECT_TRUE(errors().empty());
}

TEST_F(Widgets, AudioSourcePlaysStopsAndEndsWithItsClipInRealTime) {
  auto& src = world.create_object("Speaker").add_component<host::AudioSource>();
  src.clip = "engine";
  src.play();
  EXPECT_TRUE(src.is_playing());
  src.stop();
  EXPECT_FALSE(src.is_playing());
  // played() is a record of clips started, so stopping does not take the entry away.
  EXPECT_EQ(src.played(), (std::vector<std::string>{"engine"}));

  // A clip of 0.5 s ends after two quarter-second frames, in real time even when paused.
  src.clip_length = 0.5f;
  world.set_time_scale(0);
  frames(1);
  src.play();
  frames(1);
  EXPECT_TRUE(src.is_playing());
  frames(1);
  EXPECT_FALSE(src.is_playing());

  src.loop = true;
  src.play();
  // Eight frames are 2 s, four times the clip's length, so without loop it would have ended long
  // before.
  frames(8);
  EXPECT_TRUE(src.is_playing());
}

TEST_F(Widgets, AudioSourceOnAHiddenObjectIsSilentAndHidingStopsIt) {
  auto& src = world.create_object("Speaker").add_component<host::AudioSource>();
  src.clip = "horn";
  src.play();
  src.game_object().set_active(false);
  EXPECT_FALSE(src.is_playing());
  src.play();
  EXPECT_FALSE(src.is_playing());
  // Only the first play() is on record: one made while the object is hidden is dropped, not kept
  // for later.
  EXPECT_EQ(src.played().size(), 1u);
}

TEST_F(Widgets, AudioSourceSetToPlayOnAwakePlaysWhenShown) {
  // Created hidden so that the clip and the flag are set before the object is first shown.
  // set_active() then starts the clip without a call to play().
  host::GameObject& o = world.create_inactive("Speaker");
  auto& src = o.add_component<host::AudioSource>();
  src.clip = "music";
  src.play_on_awake = true;
  EXPECT_FALSE(src.is_playing());
  o.set_active(true);
  EXPECT_TRUE(src.is_playing());
}

TEST_F(Widgets, ListenerVolumeAndAnimatorStateAreKept) {
  world.set_listener_volume(0);
  EXPECT_FLOAT_EQ(world.listener_volume(), 0);
  auto& anim = world.create_object("Door").add_component<host::Animator>();
  anim.play("Open");
  anim.play("Close");
  // state holds only the latest name, while played() keeps both in order.
  EXPECT_EQ(anim.state, "Close");
  EXPECT_EQ(anim.played(), (std::vector<std::string>{"Open", "Close"}));
}

TEST_F(Widgets, MaterialColoursAreThreeOrFourChannelsFromZeroToOne) {
  using L = host::Value::List;
  struct Case {
    host::Value in;
    bool ok;
    // Compared only when ok is true; refused inputs are checked against the colour held before.
    host::Colour out;
  };
  // Three channels, as a list or a Vec3, get an alpha of 1, and four are taken as they stand. Two
  // or five channels, a number outside 0 to 1, a string among the channels and a bare string are
  // refused.
  const Case cases[] = {
      {L{0, 0, 0}, true, {0, 0, 0, 1}},
      {host::Vec3{0.5f, 0.25f, 1}, true, {0.5f, 0.25f, 1, 1}},
      {L{1, 0.5, 0, 0.5}, true, {1, 0.5f, 0, 0.5f}},
      {L{1, 0.5}, false, {}},
      {L{0, 0, 0, 1, 1}, false, {}},
      {L{0, 2, 0}, false, {}},
      {L{0, -0.1, 0}, false, {}},
      {L{0, "red", 0}, false, {}},
      {host::Value("black"), false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in.to_string());
    // Differs from each accepted colour, so a write shows. With {0, "red", 0} the first channel is
    // valid, and storing it before the second is refused would turn 0.1 into 0.
    const host::Colour before{0.1f, 0.1f, 0.1f, 0.1f};
    host::Colour c = before;
    auto error = host::Codec<host::Colour>::from(c, k.in);
    EXPECT_EQ(!error, k.ok) << error.value_or("");
    EXPECT_EQ(c, k.ok ? k.out : before);  // a bad value changes nothing
  }
}

TEST_F(Widgets, ARendererDrawsWithItsFirstMaterialAndTheListCanBeReplaced) {
  auto& body = world.create_object("Paint").add_component<host::Material>();
  body.colour = {1, 0, 0, 1};
  auto& black = world.create_object("Black").add_component<host::Material>();
  black.colour = {0, 0, 0, 1};
  host::GameObject& boat = world.create_object("Boat");
  auto& r = boat.add_component<host::Renderer>();
  EXPECT_EQ(r.material(), nullptr);
  r.materials.push_back(&body);
  EXPECT_EQ(r.material(), &body);
  const host::FieldInfo* f = r.class_info().field("materials");
  ASSERT_NE(f, nullptr);
  // Sets the field by name from a list of objects, and the Material on each is what gets stored.
  // The body material was first before, so seeing black first shows that the list was replaced,
  // not added to.
  EXPECT_FALSE(f->set(r, host::Value::List{&black.game_object()}));
  EXPECT_EQ(r.material(), &black);
  // set() reports an error here, and the check below shows that the earlier list survives a failed
  // set.
  EXPECT_TRUE(f->set(r, host::Value::List{&boat}));  // an object without a Material
  EXPECT_EQ(r.material(), &black);
}

}  // namespace
}  // namespace host_test
