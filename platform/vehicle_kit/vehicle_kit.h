// The vehicle kit's shared state in one world, and what game code asks of the kit.
//
// The player's vehicle is the vehicle the kit camera follows: setting the camera's target makes
// another vehicle the player's. The player's input (the host's axes "Horizontal" and "Vertical",
// the "Jump" axis or the Space key for the handbrake, standing in for whichever on-screen scheme
// is chosen) reaches that vehicle only while its controller is enabled and can be controlled and
// some MobileControls component is shown. Inputs written directly on a controller stay until
// written again; when the player's input stops reaching a vehicle, the inputs it had written are
// released (set to 0), unless something wrote over them since.
#pragma once

#include <vector>

#include "platform/host/world.h"

namespace vehicle_kit {

class VehicleController;
class VehicleCamera;
class MobileControls;

// The child every kit vehicle carries its sounds under; hiding it mutes the vehicle.
inline constexpr const char* kAudioSourcesName = "All Audio Sources";

// The on-screen control scheme, for the whole process (it outlives scenes and worlds).
enum class ControlScheme : int { kTouchButtons = 0, kTilt = 1, kSteeringWheel = 2 };
ControlScheme control_scheme();
void set_control_scheme(ControlScheme scheme);
// From a stored or content integer; values other than 0, 1, 2 are refused (false).
bool set_control_scheme(int scheme);

class VehicleKit {
 public:
  explicit VehicleKit(host::World& world) : world_(world) {}

  // The kit camera: the one shown, else the one made last (a camera whose object is hidden
  // during a cut-scene still names the player's vehicle).
  VehicleCamera* camera() const;
  // The camera's target, or null when there is no camera or it has no target.
  host::GameObject* player_vehicle() const;
  VehicleController* player_controller() const;
  void set_player_vehicle(host::GameObject& vehicle);
  // True while some MobileControls component is shown.
  bool controls_shown() const;

  // Called by the components.
  void add(VehicleCamera& camera);
  void remove(VehicleCamera& camera);
  void add(MobileControls& controls);
  void remove(MobileControls& controls);

 private:
  host::World& world_;
  std::vector<VehicleCamera*> cameras_;
  std::vector<MobileControls*> controls_;
};

// Shorthands for game code.
host::GameObject* player_vehicle(const host::World& world);
// Whether `o` is `vehicle` or one of its parts; false for no vehicle.
bool part_of_vehicle(const host::GameObject& o, const host::GameObject* vehicle);
VehicleController* player_controller(host::World& world);
// The vehicle's "All Audio Sources" child, or null.
host::GameObject* audio_sources(const host::GameObject& vehicle);
// Hides (mutes) or shows (unmutes) the vehicle's "All Audio Sources"; false when it has none.
bool set_muted(const host::GameObject& vehicle, bool muted);
// The same for game steps that cannot go on without the child: a vehicle without one throws
// host::MissingReference naming it, which the host logs at the step's edge.
void mute(const host::GameObject& vehicle, bool muted);

}  // namespace vehicle_kit
