/*
 * Turns the live world into plain data for drawing: one view to look through and a flat list of
 * coloured solids. Both are built afresh by walking the world's objects, skipping those inactive
 * in the hierarchy, and components that are switched off are left out. The results point back at
 * the world's objects without owning them, so they must not be used after those objects are gone.
 */
#include "app/front_end/world_model.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"
#include "platform/host/material.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace app::front_end {

namespace {

using host::Vec3;

bool has_shape_below(const host::GameObject& o) {
  if (o.get_component<host::Shape>()) return true;
  for (const auto& c : o.children()) {
    if (has_shape_below(*c)) return true;
  }
  return false;
}

// The colour a shape is drawn in: its object's renderer's first material's, else its own, so a
// script that repaints a shared material repaints every shape drawn with it.
Vec3 shape_colour(const host::GameObject& o, const host::Shape& s) {
  // A renderer without a material falls through to the shape's own colour.
  if (auto* r = o.get_component<host::Renderer>()) {
    if (const host::Material* m = r->material()) return {m->colour.r, m->colour.g, m->colour.b};
  }
  return s.colour;
}

// Mirrored objects have negative scales; sizes must stay positive, while positions keep the sign.
Vec3 abs3(Vec3 v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

bool is_marker_tag(const std::string& tag) {
  // The spots the objective scripts wait for a vehicle on: where the player is to drive.
  static constexpr std::array<std::string_view, 6> kMarkers{
      parking::kParkPoint,       parking::kParkPointTruck, parking::kLoadingVehicle,
      parking::kLoadingVehicle2, parking::kParkingHit,     parking::kFuelPoint};
  for (std::string_view m : kMarkers) {
    if (tag == m) return true;
  }
  return false;
}

// Takes the active camera with the highest shown order. Without one it looks at the player's
// vehicle from behind and above, and without a vehicle either it returns the view with its
// defaults.
CameraView choose_camera(const host::World& world) {
  CameraView view;
  const host::Camera* best = nullptr;
  world.visit([&](host::GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    for (auto* c : o.get_components<host::Camera>()) {
      if (!c->is_active_and_enabled()) continue;
      // Strictly greater, so among equal orders the camera visited first stays.
      if (!best || c->shown_order() > best->shown_order()) best = c;
    }
  });
  if (best) {
    const host::GameObject& o = best->game_object();
    view.from_camera = true;
    view.name = o.name();
    view.object = &o;
    view.eye = o.position();
    view.rotation = o.rotation();
    view.field_of_view = best->field_of_view;
    view.far_clip = best->far_clip;
    return view;
  }
  if (const host::GameObject* v = vehicle_kit::player_vehicle(world); v && !v->destroyed()) {
    Vec3 f = v->forward();
    f.y = 0;
    float len = f.length();
    // A vehicle pointing straight up or down has no heading left once flattened; +z stands in and
    // avoids a division by nearly zero.
    f = len < 1e-4f ? Vec3{0, 0, 1} : f * (1 / len);
    // 12 up over 14 back is a slope of about 40.6 degrees, so the pitch of 40 below aims almost at
    // the vehicle. Heading along +x gives atan2(1, 0), a yaw of 90.
    view.eye = v->position() - f * 14 + Vec3{0, 12, 0};
    float yaw = std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
    view.rotation = host::Quat::from_euler({40, yaw, 0});
  }
  return view;
}

std::vector<Solid> collect_solids(const host::World& world) {
  const host::GameObject* player = vehicle_kit::player_vehicle(world);
  std::vector<Solid> out;
  world.visit([&](host::GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    const bool is_player = vehicle_kit::part_of_vehicle(o, player);
    const host::Quat rot = o.rotation();
    const Vec3 scale = o.lossy_scale();
    for (auto* s : o.get_components<host::Shape>()) {
      if (!s->enabled()) continue;
      Solid d;
      d.kind = s->kind;
      // The centre is in the object's own space, so it is scaled first, then rotated, then moved.
      d.position = o.position() + rot * Vec3::scale(s->centre, scale);
      d.rotation = rot;
      d.scale = abs3(Vec3::scale(s->size, scale));
      d.colour = shape_colour(o, *s);
      d.pattern = s->texture;
      d.glow = s->glow;
      d.object = &o;
      d.player = is_player;
      out.push_back(d);
    }
    for (auto* c : o.get_components<physics::BoxCollider>()) {
      if (!c->enabled()) continue;
      Solid d;
      d.object = &o;
      d.player = is_player;
      d.position = o.position() + rot * Vec3::scale(c->centre, scale);
      d.rotation = rot;
      d.scale = abs3(Vec3::scale(c->size, scale));
      if (c->is_trigger) {
        // Other triggers are invisible volumes and draw nothing.
        if (!is_marker_tag(o.tag())) continue;
        // A marker is a glowing patch on the ground under its volume.
        d.role = Solid::Role::kMarker;
        d.kind = host::ShapeKind::kPlane;
        // Moves from the centre down to 0.03 above the bottom face, along the object's own up
        // axis: a box 4 high goes down by 1.97. The small lift keeps the patch from coinciding
        // with ground at that face.
        d.position = d.position - rot * Vec3{0, d.scale.y / 2 - 0.03f, 0};
        d.colour = kMarkerColour;
        d.glow = true;
      } else {
        if (o.get_component<vehicle_kit::VehicleController>()) {
          // Added before the check for shapes below, so a vehicle with a drawn body still gets its
          // shadow.
          Solid shadow = d;
          shadow.role = Solid::Role::kShadow;
          shadow.kind = host::ShapeKind::kPlane;
          shadow.position = o.position() + Vec3{0, 0.03f, 0};
          Vec3 f = rot * Vec3{0, 0, 1};
          float yaw = std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
          // Only the heading is kept, so the shadow stays level when the body pitches or rolls.
          shadow.rotation = host::Quat::from_euler({0, yaw, 0});
          // Slightly larger than the box so that it shows around the edges: 2 by 5 becomes 2.3 by
          // 5.4.
          shadow.scale = {d.scale.x * 1.15f, 1, d.scale.z * 1.08f};
          shadow.colour = {0, 0, 0};
          shadow.glow = true;
          out.push_back(shadow);
        }
        // The grey box only stands in for objects that have nothing of their own to draw, on
        // themselves or on any descendant.
        if (has_shape_below(o)) continue;
        d.role = Solid::Role::kCollider;
        d.colour = kColliderGrey;
      }
      out.push_back(d);
    }
    for (auto* w : o.get_components<physics::WheelCollider>()) {
      if (!w->enabled()) continue;
      Solid d;
      d.role = Solid::Role::kWheel;
      d.kind = host::ShapeKind::kCylinder;
      host::Quat pose;
      w->get_world_pose(d.position, pose);
      // The cylinder's axis (y) becomes the axle (x).
      d.rotation = pose * host::Quat::from_euler({0, 0, 90});
      // Only the vertical scale counts for the radius, and the width is fixed: radius 0.4 at scale
      // 1 gives a cylinder 0.8 across and 0.35 wide.
      float r = w->radius * std::abs(scale.y);
      d.scale = {2 * r, 0.35f, 2 * r};
      d.colour = kWheelColour;
      d.object = &o;
      d.player = is_player;
      out.push_back(d);
    }
  });
  return out;
}

}  // namespace app::front_end
