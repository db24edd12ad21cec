// A level's route for the autopilot: content/routes/Level N.json, the steps a player takes from
// the briefing's Ok to the level's goal (docs/content.md describes the format). Every driving
// step first waits for the controls: while a staging scene holds the vehicle, the autopilot lets
// go and waits, as a player does.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace app::autopilot {

struct RouteStep {
  enum class Kind {
    kDrive,         // hold throttle and steer for `seconds`
    kTo,            // steer to a point or an object at a wanted speed
    kStop,          // brake to a standstill
    kWait,          // let the game run `seconds`
    kWaitControls,  // until the controls reach the player's vehicle
    kWaitShown,     // until `path` is shown
    kWaitHidden,    // until `path` is hidden
    kHold,          // hold a key (`key`) for `seconds`: the fork, the handbrake
    kPress,         // press the button at `path`, as a player does
  };
  Kind kind = Kind::kWait;
  float throttle = 0, steer = 0;  // kDrive
  double seconds = 0;             // kDrive, kWait, kHold
  std::string path;               // kTo (an object), kWaitShown, kWaitHidden, kPress
  bool to_point = false;          // kTo: `x`, `z` rather than `path`
  float x = 0, z = 0;
  float speed = 20;    // kTo: km/h wanted, below 0 backwards
  float radius = 2;    // kTo: reached this close (metres on the ground)
  std::string key;     // kHold
  double within = 60;  // the step fails when it is not done in this many seconds of game time
  std::string text;    // how the step reads in a message: "to \"Level 1/Truck Parking\""
};

struct Route {
  int level = 0;
  std::vector<RouteStep> steps;
};

class RouteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// content/routes/Level N.json
std::filesystem::path route_file(const std::filesystem::path& content_root, int level);
// Reads a route; throws RouteError naming the file, the step and the field.
Route read_route(const std::filesystem::path& file);
// Every problem of the routes in content/routes, as "file: step N: field: what".
std::vector<std::string> check_routes(const std::filesystem::path& content_root);

}  // namespace app::autopilot
