// What the 3D view draws, read from the world's state and changing none of it: the camera to
// look through and the solids to draw (shapes, solid colliders that have no shape, the kit's
// wheels, the glowing parking markers). The renderer (app/front_end/render/) turns these into
// pictures; tests read them headless.
#pragma once

#include <string>
#include <vector>

#include "platform/host/math.h"
#include "platform/host/shape.h"

namespace host {
class World;
class GameObject;
}  // namespace host

namespace app::front_end {

// Where the view is seen from.
struct CameraView {
  bool from_camera = false;  // false: no camera is shown, the view looks down on the player
  std::string name;          // the camera's object
  const host::GameObject* object = nullptr;
  host::Vec3 eye{0, 20, -20};
  host::Quat rotation = host::Quat::from_euler({45, 0, 0});  // looks along rotation * +z
  float field_of_view = 60;                                  // vertical, degrees
  float far_clip = 1000;
};

// The shown, enabled Camera that was enabled last; without one, a view from behind and above
// the player's vehicle (or the world's origin).
CameraView choose_camera(const host::World& world);

// One solid to draw: a unit shape (-0.5..0.5 on each axis; a plane at y = 0) placed by
// position, rotation and scale (the shape's size times its object's scale).
struct Solid {
  // kShadow: a dark patch on the ground under a vehicle, seen through.
  enum class Role { kShape, kCollider, kWheel, kMarker, kShadow };
  Role role = Role::kShape;
  host::ShapeKind kind = host::ShapeKind::kBox;
  host::Vec3 position{};
  host::Quat rotation{};
  host::Vec3 scale{1, 1, 1};
  host::Vec3 colour{0.7f, 0.7f, 0.7f};
  host::Pattern pattern = host::Pattern::kNone;
  bool glow = false;
  const host::GameObject* object = nullptr;  // for tests and for picking the player's vehicle
  bool player = false;                       // part of the player's vehicle
};

// Colours of what has no shape of its own.
inline constexpr host::Vec3 kColliderGrey{0.62f, 0.62f, 0.6f};
inline constexpr host::Vec3 kWheelColour{0.07f, 0.07f, 0.08f};
inline constexpr host::Vec3 kMarkerColour{1.0f, 0.84f, 0.2f};

// Vehicles (the kit's car controller on a body) cast a soft patch of shadow on the ground
// under their collider, at the height of their origin (where the wheels meet the ground).
inline constexpr float kShadowAlpha = 0.35f;

// Tags of the trigger volumes that are drawn, glowing on the ground: the parking spots, the foot
// of a carrier's plank, the forklift's lifter spot, the fuel stop.
bool is_marker_tag(const std::string& tag);

std::vector<Solid> collect_solids(const host::World& world);

}  // namespace app::front_end
