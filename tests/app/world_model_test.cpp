// What the 3D view draws and through which camera, read headless: the camera enabled last wins
// and hiding it hands the view back; shapes in their object's pose and their material's colour;
// solid colliders with no shape as grey boxes; triggers unseen except the glowing markers.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/front_end/world_model.h"
#include "platform/host/animator.h"
#include "platform/host/material.h"
#include "platform/host/shape.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace {

using namespace app::front_end;
using host::GameObject;
using host::Vec3;

// The fixture is built anew for each test, so the world starts empty and no camera or solid
// carries over from another test.
class WorldModel : public ::testing::Test {
 protected:
  // Adds the camera component already enabled, so among fresh objects the order of calls decides
  // the view: the camera made last is the one enabled last.
  GameObject& camera(const std::string& name, Vec3 at, float fov = 60) {
    GameObject& o = world.create_object(name);
    o.set_position(at);
    o.add_component<host::Camera>().field_of_view = fov;
    return o;
  }
  // The result points into the vector passed in and dies when that vector is reassigned, so a test
  // must look the solid up again after each collect_solids. It is the first match by name, or null
  // when nothing by that name is drawn. Solids without an object are skipped.
  const Solid* solid_of(const std::vector<Solid>& s, const std::string& name) {
    auto it = std::find_if(s.begin(), s.end(),
                           [&](const Solid& d) { return d.object && d.object->name() == name; });
    return it == s.end() ? nullptr : &*it;
  }
  host::World world;
};

TEST_F(WorldModel, TheCameraEnabledLastIsTheViewAndHidingItGivesTheViewBack) {
  GameObject& main = camera("MainCamera", {0, 4, -9}, 60);
  GameObject& cut = camera("CutSceneCamera", {0, 12, -30}, 40);
  EXPECT_EQ(choose_camera(world).name, "CutSceneCamera");
  EXPECT_FLOAT_EQ(choose_camera(world).field_of_view, 40);
  main.set_active(false);
  main.set_active(true);  // shown again: enabled after the cut-scene's camera
  EXPECT_EQ(choose_camera(world).name, "MainCamera");
  main.set_active(false);
  EXPECT_EQ(choose_camera(world).name, "CutSceneCamera");
  // Switches off the component while its object stays active. The main camera's object is still
  // hidden from the step above, so no camera is left and the view must report that it comes from
  // none.
  cut.get_component<host::Camera>()->set_enabled(false);
  CameraView none = choose_camera(world);
  EXPECT_FALSE(none.from_camera);
  cut.get_component<host::Camera>()->set_enabled(true);
  CameraView v = choose_camera(world);
  EXPECT_EQ(v.name, "CutSceneCamera");
  EXPECT_FLOAT_EQ(v.eye.y, 12);
  EXPECT_FLOAT_EQ(v.eye.z, -30);
}

TEST_F(WorldModel, ShapesFollowTheirObjectAndTakeTheirMaterialsColour) {
  GameObject& truck = world.create_object("Truck");
  truck.set_position({10, 0, 5});
  truck.set_euler({0, 90, 0});
  truck.set_local_scale({2, 2, 2});
  // Cargo gets no pose of its own, so whatever turn, shift or scale its solid shows is inherited
  // from the truck.
  GameObject& box = world.create_object("Cargo", &truck);
  auto& shape = box.add_component<host::Shape>();
  shape.size = {2, 1, 3};
  shape.centre = {0, 0, 1};
  shape.colour = {1, 0.5f, 0};
  std::vector<Solid> solids = collect_solids(world);
  const Solid* s = solid_of(solids, "Cargo");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->role, Solid::Role::kShape);
  // Its centre, one metre forward of the object, turned to +x and scaled by 2.
  EXPECT_NEAR(s->position.x, 12, 1e-4);
  // The offset of 1 along z becomes 1 along x after the 90 degree turn, and the scale doubles it:
  // x is 10 + 2 = 12, while z stays at the truck's 5.
  EXPECT_NEAR(s->position.z, 5, 1e-4);
  // The shape's length of 3 times the inherited scale of 2.
  EXPECT_NEAR(s->scale.z, 6, 1e-4);
  EXPECT_FLOAT_EQ(s->colour.y, 0.5f);

  auto& paint = world.create_object("Paint").add_component<host::Material>();
  paint.colour = {0.1f, 0.2f, 0.9f, 1};
  // The renderer's material wins over the shape's own colour. Blue tells them apart: the shape has
  // 0 there and the paint 0.9.
  box.add_component<host::Renderer>().materials.push_back(&paint);
  solids = collect_solids(world);
  s = solid_of(solids, "Cargo");
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->colour.z, 0.9f);

  // Hiding the parent is enough; Cargo itself is never switched off.
  truck.set_active(false);
  solids = collect_solids(world);
  EXPECT_FALSE(solid_of(solids, "Cargo"));
}

TEST_F(WorldModel, WhatHasNoShapeIsDrawnWhereItMatters) {
  // The role is compared only for cases that are drawn; in the others it is a filler.
  struct Case {
    const char* name;
    const char* tag;
    bool trigger;
    bool shape_child;
    bool drawn;
    Solid::Role role;
  };
  // Solid boxes are drawn unless a shape stands in for them, and a shape on a child is enough. For
  // triggers the tag decides: the two parking tags and the loading one give markers, while a coin
  // or a finish gate stays unseen.
  for (Case c : {Case{"Wall", "Untagged", false, false, true, Solid::Role::kCollider},
                 Case{"Shaped Wall", "Untagged", false, true, false, Solid::Role::kCollider},
                 Case{"Coin", "coin", true, false, false, Solid::Role::kMarker},
                 Case{"Spot", "ParkPoint", true, false, true, Solid::Role::kMarker},
                 Case{"Truck Spot", "ParkPointTruck", true, false, true, Solid::Role::kMarker},
                 Case{"Plank Foot", "LoadingVehicle", true, false, true, Solid::Role::kMarker},
                 Case{"Gate", "Finish", true, false, false, Solid::Role::kMarker}}) {
    SCOPED_TRACE(c.name);
    GameObject& o = world.create_object(c.name);
    o.set_tag(c.tag);
    o.set_position({0, 1.5f, 0});
    auto& box = o.add_component<physics::BoxCollider>();
    box.size = {4, 3, 7};
    box.is_trigger = c.trigger;
    if (c.shape_child) world.create_object("Bricks", &o).add_component<host::Shape>();
    std::vector<Solid> solids = collect_solids(world);
    const Solid* s = nullptr;
    // Matched by address rather than by name, so a solid that belongs to the Bricks child does not
    // count as the box of its parent.
    for (const Solid& d : solids) {
      if (d.object == &o) s = &d;
    }
    ASSERT_EQ(s != nullptr, c.drawn);
    if (s) {
      EXPECT_EQ(s->role, c.role);
      if (c.role == Solid::Role::kMarker) {
        // On the ground under the volume, glowing.
        EXPECT_EQ(s->kind, host::ShapeKind::kPlane);
        // The volume is centred at height 1.5 and is 3 high, so its underside is at 0; the marker
        // lies 0.03 above that.
        EXPECT_NEAR(s->position.y, 0.03f, 1e-4);
        EXPECT_TRUE(s->glow);
      } else {
        EXPECT_FLOAT_EQ(s->colour.x, kColliderGrey.x);
      }
    }
    // The cases share one world, so each removes its object and steps once before the next is
    // built.
    world.destroy(o);
    world.step(0.02);
  }
}

TEST_F(WorldModel, WithoutACameraTheViewLooksAtThePlayersVehicleFromBehind) {
  GameObject& car = world.create_object("Car");
  car.set_position({5, 0, 5});
  car.add_component<physics::RigidBody>();
  car.add_component<physics::BoxCollider>().size = {2, 1, 4};
  // This component is no host camera, so it offers no view of its own; its target is what names
  // the player's vehicle.
  world.create_object("Follow").add_component<vehicle_kit::VehicleCamera>().target = &car;
  CameraView v = choose_camera(world);
  EXPECT_FALSE(v.from_camera);
  // The car is unturned and faces +z, so behind it means an eye with z below 5. The eye must also
  // be more than 5 up.
  EXPECT_LT(v.eye.z, 5);
  EXPECT_GT(v.eye.y, 5);
  std::vector<Solid> solids = collect_solids(world);
  const Solid* body = solid_of(solids, "Car");
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->player);
  // A rigid body and a collider alone cast no shadow; the vehicle controller added below makes the
  // difference.
  EXPECT_EQ(std::count_if(solids.begin(), solids.end(),
                          [](const Solid& d) { return d.role == Solid::Role::kShadow; }),
            0);

  // A vehicle of the kit casts a shadow on the ground under it, turned with it.
  car.set_euler({0, 90, 0});
  car.add_component<vehicle_kit::VehicleController>();
  solids = collect_solids(world);
  auto shadow = std::find_if(solids.begin(), solids.end(),
                             [](const Solid& d) { return d.role == Solid::Role::kShadow; });
  ASSERT_NE(shadow, solids.end());
  EXPECT_EQ(shadow->object, &car);
  EXPECT_NEAR(shadow->position.y, 0.03f, 1e-4);
  EXPECT_NEAR(shadow->rotation.euler().y, 90, 1e-3);
  // The shadow is longer than the 4 metre collider. The length stays on z although the car is
  // turned, because the turn is kept in the rotation.
  EXPECT_GT(shadow->scale.z, 4);
}

}  // namespace
