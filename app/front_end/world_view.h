// What the player sees of the world: the shown box colliders and wheels seen from above, the
// player's vehicle (the one the kit camera follows) and the trigger volumes around it. The
// window draws these; the console prints the vehicle's line and the nearby triggers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/host/math.h"

namespace host {
class World;
}

namespace app::front_end {

// A box seen from above: its centre, its half extents along its own right and forward axes
// (flattened onto the ground), and how high it is.
struct WorldBox {
  enum class Kind { kScenery, kTrigger, kBody, kPlayer };
  Kind kind = Kind::kScenery;
  std::string name;
  std::string tag;
  host::Vec3 centre{};
  host::Vec3 right{1, 0, 0};    // unit, on the ground
  host::Vec3 forward{0, 0, 1};  // unit, on the ground
  float half_width = 0.5f;      // along right
  float half_length = 0.5f;     // along forward
  float bottom = 0, top = 0;    // world heights

  // The four corners on the ground, around the box.
  std::vector<host::Vec3> corners() const;
};

struct WheelMark {
  host::Vec3 position{};
  host::Vec3 forward{0, 0, 1};  // where it rolls, on the ground
  float radius = 0.4f;
  bool player = false;
};

// The shown box colliders of the world, lowest top first (the order to draw them in).
std::vector<WorldBox> collect_boxes(const host::World& world);
std::vector<WheelMark> collect_wheels(const host::World& world);

struct TriggerNear {
  std::string name;
  std::string tag;     // its object's tag: what it is to the game ("ParkPoint", "coin")
  float distance = 0;  // metres on the ground, centre to centre
  float ahead = 0;     // metres along the vehicle's heading (negative: behind)
  float right = 0;     // metres to its right (negative: left)
};

struct PlayerView {
  bool present = false;
  std::string name;
  host::Vec3 position{};
  host::Vec3 forward{0, 0, 1};  // on the ground
  host::Vec3 right{1, 0, 0};
  float heading = 0;  // degrees, 0 along +z, 90 along +x
  float speed_kmh = 0;
  bool controls = false;              // whether the player's input reaches it now
  std::vector<TriggerNear> triggers;  // the shown triggers, nearest first
  // What the shown direction arrows point at (their targets; its name and tag), as a trigger is.
  std::vector<TriggerNear> arrows;
};

// The player's vehicle and up to `max_triggers` triggers nearest to it.
PlayerView describe_player(const host::World& world, std::size_t max_triggers = 6);

// A view from above with the heading up the screen: `anchor` (screen pixels) is where `centre`
// is drawn, and the screen's up is `forward`.
struct TopDown {
  host::Vec3 centre{};
  host::Vec3 forward{0, 0, 1};
  host::Vec3 right{1, 0, 0};
  float pixels_per_metre = 10;
  float anchor_x = 0, anchor_y = 0;

  static TopDown following(const PlayerView& player, float pixels_per_metre, float anchor_x,
                           float anchor_y);
  std::pair<float, float> to_screen(host::Vec3 world) const;
};

}  // namespace app::front_end
