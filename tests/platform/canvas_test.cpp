// The screens' layout on the reference canvas and the hit test: rectangles from anchors, pivot,
// size and anchored position; drawing order as hierarchy order; covers that stop presses.
#include <string>

#include "platform/host/canvas.h"
#include "platform/host/hit_test.h"
#include "platform/host/widgets.h"
#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using host::CanvasRect;

class Counter : public host::Component {
 public:
  HOST_COMPONENT(Counter)
  static void describe(host::Describer<Counter>& d) { d.op("Hit", &Counter::Hit); }
  int hits = 0;
  void Hit() { ++hits; }
};

class Canvas : public HostTest {
 protected:
  host::GameObject& element(const std::string& name, host::GameObject* parent, host::Vec3 size,
                            host::Vec3 pos = {}, host::Vec3 amin = {0.5f, 0.5f, 0},
                            host::Vec3 amax = {0.5f, 0.5f, 0}, host::Vec3 pivot = {0.5f, 0.5f, 0}) {
    host::GameObject& o = world.create_object(name);
    if (parent) o.set_parent(parent, false);
    auto& rt = o.add_component<host::RectTransform>();
    rt.size = size;
    rt.anchored_position = pos;
    rt.anchor_min = amin;
    rt.anchor_max = amax;
    rt.pivot = pivot;
    return o;
  }

  host::Button& button(const std::string& name, host::GameObject* parent, host::Vec3 size,
                       host::Vec3 pos = {}) {
    host::GameObject& o = element(name, parent, size, pos);
    auto& b = o.add_component<host::Button>();
    b.on_press.push_back({&counter.game_object(), "Counter", "Hit", {}});
    return b;
  }

  Counter& counter = world.create_object("Manager").add_component<Counter>();
};

TEST_F(Canvas, RectanglesFollowAnchorsPivotSizeAndAnchoredPosition) {
  struct Case {
    const char* what;
    host::Vec3 size, pos, amin, amax, pivot;
    CanvasRect want;
  };
  const Case cases[] = {
      {"centred",
       {200, 100, 0},
       {},
       {.5f, .5f, 0},
       {.5f, .5f, 0},
       {.5f, .5f, 0},
       {860, 490, 200, 100}},
      {"moved right and up (y up)",
       {200, 100, 0},
       {100, 50, 0},
       {.5f, .5f, 0},
       {.5f, .5f, 0},
       {.5f, .5f, 0},
       {960, 440, 200, 100}},
      {"top-right corner, pivot there",
       {300, 80, 0},
       {-40, -30, 0},
       {1, 1, 0},
       {1, 1, 0},
       {1, 1, 0},
       {1580, 30, 300, 80}},
      {"bottom-left corner",
       {300, 80, 0},
       {40, 30, 0},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0, 0},
       {40, 970, 300, 80}},
      {"stretched over the whole canvas",
       {0, 0, 0},
       {},
       {0, 0, 0},
       {1, 1, 0},
       {.5f, .5f, 0},
       {0, 0, 1920, 1080}},
      {"stretched with a margin of 20",
       {-40, -40, 0},
       {},
       {0, 0, 0},
       {1, 1, 0},
       {.5f, .5f, 0},
       {20, 20, 1880, 1040}},
      {"a bar along the top",
       {0, 120, 0},
       {},
       {0, 1, 0},
       {1, 1, 0},
       {.5f, 1, 0},
       {0, 0, 1920, 120}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host::GameObject& o = element(k.what, nullptr, k.size, k.pos, k.amin, k.amax, k.pivot);
    EXPECT_EQ(host::canvas_rect(o), k.want);
  }
}

TEST_F(Canvas, ChildrenLayOutInTheirParentAndObjectsWithoutALayoutPassItsRectangleOn) {
  host::GameObject& panel = element("Panel", nullptr, {800, 600, 0}, {100, 0, 0});
  host::GameObject& group = world.create_object("Group");  // no RectTransform
  group.set_parent(&panel, false);
  host::GameObject& corner =
      element("Corner", &group, {100, 50, 0}, {}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0});
  EXPECT_FALSE(host::canvas_rect(group));
  EXPECT_EQ(host::layout_rect(group), (CanvasRect{660, 240, 800, 600}));
  EXPECT_EQ(host::canvas_rect(corner), (CanvasRect{660, 240, 100, 50}));
}

TEST_F(Canvas, AScrollViewKeepsItsContentInView) {
  host::GameObject& view = element("View", nullptr, {1000, 400, 0});
  auto& scroll = view.add_component<host::ScrollRect>();
  host::GameObject& narrow = element("Content", &view, {800, 300, 0}, {700, 0, 0});
  scroll.content.reset(&narrow);
  // 460..1460 is the view: a narrower content slides only within it.
  EXPECT_EQ(host::canvas_rect(narrow)->x, 660);
  narrow.get_component<host::RectTransform>()->anchored_position = {-900, 0, 0};
  EXPECT_EQ(host::canvas_rect(narrow)->x, 460);
  // A wider one never leaves a gap at either end; its anchored position stays the game's.
  auto* rt = narrow.get_component<host::RectTransform>();
  rt->size = {3000, 300, 0};
  rt->anchored_position = {5000, 0, 0};
  EXPECT_EQ(host::canvas_rect(narrow)->x, 460);
  rt->anchored_position = {-5000, 0, 0};
  EXPECT_EQ(host::canvas_rect(narrow)->x, 1460 - 3000);
  EXPECT_EQ(rt->anchored_position.x, -5000);
}

TEST_F(Canvas, APressReachesOnlyTheTopMostTargetInHierarchyOrder) {
  host::GameObject& screen = element("Screen", nullptr, {1920, 1080, 0});
  host::Button& play = button("Play", &screen, {400, 200, 0});
  // A caption is no target; a decorative image marked so lets presses through.
  host::GameObject& caption = element("Caption", &play.game_object(), {400, 200, 0});
  caption.add_component<host::Text>().text = "Play";
  host::GameObject& glow = element("Glow", &play.game_object(), {420, 220, 0});
  glow.add_component<host::Image>().pointer_target = false;

  EXPECT_EQ(host::target_at(world, 960, 540), &play.game_object());
  EXPECT_TRUE(host::press_at(world, 960, 540));
  EXPECT_TRUE(host::press_as_player(play).pressed());
  EXPECT_EQ(counter.hits, 2);

  // A lock cover, a child of the button, lies above it and stops the press.
  host::GameObject& lock = element("Lock", &play.game_object(), {400, 200, 0});
  lock.add_component<host::Image>();
  EXPECT_EQ(host::target_at(world, 960, 540), &lock);
  EXPECT_FALSE(host::press_at(world, 960, 540));
  host::PressResult covered = host::press_as_player(play);
  EXPECT_EQ(covered.kind, host::PressResult::Kind::kCovered);
  EXPECT_EQ(covered.cover, "Screen/Play/Lock");
  EXPECT_EQ(counter.hits, 2);

  // Hidden, the cover stops nothing; a later sibling covering half still leaves a point free.
  lock.set_active(false);
  host::GameObject& half = element("Half", &screen, {200, 200, 0}, {-100, 0, 0});
  half.add_component<host::Image>();
  EXPECT_EQ(host::target_at(world, 900, 540), &half);
  EXPECT_TRUE(host::press_as_player(play).pressed());
  EXPECT_EQ(counter.hits, 3);

  // A text marked as a pointer target stops it too; an earlier sibling lies under the button.
  host::GameObject& sign = element("Sign", &screen, {1920, 1080, 0});
  sign.add_component<host::Text>().pointer_target = true;
  EXPECT_EQ(host::press_as_player(play).kind, host::PressResult::Kind::kCovered);
  sign.set_active(false);
  half.set_active(false);
  host::GameObject& backdrop = element("Backdrop", nullptr, {1920, 1080, 0});
  backdrop.add_component<host::Image>();
  // A later root lies above every earlier one.
  EXPECT_EQ(host::press_as_player(play).cover, "Backdrop");
}

TEST_F(Canvas, AButtonOffTheCanvasOrRefusingIsNotPressed) {
  host::Button& away = button("Away", nullptr, {100, 100, 0}, {2000, 0, 0});
  EXPECT_EQ(host::press_as_player(away).kind, host::PressResult::Kind::kOffScreen);
  host::Button& off = button("Off", nullptr, {100, 100, 0});
  off.interactable = false;
  EXPECT_EQ(host::press_as_player(off).kind, host::PressResult::Kind::kRefused);
  EXPECT_FALSE(host::press_at(world, 960, 540));
  // Without a rectangle there is nothing to aim at or to cover it: the press goes through.
  auto& bare = world.create_object("Bare").add_component<host::Button>();
  bare.on_press.push_back({&counter.game_object(), "Counter", "Hit", {}});
  EXPECT_TRUE(host::press_as_player(bare).pressed());
  EXPECT_EQ(counter.hits, 1);
}

}  // namespace
}  // namespace host_test
