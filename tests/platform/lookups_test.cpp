// Look-ups: the first active object by name in the loaded scene and among the objects that
// survive scene changes, the single active component of a type, children by index and by name.
#include <string>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

// Carries no data; the tests care only about its type and which instance a look-up returns.
class Marker : public host::Component {
 public:
  HOST_COMPONENT(Marker)
  static void describe(host::Describer<Marker>&) {}
};

// Derives from Marker and names it as Base, so the class-name test can ask for it under either
// name.
class SpecialMarker : public Marker {
 public:
  HOST_COMPONENT(SpecialMarker)
  using Base = Marker;
  static void describe(host::Describer<SpecialMarker>&) {}
};

// Looks for a Marker when it is created, as callers find the scene's single service.
class Seeker : public host::Component {
 public:
  HOST_COMPONENT(Seeker)
  static void describe(host::Describer<Seeker>&) {}
  // Stays null if no active Marker exists at the moment of creation, so the test can tell a
  // look-up that came too early.
  Marker* found = nullptr;
  void on_created() override { found = world().find_component<Marker>(); }
};

class Lookups : public HostTest {};

// Seeker is deliberately made before Service. Its look-up succeeds only if the whole scene has
// been built before the first created callback runs; calling back after each object would leave
// found null.
TEST_F(Lookups, FindComponentSeesOneFurtherDownTheSceneBeingLoaded) {
  world.register_scene("Scene", [](host::World& w) {
    w.create_object("Seeker").add_component<Seeker>();
    w.create_object("Service").add_component<Marker>();
  });
  world.load_scene("Scene");
  frames(1);
  auto* seeker = world.find("Seeker")->get_component<Seeker>();
  EXPECT_EQ(seeker->found, world.find("Service")->get_component<Marker>());
}

// The hidden object was made first, yet it is passed over until shown. Hiding each match in turn
// moves the result on to the next one, and to null when none is left.
TEST_F(Lookups, FindReturnsTheFirstActiveObjectWithTheName) {
  host::GameObject& hidden = world.create_inactive("Target");
  host::GameObject& root = world.create_object("Root");
  host::GameObject& nested = world.create_object("Target", &root);
  host::GameObject& later = world.create_object("Target");
  EXPECT_EQ(world.find("Target"), &nested);  // depth first: Root's child comes before `later`
  nested.set_active(false);
  EXPECT_EQ(world.find("Target"), &later);
  later.set_active(false);
  EXPECT_EQ(world.find("Target"), nullptr);
  hidden.set_active(true);
  EXPECT_EQ(world.find("Target"), &hidden);
  EXPECT_EQ(world.find("Nobody"), nullptr);
}

TEST_F(Lookups, FindSeesObjectsThatSurviveSceneChanges) {
  world.register_scene("Level", [](host::World& w) { w.create_object("InLevel"); });
  host::GameObject& manager = world.create_object("Manager");
  world.create_object("Part", &manager);
  // Only the parent is marked; Part survives because it is a child of it.
  world.keep_across_scenes(manager);
  world.load_scene("Level");
  world.step(kQuarter);
  EXPECT_EQ(world.find("Manager"), &manager);
  EXPECT_EQ(world.find("Part"), manager.child(0));
  // Shows that the scene change really took place; without this, the checks above would also pass
  // if Level had never loaded.
  EXPECT_NE(world.find("InLevel"), nullptr);
}

TEST_F(Lookups, FindDoesNotSeeRemovedObjectsOrTemplates) {
  world.register_resource("Things/Crate", [](host::World& w) { w.create_object("Crate"); });
  // Makes sure the template exists, so that the null below means it is not seen rather than not
  // there.
  ASSERT_NE(world.load_resource("Things/Crate"), nullptr);
  EXPECT_EQ(world.find("Crate"), nullptr);  // a template is never active
  host::GameObject& doomed = world.create_object("Doomed");
  world.destroy(doomed);
  // Removal waits for the end of the frame, so a step has to pass before the look-up.
  world.step(kQuarter);
  EXPECT_EQ(world.find("Doomed"), nullptr);
}

// Neither a Marker on a hidden object nor a disabled one counts, so the result stays null until
// the live one is added.
TEST_F(Lookups, FindComponentReturnsTheActiveEnabledOneOfItsType) {
  EXPECT_EQ(world.find_component<Marker>(), nullptr);
  world.create_inactive("Hidden").add_component<Marker>();
  Marker& disabled = world.create_object("Disabled").add_component<Marker>();
  disabled.set_enabled(false);
  EXPECT_EQ(world.find_component<Marker>(), nullptr);
  world.create_object("Other").add_component<Probe>();
  Marker& live = world.create_object("Live").add_component<Marker>();
  EXPECT_EQ(world.find_component<Marker>(), &live);
  // Once enabled, this one wins over the live one because it comes earlier in the scene: order
  // decides when several match.
  disabled.set_enabled(true);
  EXPECT_EQ(world.find_component<Marker>(), &disabled);
}

TEST_F(Lookups, ChildrenByIndexInOrderAndByNameOrPath) {
  host::GameObject& root = world.create_object("Root");
  host::GameObject& a = world.create_object("A", &root);
  host::GameObject& b = world.create_inactive("B", &root);
  host::GameObject& deep = world.create_object("Deep", &b);
  ASSERT_EQ(root.child_count(), 2u);
  EXPECT_EQ(root.child(0), &a);
  EXPECT_EQ(root.child(1), &b);
  // An index past the end gives null instead of failing; with two children the valid indexes are 0
  // and 1.
  EXPECT_EQ(root.child(2), nullptr);
  EXPECT_EQ(root.find_child("B"), &b);  // hidden children too
  EXPECT_EQ(root.find_child("B/Deep"), &deep);
  EXPECT_EQ(root.find_child("Deep"), nullptr);  // a direct child only, unless given a path
  EXPECT_EQ(root.find_child("B/Nope"), nullptr);
  EXPECT_EQ(deep.path(), "Root/B/Deep");
  // A full path starts at a root object and resolves even through B, which is hidden, unlike a
  // look-up with find.
  EXPECT_EQ(world.find_path("Root/B/Deep"), &deep);

  // Moving B out to the top level takes it off Root's list at once, with no frame step needed.
  b.set_parent(nullptr);
  EXPECT_EQ(root.child_count(), 1u);
  EXPECT_EQ(root.child(0), &a);
}

// Look-up by name or by type accepts a derived class where its base is asked for, while type_name
// still reports the class the component was made as. A class that is not on the object gives null.
TEST_F(Lookups, ComponentByClassNameMatchesItsBaseNamesToo) {
  host::GameObject& o = world.create_object("O");
  SpecialMarker& m = o.add_component<SpecialMarker>();
  EXPECT_EQ(o.get_component("SpecialMarker"), &m);
  EXPECT_EQ(o.get_component("Marker"), &m);
  EXPECT_EQ(o.get_component<Marker>(), &m);
  EXPECT_EQ(o.get_component("Probe"), nullptr);
  EXPECT_TRUE(m.is_a("Marker"));
  EXPECT_EQ(m.type_name(), "SpecialMarker");
}

}  // namespace
}  // namespace host_test
