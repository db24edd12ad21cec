// Lifecycle of components: created, shown, start, frame steps, hidden, destroyed; and removal of
// objects at the end of the frame.
#include <string>
#include <vector>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;

// Makes an object with a probe inside its frame step, then removes it in the same step.
class Spawner : public host::Component {
 public:
  HOST_COMPONENT(Spawner)
  static void describe(host::Describer<Spawner>&) {}
  // Limits the work to the first frame step, so the later frames of the test can show that nothing
  // more happens to Temp.
  bool done = false;
  void on_frame() override {
    if (done) return;
    done = true;
    host::GameObject& temp = world().create_object("Temp");
    // Temp records frame steps, so one that slipped through before the removal would show in the
    // journal.
    temp.add_component<Probe>().frames = true;
    world().create_object("TempChild", &temp).add_component<Probe>();
    // Only Temp is named, but TempChild goes with it. Both stay in place until the end of the
    // frame, so their hidden and destroyed entries come after this call.
    world().destroy(temp);
  }
};

class Lifecycle : public HostTest {
 protected:
  // "Level": A (with child A/B), C, and Hidden, which starts hidden.
  void register_level() {
    // A comes first and holds B, so the expected order of entries, A, B, C, is both the order of
    // creation and a depth-first walk of the scene.
    world.register_scene("Level", [](host::World& w) {
      host::GameObject& a = w.create_object("A");
      a.add_component<Probe>().frames = true;
      w.create_object("B", &a).add_component<Probe>().frames = true;
      w.create_object("C").add_component<Probe>().frames = true;
      w.create_inactive("Hidden").add_component<Probe>().frames = true;
    });
  }
};

// The first frame after load_scene yields only created and shown entries. Starts follow in the
// second frame, all three ahead of the first frame step.
TEST_F(Lifecycle, SceneLoadCreatesEveryActiveObjectBeforeAnyStartAndStartsBeforeFrameSteps) {
  register_level();
  world.load_scene("Level");
  frames(1);
  EXPECT_EQ(journal(),
            (Events{"A.created", "A.shown", "B.created", "B.shown", "C.created", "C.shown"}));
  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), (Events{"A.start", "B.start", "C.start", "A.frame", "B.frame", "C.frame"}));
}

TEST_F(Lifecycle, ObjectThatStartsHiddenIsCreatedWhenFirstShownAndStartsBeforeItsFirstFrame) {
  register_level();
  world.load_scene("Level");
  frames(3);
  EXPECT_TRUE(entries_with("Hidden").empty());

  journal().clear();
  // Uses find_path because find passes over hidden objects. The created and shown callbacks run
  // inside set_active, before any further frame.
  world.find_path("Hidden")->set_active(true);
  EXPECT_EQ(journal(), (Events{"Hidden.created", "Hidden.shown"}));
  frames(1);
  EXPECT_EQ(entries_with("Hidden"),
            (Events{"Hidden.created", "Hidden.shown", "Hidden.start", "Hidden.frame"}));
}

// The probe is added while the object is hidden, so its created callback waits for set_active. Of
// the five frames, one runs before hiding and two after showing again, hence a count of 3.
TEST_F(Lifecycle, HidingAndShowingAgainRunsHiddenAndShownButNeverCreatedOrStartTwice) {
  host::GameObject& o = world.create_inactive("O");
  o.add_component<Probe>();
  o.set_active(true);
  frames(1);
  o.set_active(false);
  frames(2);
  o.set_active(true);
  frames(2);
  EXPECT_EQ(journal(), (Events{"O.created", "O.shown", "O.start", "O.hidden", "O.shown"}));
  EXPECT_EQ(o.get_component<Probe>()->frame_count, 3);  // no frame steps while hidden
}

// Hiding the parent leaves the child's own flag set, which is why showing the parent brings the
// child back. Off is hidden by its own flag, so it never reaches the journal.
TEST_F(Lifecycle, HidingAParentHidesItsActiveDescendantsAndShowingItShowsThemAgain) {
  host::GameObject& parent = world.create_inactive("P");
  host::GameObject& child = world.create_object("Child", &parent);
  child.add_component<Probe>();
  world.create_inactive("Off", &parent).add_component<Probe>();
  parent.set_active(true);
  EXPECT_TRUE(child.active_in_hierarchy());
  parent.set_active(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  parent.set_active(true);
  EXPECT_EQ(journal(), (Events{"Child.created", "Child.shown", "Child.hidden", "Child.shown"}));
}

// The callbacks run inside set_parent itself; no frame passes here, which is also why no start
// appears. Coming back gives shown again, but not a second created.
TEST_F(Lifecycle, MovingAnObjectUnderAHiddenParentHidesItAndBackShowsIt) {
  host::GameObject& hidden = world.create_inactive("Hidden");
  host::GameObject& o = world.create_inactive("O");
  o.add_component<Probe>();
  o.set_active(true);
  o.set_parent(&hidden);
  o.set_parent(nullptr);
  EXPECT_EQ(journal(), (Events{"O.created", "O.shown", "O.hidden", "O.shown"}));
}

// Being created depends on the object being active, while shown and start also need the component
// enabled. Enabling it later gives shown, then start and one frame step in the next frame, and
// disabling it gives hidden.
TEST_F(Lifecycle, DisabledComponentIsCreatedButNotShownOrStartedUntilEnabled) {
  host::GameObject& o = world.create_inactive("O");
  auto& probe = o.add_component<Probe>();
  probe.set_enabled(false);
  o.set_active(true);
  frames(2);
  EXPECT_EQ(journal(), (Events{"O.created"}));
  EXPECT_EQ(probe.frame_count, 0);
  EXPECT_FALSE(probe.is_active_and_enabled());

  probe.set_enabled(true);
  frames(1);
  probe.set_enabled(false);
  frames(1);
  EXPECT_EQ(journal(), (Events{"O.created", "O.shown", "O.start", "O.hidden"}));
  EXPECT_EQ(probe.frame_count, 1);
}

TEST_F(Lifecycle, ShownAndHiddenAgainBeforeTheStartsRunDoesNotStartUntilShownOnceMore) {
  host::GameObject& o = world.create_inactive("O");
  o.add_component<Probe>();
  o.set_active(true);
  o.set_active(false);
  frames(2);
  // entries_with picks entries by a part of their text, so "start" matches "O.start".
  EXPECT_TRUE(entries_with("start").empty());
  o.set_active(true);
  frames(1);
  EXPECT_EQ(entries_with("start"), (Events{"O.start"}));
}

// A removal request only marks the object: the reference stays valid and no callback runs until
// the frame ends. Then the whole subtree is hidden before any of it is destroyed.
TEST_F(Lifecycle, RemovalTakesEffectAtTheEndOfTheFrameHidingThenDestroyingOnce) {
  host::GameObject& o = world.create_inactive("O");
  o.add_component<Probe>();
  world.create_object("Kid", &o).add_component<Probe>();
  o.set_active(true);
  // Lets the starts run first, so that the cleared journal afterwards holds nothing but the
  // removal.
  frames(1);
  journal().clear();

  host::Ref<host::GameObject> ref(&o);
  world.destroy(o);
  world.destroy(o);  // a second request changes nothing
  EXPECT_TRUE(ref.valid());
  EXPECT_TRUE(o.destroy_pending());
  EXPECT_EQ(journal(), Events{});
  frames(1);
  EXPECT_EQ(journal(), (Events{"O.hidden", "Kid.hidden", "O.destroyed", "Kid.destroyed"}));
  EXPECT_FALSE(ref.valid());
  EXPECT_EQ(world.find("O"), nullptr);
  frames(2);
  // Still the same four entries, two for each object, so the second request caused no second round
  // of callbacks.
  EXPECT_EQ(journal().size(), 4u);
}

TEST_F(Lifecycle, ChildMovedOutOfAnObjectBeingRemovedStaysAndLivesOn) {
  host::GameObject& parent = world.create_object("Parent");
  parent.add_component<Probe>();
  host::GameObject& kid = world.create_object("Kid", &parent);
  kid.add_component<Probe>();
  world.destroy(parent);
  // The child is pending only through its parent, so moving it out before the frame ends lifts the
  // mark.
  EXPECT_TRUE(kid.destroy_pending());
  kid.set_parent(nullptr);
  EXPECT_FALSE(kid.destroy_pending());
  frames(1);
  EXPECT_EQ(world.find("Parent"), nullptr);
  EXPECT_EQ(world.find("Kid"), &kid);
  frames(1);
  EXPECT_EQ(entries_with("Kid"), (Events{"Kid.created", "Kid.shown", "Kid.start"}));

  // Having once escaped a removal does not shield the child from a later request of its own.
  world.destroy(kid);
  frames(1);
  EXPECT_EQ(world.find("Kid"), nullptr);
  EXPECT_EQ(entries_with("Kid").back(), "Kid.destroyed");
}

// "Temp" also matches the TempChild entries, so one list covers both objects. It has no start or
// frame entry, although three frames run.
TEST_F(Lifecycle, ObjectRemovedInTheFrameItWasMadeNeverStarts) {
  world.create_object("Spawner").add_component<Spawner>();
  frames(3);
  EXPECT_EQ(entries_with("Temp"),
            (Events{"Temp.created", "Temp.shown", "TempChild.created", "TempChild.shown",
                    "Temp.hidden", "TempChild.hidden", "Temp.destroyed", "TempChild.destroyed"}));
}

// With no created callback there is nothing to pair with, so hidden and destroyed are left out as
// well.
TEST_F(Lifecycle, ObjectRemovedBeforeItWasEverShownGetsNoCallbacks) {
  host::GameObject& o = world.create_inactive("Never");
  o.add_component<Probe>();
  world.destroy(o);
  frames(1);
  EXPECT_EQ(journal(), Events{});
}

// The count is 4 after four frames, so a component added between frames starts and steps in the
// very next one. The disabled probe shares its object with the running one, which shows that the
// enabled flag works for each component separately.
TEST_F(Lifecycle, FrameStepsRunOnlyForStartedEnabledComponentsOnActiveObjects) {
  host::GameObject& on = world.create_object("On");
  auto& runs = on.add_component<Probe>();
  auto& disabled = on.add_component<Probe>();
  disabled.set_enabled(false);
  host::GameObject& parent = world.create_inactive("Parent");
  auto& under_hidden = world.create_object("Under", &parent).add_component<Probe>();
  frames(4);
  EXPECT_EQ(runs.frame_count, 4);
  EXPECT_EQ(disabled.frame_count, 0);
  EXPECT_EQ(under_hidden.frame_count, 0);
}

}  // namespace
}  // namespace host_test
