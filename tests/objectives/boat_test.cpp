// The boat the player knocks away: every collision with the player turns it black, shows its
// wreck and pushes it up along its own up axis; others leave it alone.
#include "objectives/boat_destroy.h"
#include "platform/host/material.h"
#include "scenery_fixture.h"

namespace parking_test {
namespace {

// Sets up a frozen boat lying on its side, with one paint material and a hidden wreck. The tests
// send it collisions and look at the material, the wreck and the velocity.
class Boat : public SceneryTest {
 protected:
  Boat() {
    paint = &world.create_object("Paint").add_component<host::Material>();
    black = &world.create_object("Black").add_component<host::Material>();
    black->colour = {0, 0, 0, 1};
    boat = &world.create_object("Boat", level);
    boat->set_position({0, 0, 50});
    boat->set_euler({0, 0, 90});  // lying on its side: its up is world -X
    auto& rb = boat->add_component<physics::RigidBody>();
    rb.use_gravity = false;
    rb.mass = 10;
    // Position and rotation are both frozen at first, so the boat can only gain speed if the
    // script lifts the constraints.
    rb.constraints = physics::kFreezePosition | physics::kFreezeRotation;
    boat->add_component<physics::BoxCollider>().size = {2, 1, 5};
    boat->add_component<host::Renderer>().materials.push_back(paint);
    wreck = &world.create_inactive("Wreck", boat);
    script = &boat->add_component<BoatDestroy>();
    script->Black_Mat.push_back(black);
    script->Force = 1000;
    start();
  }

  // Reports the contact, then runs one step, because the push shows up in the velocity only once
  // the physics has moved on.
  void hit(host::GameObject& by) {
    host::Contact c{by.get_component<physics::BoxCollider>(), &by, &by};
    world.send_collision_enter(*boat, c);
    world.step(kFrame);
  }
  host::Renderer& renderer() { return *boat->get_component<host::Renderer>(); }

  host::Material* paint = nullptr;
  host::Material* black = nullptr;
  host::GameObject* boat = nullptr;
  host::GameObject* wreck = nullptr;
  BoatDestroy* script = nullptr;
};

TEST_F(Boat, APlayerHitTurnsItBlackShowsTheWreckAndPushesItAlongItsUp) {
  // The fixture never fills this field, so the script must have found the boat's body by itself.
  EXPECT_EQ(script->Boat.try_get(), boat->get_component<physics::RigidBody>());
  hit(*vehicle);
  EXPECT_EQ(renderer().material(), black);
  // Still one material: the black one takes the place of the paint and is not added after it.
  EXPECT_EQ(renderer().materials.size(), 1u);
  EXPECT_TRUE(shown(*wreck));
  EXPECT_EQ(body(*boat).constraints, 0);
  // One 0.02 s step of 1000 N on 10 kg: 2 m/s along the boat's up, world -X.
  host::Vec3 v = body(*boat).velocity();
  EXPECT_NEAR(v.x, -2, 1e-3);
  EXPECT_NEAR(v.y, 0, 1e-3);
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(Boat, EveryPlayerHitPushesAgainAndOthersDoNothing) {
  hit(world.create_object("Crate"));
  EXPECT_EQ(renderer().material(), paint);
  EXPECT_FALSE(shown(*wreck));
  hit(*vehicle);
  hit(*vehicle);
  // Each player hit adds 1000 * 0.02 / 10 = 2 m/s, so two make 4. The crate's hit before them adds
  // nothing.
  EXPECT_NEAR(body(*boat).velocity().x, -4, 1e-3);
}

TEST_F(Boat, ABoatWithoutARendererStopsTheStepThereWithOneError) {
  host::GameObject& bare = world.create_object("BareBoat", level);
  // With gravity off, a speed of zero at the end means that no push was given, and falling cannot
  // blur the result.
  bare.add_component<physics::RigidBody>().use_gravity = false;
  world.create_inactive("Wreck", &bare);
  auto& s = bare.add_component<BoatDestroy>();
  s.Force = 1000;
  // This script is added after the fixture has started, so it gets a step of its own before the
  // contact arrives.
  world.step(kFrame);
  host::Contact c{vehicle->get_component<physics::BoxCollider>(), vehicle, vehicle};
  world.send_collision_enter(bare, c);
  world.step(kFrame);
  // The material comes first in the script's order, so without a Renderer neither the wreck nor
  // the push after it is reached.
  EXPECT_FALSE(shown(*bare.child(0)));
  EXPECT_NEAR(body(bare).velocity().length(), 0, 1e-6);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("has no Renderer"), std::string::npos) << errors()[0];
}

}  // namespace
}  // namespace parking_test
