/*
 * Plays a level for a few frames and lists its box colliders, flat shapes and cameras as a
 * LevelMap. map_level stores the chosen level, loads the gameplay scene and runs it, then hands
 * each root it finds to list_tree, which appends to the one map. The items are sorted by draw_rank
 * afterwards, and the extent is measured last, from the finished lists. Hidden objects are listed
 * too, marked by their shown flag.
 */
#include "app/map/level_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "common/progress_keys.h"
#include "platform/host/animator.h"
#include "platform/host/shape.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace app::map {

namespace {

using host::GameObject;
using host::Vec3;

// A static box whose top is this close to the ground's level and this wide is ground, not a
// solid: roads, yards and water are drawn as the floor they are.
constexpr float kGroundTop = 0.06f;
// Both limits must hold: a 20 by 20 m slab with its top at 0.05 is ground, but a 10 by 10 m slab,
// or a 30 by 30 m block 1 m high, stays a solid.
constexpr float kGroundArea = 400;  // square metres

Vec3 flat(Vec3 v, Vec3 fallback) {
  Vec3 f{v.x, 0, v.z};
  float len = f.length();
  return len < 1e-4f ? fallback : f * (1 / len);
}

// Climbs from the object itself through its parents, so a collider on a child part finds the
// vehicle it belongs to. The nearest controller wins; null means no vehicle.
const GameObject* vehicle_of(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (p->get_component<vehicle_kit::VehicleController>()) return p;
  }
  return nullptr;
}

const physics::RigidBody* body_of(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (auto* b = p->get_component<physics::RigidBody>()) return b;
  }
  return nullptr;
}

bool collectible(const std::string& tag) {
  return tag == "coin" || tag == "Heart" || tag == "Star";
}

// "Root/A/B": the names from `root` down to `o`.
std::string path_from(const GameObject& o, const GameObject& root) {
  // The climb meets the names from the bottom up, so they are gathered first and joined in
  // reverse. It stops at the root, whose own name is kept.
  std::vector<const GameObject*> chain;
  for (const GameObject* q = &o; q; q = q->parent()) {
    chain.push_back(q);
    if (q == &root) break;
  }
  std::string p;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!p.empty()) p += '/';
    p += (*it)->name();
  }
  return p;
}

void visit_tree(const GameObject& o, const std::function<void(const GameObject&)>& fn) {
  fn(o);
  for (auto& c : o.children()) visit_tree(*c, fn);
}

// A box of the object's own axes, `size` around `centre`, laid on the ground.
MapItem footprint(const GameObject& o, const GameObject& root, Vec3 size_own, Vec3 centre_own) {
  host::Quat rot = o.rotation();
  Vec3 scale = o.lossy_scale();
  // Sizes are scaled but not tilted: an unrotated 2 x 1 x 4 box with scale 2, centred at the
  // origin, reaches 2 m to each side, 4 m ahead and behind, and from -1 to 1 in height. The caller
  // sets the kind.
  Vec3 size = Vec3::scale(size_own, scale);
  MapItem item;
  item.path = path_from(o, root);
  item.name = o.name();
  item.tag = o.tag();
  item.shown = o.active_in_hierarchy();
  item.centre = o.position() + rot * Vec3::scale(centre_own, scale);
  Vec3 r = flat(rot * Vec3{1, 0, 0}, {1, 0, 0}) * (std::abs(size.x) / 2);
  Vec3 f = flat(rot * Vec3{0, 0, 1}, {0, 0, 1}) * (std::abs(size.z) / 2);
  item.corners = {item.centre - r + f, item.centre + r + f, item.centre + r - f,
                  item.centre - r - f};
  item.bottom = item.centre.y - std::abs(size.y) / 2;
  item.top = item.centre.y + std::abs(size.y) / 2;
  return item;
}

void list_tree(const GameObject& root, LevelMap& map) {
  visit_tree(root, [&](const GameObject& o) {
    const host::Shape* look = o.get_component<host::Shape>();
    // A plane that also has a box collider is left to the loop below, or it would be listed twice.
    if (look && look->kind == host::ShapeKind::kPlane && !o.get_component<physics::BoxCollider>()) {
      MapItem floor = footprint(o, root, {look->size.x, 0, look->size.z}, look->centre);
      floor.kind = MapItem::Kind::kFloor;
      floor.colour = look->colour;
      map.items.push_back(std::move(floor));
    }
    for (auto* c : o.get_components<physics::BoxCollider>()) {
      MapItem item = footprint(o, root, c->size, c->centre);
      item.shown = item.shown && c->enabled();
      Vec3 size = Vec3::scale(c->size, o.lossy_scale());
      const physics::RigidBody* body = body_of(o);
      // The first match decides. A trigger on a vehicle stays a trigger, and a vehicle's own rigid
      // body does not make it a loose one. A kinematic body is not loose either, so it goes on to
      // the ground test and may end as a solid.
      if (c->is_trigger) {
        item.kind = collectible(o.tag()) ? MapItem::Kind::kCollectible : MapItem::Kind::kTrigger;
      } else if (const GameObject* v = vehicle_of(o)) {
        item.kind = MapItem::Kind::kVehicle;
        // The name becomes the vehicle's, while the path still leads to the collider's own object.
        item.name = v->name();
      } else if (body && !body->is_kinematic) {
        item.kind = MapItem::Kind::kBody;
      } else if (item.top <= kGroundTop && std::abs(size.x * size.z) >= kGroundArea) {
        item.kind = MapItem::Kind::kGround;
        if (look) item.colour = look->colour;
      } else {
        item.kind = MapItem::Kind::kSolid;
      }
      map.items.push_back(std::move(item));
    }
    if (o.get_component<host::Camera>()) {
      map.cameras.push_back({path_from(o, root), o.position(), flat(o.forward(), {0, 0, 1}),
                             o.active_in_hierarchy()});
    }
  });
}

int draw_rank(MapItem::Kind k) {
  switch (k) {
    case MapItem::Kind::kGround:
      return 0;
    case MapItem::Kind::kTrigger:
    case MapItem::Kind::kCollectible:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

int level_number(std::string_view name) {
  constexpr std::string_view kPrefix = "Level ";
  if (!name.starts_with(kPrefix)) return 0;
  std::string_view digits = name.substr(kPrefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The number must fill the rest of the name and have no leading zero: "Level 7" gives 7, while
  // "Level 07", "Level 7 New" and "Level " give 0. A number too large for int fails through ec,
  // and "Level -3" parses but falls to the range check.
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.starts_with('0'))
    return 0;
  return n >= 1 && n <= scenes::kLevelCount ? n : 0;
}

LevelMap map_level(host::World& world, int number) {
  if (number < 1 || number > scenes::kLevelCount) {
    throw MapError("there is no level " + std::to_string(number) + " (levels are 1 to " +
                   std::to_string(scenes::kLevelCount) + ")");
  }
  if (!world.has_scene(scenes::kGamePlay)) {
    throw MapError(std::string("the content has no scene \"") + scenes::kGamePlay + "\"");
  }
  // The stored index counts from zero, so level 7 is stored as 6. It is set before the scene
  // loads, so that it is in place when the frames below run.
  world.store().set_int(keys::kSelectedLevelIndex, number - 1);
  world.load_scene(scenes::kGamePlay);
  // The frame that swaps the scene in, the one that starts it (the level is placed), and one
  // more for what the level's own starts show or hide.
  world.run_frames(3);

  LevelMap map;
  map.level = "Level " + std::to_string(number);
  GameObject* mission = world.find_path(map.level);
  // Without the mission root there is no map. The two roots after it are optional and are passed
  // over when not found.
  if (!mission) throw MapError("the level's content \"Levels/" + map.level + "\" was not placed");
  list_tree(*mission, map);
  if (GameObject* extra = world.find_path("Levels/" + map.level + "/" + map.level + " New")) {
    list_tree(*extra, map);
  }
  // The opening (or closing) cut-scene of the level: its camera's place and heading.
  if (GameObject* cut = world.find_path("CutScenes/CutScene " + std::to_string(number))) {
    list_tree(*cut, map);
  }
  std::stable_sort(map.items.begin(), map.items.end(), [](const MapItem& a, const MapItem& b) {
    int ra = draw_rank(a.kind), rb = draw_rank(b.kind);
    if (ra != rb) return ra < rb;
    return ra == 2 && a.top < b.top;
  });

  float inf = std::numeric_limits<float>::infinity();
  // The extent starts inside out, so the first point taken replaces all four limits. If min_x is
  // still above max_x afterwards, nothing was taken; the two checks below rely on this.
  map.min_x = map.min_z = inf;
  map.max_x = map.max_z = -inf;
  auto take = [&](Vec3 p) {
    map.min_x = std::min(map.min_x, p.x);
    map.max_x = std::max(map.max_x, p.x);
    map.min_z = std::min(map.min_z, p.z);
    map.max_z = std::max(map.max_z, p.z);
  };
  // What stands on the ground sets the extent; a ground much larger than the level (a plain
  // under it all) would only shrink the picture.
  for (const MapItem& i : map.items) {
    // Hidden items count as well, which leaves room in the picture for what appears later.
    if (i.kind == MapItem::Kind::kGround || i.kind == MapItem::Kind::kFloor) continue;
    for (Vec3 c : i.corners) take(c);
  }
  for (const MapCamera& c : map.cameras) take(c.position);
  if (map.min_x > map.max_x) {
    for (const MapItem& i : map.items) {
      for (Vec3 c : i.corners) take(c);
    }
  }
  // With no items and no cameras the extent becomes a point at the origin, so no infinity reaches
  // the picture's size.
  if (map.min_x > map.max_x) map.min_x = map.max_x = map.min_z = map.max_z = 0;
  return map;
}

}  // namespace app::map
