/*
 * Turns the world's colliders, wheels and player's vehicle into plain data for a view from above,
 * and world places into screen pixels. The collecting functions walk the world's objects, skip
 * inactive objects and disabled components, and return values that can be drawn without going back
 * to the world. describe_player takes its triggers from collect_boxes; TopDown::following then
 * uses the resulting position and axes as its frame, so to_screen puts the vehicle at the anchor
 * with its heading up the screen.
 */
#include "app/front_end/world_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle_kit/vehicle_controller.h"
#include "platform/vehicle_kit/vehicle_kit.h"
#include "vehicles/car_controller.h"
#include "vehicles/lookat_target.h"
#include "vehicles/new_car_user_control.h"

namespace app::front_end {

namespace {

using host::Vec3;

// A direction laid flat on the ground; `fallback` when it points straight up or down.
Vec3 flat(Vec3 v, Vec3 fallback) {
  // Dropping y shortens a tilted vector, so it is scaled back to length one: {0.6, 0.8, 0} becomes
  // {1, 0, 0}. Below 1e-4 the division would blow up; the fallback is returned as given and must
  // itself be a flat unit vector.
  Vec3 f{v.x, 0, v.z};
  float len = f.length();
  return len < 1e-4f ? fallback : f * (1 / len);
}

}  // namespace

// Front left, front right, back right, back left: neighbours in the list share an edge, so the
// corners can be joined in turn. Their y is the box centre's height, not the ground's.
std::vector<Vec3> WorldBox::corners() const {
  Vec3 r = right * half_width, f = forward * half_length;
  return {centre - r + f, centre + r + f, centre + r - f, centre - r - f};
}

std::vector<WorldBox> collect_boxes(const host::World& world) {
  const host::GameObject* player = vehicle_kit::player_vehicle(world);
  std::vector<WorldBox> out;
  world.visit([&](host::GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    for (auto* c : o.get_components<physics::BoxCollider>()) {
      if (!c->enabled()) continue;
      host::Quat rot = o.rotation();
      Vec3 scale = o.lossy_scale();
      Vec3 size = Vec3::scale(c->size, scale);
      WorldBox b;
      b.name = o.name();
      b.tag = o.tag();
      // The collider's centre is in the object's own axes, so it is scaled, then rotated, then
      // moved. For an unrotated object at x = 10 with scale 2, a centre of x = 1 lands at 12.
      b.centre = o.position() + rot * Vec3::scale(c->centre, scale);
      b.right = flat(rot * Vec3{1, 0, 0}, {1, 0, 0});
      b.forward = flat(rot * Vec3{0, 0, 1}, {0, 0, 1});
      // A mirrored object has a negative scale; without abs the half extent would turn negative
      // and swap the corners.
      b.half_width = std::abs(size.x) / 2;
      b.half_length = std::abs(size.z) / 2;
      // Tilted boxes reach a little higher or lower; from above that is of no matter.
      b.bottom = b.centre.y - std::abs(size.y) / 2;
      b.top = b.centre.y + std::abs(size.y) / 2;
      // The order of the tests matters: a trigger on the player's vehicle stays a trigger, and the
      // player's vehicle is told apart before its rigid body could make it a kBody. What passes
      // none of them keeps the default, kScenery.
      if (c->is_trigger) {
        b.kind = WorldBox::Kind::kTrigger;
      } else if (vehicle_kit::part_of_vehicle(o, player)) {
        b.kind = WorldBox::Kind::kPlayer;
      } else if (c->attached_rigid_body()) {
        b.kind = WorldBox::Kind::kBody;
      }
      out.push_back(std::move(b));
    }
  });
  // Triggers are outlines drawn over everything; the rest from the ground up.
  std::stable_sort(out.begin(), out.end(), [](const WorldBox& a, const WorldBox& b) {
    bool ta = a.kind == WorldBox::Kind::kTrigger, tb = b.kind == WorldBox::Kind::kTrigger;
    if (ta != tb) return tb;
    return a.top < b.top;
  });
  return out;
}

std::vector<WheelMark> collect_wheels(const host::World& world) {
  const host::GameObject* player = vehicle_kit::player_vehicle(world);
  std::vector<WheelMark> out;
  world.visit([&](host::GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    for (auto* w : o.get_components<physics::WheelCollider>()) {
      if (!w->enabled()) continue;
      WheelMark m;
      host::Quat rot;
      w->get_world_pose(m.position, rot);
      // The pose's roll turns the wheel about its axle; its heading is the mount's plus the steer.
      host::Quat heading = o.rotation() * host::Quat::angle_axis(w->steer_angle, {0, 1, 0});
      m.forward = flat(heading * Vec3{0, 0, 1}, {0, 0, 1});
      m.radius = w->radius * std::abs(o.lossy_scale().y);
      m.player = vehicle_kit::part_of_vehicle(o, player);
      out.push_back(m);
    }
  });
  return out;
}

PlayerView describe_player(const host::World& world, std::size_t max_triggers) {
  PlayerView p;
  const host::GameObject* vehicle = vehicle_kit::player_vehicle(world);
  if (!vehicle || vehicle->destroyed()) return p;
  p.present = true;
  p.name = vehicle->name();
  p.position = vehicle->position();
  p.forward = flat(vehicle->forward(), {0, 0, 1});
  // The fallback is the heading turned a quarter to the right, for a vehicle lying on its side:
  // forward {0, 0, 1} gives {1, 0, 0}.
  p.right = flat(vehicle->right(), Vec3{p.forward.z, 0, -p.forward.x});
  // atan2 gives -180 to 180, so negative headings are moved up a turn: forward {-1, 0, 0} gives
  // -90, then 270.
  p.heading = std::atan2(p.forward.x, p.forward.z) * 180 / std::numbers::pi_v<float>;
  if (p.heading < 0) p.heading += 360;
  if (auto* c = vehicle->get_component<vehicle_kit::VehicleController>()) {
    p.speed_kmh = c->speed();
    auto* kit = world.find_service<vehicle_kit::VehicleKit>();
    p.controls = c->can_control && c->enabled() && vehicle->active_in_hierarchy() && kit &&
                 kit->controls_shown();
  } else if (auto* body = vehicle->get_component<physics::RigidBody>()) {
    // The game's own cars read the player's input themselves while their controller is on.
    p.speed_kmh = body->velocity().length() * 3.6f;
    // Either controller being enabled is enough, and one the vehicle lacks counts as off.
    auto* minimal = vehicle->get_component<CarController>();
    auto* arcade = vehicle->get_component<NewCarUserControl>();
    p.controls = vehicle->active_in_hierarchy() &&
                 ((minimal && minimal->enabled()) || (arcade && arcade->enabled()));
  }
  if (max_triggers == 0) return p;  // the vehicle alone, without the look round
  world.visit([&](host::GameObject& o) {
    auto* arrow = o.get_component<LookatTarget>();
    if (!arrow || !arrow->enabled() || !o.active_in_hierarchy()) return;
    const host::GameObject* target = arrow->Target.try_get();
    if (!target || target->destroyed()) return;
    Vec3 d = target->position() - p.position;
    // Without the height, the length is the distance on the ground and the dot products split it
    // along the vehicle's axes. Heading +z from the origin, a target at (3, 5, 4) is 5 away, 4
    // ahead and 3 to the right.
    d.y = 0;
    p.arrows.push_back({target->name(), target->tag(), d.length(), Vec3::dot(d, p.forward),
                        Vec3::dot(d, p.right)});
  });
  for (const WorldBox& b : collect_boxes(world)) {
    if (b.kind != WorldBox::Kind::kTrigger) continue;
    Vec3 d = b.centre - p.position;
    d.y = 0;
    p.triggers.push_back(
        {b.name, b.tag, d.length(), Vec3::dot(d, p.forward), Vec3::dot(d, p.right)});
  }
  // collect_boxes orders by height, so the triggers are sorted again by distance before the cut;
  // cutting first could drop the nearest. The arrows are neither sorted nor cut.
  std::stable_sort(
      p.triggers.begin(), p.triggers.end(),
      [](const TriggerNear& a, const TriggerNear& b) { return a.distance < b.distance; });
  if (p.triggers.size() > max_triggers) p.triggers.resize(max_triggers);
  return p;
}

TopDown TopDown::following(const PlayerView& player, float pixels_per_metre, float anchor_x,
                           float anchor_y) {
  TopDown t;
  if (player.present) {
    t.centre = player.position;
    t.forward = player.forward;
    t.right = player.right;
  }
  t.pixels_per_metre = pixels_per_metre;
  t.anchor_x = anchor_x;
  t.anchor_y = anchor_y;
  return t;
}

std::pair<float, float> TopDown::to_screen(Vec3 world) const {
  // Screen y grows downwards, hence the minus. With the anchor at (400, 500) and 10 pixels a
  // metre, a point 3 m right and 4 m ahead is drawn at (430, 460).
  Vec3 d = world - centre;
  return {anchor_x + Vec3::dot(d, right) * pixels_per_metre,
          anchor_y - Vec3::dot(d, forward) * pixels_per_metre};
}

}  // namespace app::front_end
