// A level seen from above, for its author: what `velmora map "Level N"` draws. The level is
// played for a moment in the gameplay scene (its mission content and its " New" content placed
// as in a run), then every box collider under the two roots is listed, shown or hidden, with
// what it is: ground, a solid, a trigger with its tag, a collectible, a vehicle, a loose body.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/math.h"

namespace host {
class World;
}

namespace app::map {

struct MapError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct MapItem {
  // kFloor: a flat shape drawn on the ground (a road, water, a painted bay), nothing to hit.
  enum class Kind { kGround, kFloor, kSolid, kTrigger, kCollectible, kVehicle, kBody };
  Kind kind = Kind::kSolid;
  std::string path;   // from the level's root, "Level 4/Crane/Leg"
  std::string name;   // the object's name; for a vehicle, the vehicle's
  std::string tag;    // the collider's object's tag
  bool shown = true;  // active when the level is under way (hidden ones come later)
  // The box's footprint on the ground, corner by corner (x, z), and its heights.
  std::array<host::Vec3, 4> corners{};
  host::Vec3 centre{};
  float bottom = 0, top = 0;
  // The colour of its look (ground and floors), red, green, blue in 0..1; none: the map's own.
  std::optional<host::Vec3> colour;
};

struct MapCamera {
  std::string path;
  host::Vec3 position{};
  host::Vec3 forward{0, 0, 1};  // on the ground
  bool shown = true;
};

struct LevelMap {
  std::string level;           // "Level 4"
  std::vector<MapItem> items;  // ground, floors, then from the lowest top up; triggers last
  std::vector<MapCamera> cameras;
  // The extent on the ground of what stands there (the ground itself only when nothing does),
  // metres.
  float min_x = 0, max_x = 0, min_z = 0, max_z = 0;
};

// "Level 7" -> 7; 0 for anything else.
int level_number(std::string_view name);

// Loads the gameplay scene for level `number` (1..20) in `world`, whose content is loaded and
// whose classes are registered, runs the frames that place the level, and lists it. Throws
// MapError when the level is not there.
LevelMap map_level(host::World& world, int number);

struct PngOptions {
  float pixels_per_metre = 0;  // 0: chosen so the longer side is about 1800 pixels
  std::string font;            // a TrueType font for the labels; empty: no labels
};

// Whether this build can write pictures (SDL2, SDL2_ttf and SDL2_image were found).
bool png_built();

// Draws the map to scale with a metre grid and writes it as PNG. Returns "" or why it failed.
std::string write_png(const LevelMap& map, const std::string& file, const PngOptions& options);

}  // namespace app::map
