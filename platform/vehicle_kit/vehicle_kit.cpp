/*
 * Works out the player's vehicle afresh on each call instead of storing it: a kit camera is
 * picked, its target is the vehicle, and the target's VehicleController is the controller. Cameras
 * and on-screen controls enter and leave two pointer lists, from which the kit's answers are read.
 * The free player_ functions look up the world's VehicleKit first and return null when there is
 * none. Muting acts on a child object found by name, and the control scheme sits apart in one
 * process-wide atomic.
 */
#include "platform/vehicle_kit/vehicle_kit.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/host/ref.h"
#include "platform/vehicle_kit/mobile_controls.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace vehicle_kit {

namespace {
std::atomic<int> g_scheme{static_cast<int>(ControlScheme::kTouchButtons)};
}

ControlScheme control_scheme() {
  return static_cast<ControlScheme>(g_scheme.load());
}

void set_control_scheme(ControlScheme scheme) {
  g_scheme.store(static_cast<int>(scheme));
}

bool set_control_scheme(int scheme) {
  // The bounds mirror the enumerators 0 to 2, so a new scheme needs them widened; -1 or 3 leaves
  // the current scheme in force.
  if (scheme < 0 || scheme > 2) return false;
  g_scheme.store(scheme);
  return true;
}

VehicleCamera* VehicleKit::camera() const {
  // Newest first: with A, B and C added in that order and C hidden, B wins; with all three hidden,
  // C is returned below.
  for (auto it = cameras_.rbegin(); it != cameras_.rend(); ++it) {
    if ((*it)->is_active_and_enabled()) return *it;
  }
  return cameras_.empty() ? nullptr : cameras_.back();
}

host::GameObject* VehicleKit::player_vehicle() const {
  VehicleCamera* c = camera();
  return c ? c->target.try_get() : nullptr;
}

VehicleController* VehicleKit::player_controller() const {
  host::GameObject* v = player_vehicle();
  return v ? v->get_component<VehicleController>() : nullptr;
}

void VehicleKit::set_player_vehicle(host::GameObject& vehicle) {
  if (VehicleCamera* c = camera()) {
    c->target = &vehicle;
  } else {
    // The vehicle is not remembered, so a camera added later does not start following it.
    world_.log().error("vehicle kit: no kit camera to follow " + vehicle.path());
  }
}

bool VehicleKit::controls_shown() const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [](const MobileControls* m) { return m->is_active_and_enabled(); });
}

void VehicleKit::add(VehicleCamera& camera) {
  // A repeated add keeps the first place in the list, which matters because camera() prefers later
  // entries.
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
    cameras_.push_back(&camera);
  }
}
void VehicleKit::remove(VehicleCamera& camera) {
  std::erase(cameras_, &camera);
}
void VehicleKit::add(MobileControls& controls) {
  if (std::find(controls_.begin(), controls_.end(), &controls) == controls_.end()) {
    controls_.push_back(&controls);
  }
}
void VehicleKit::remove(MobileControls& controls) {
  std::erase(controls_, &controls);
}

host::GameObject* player_vehicle(const host::World& world) {
  auto* kit = world.find_service<VehicleKit>();
  return kit ? kit->player_vehicle() : nullptr;
}

bool part_of_vehicle(const host::GameObject& o, const host::GameObject* vehicle) {
  return vehicle && (&o == vehicle || o.is_descendant_of(*vehicle));
}

VehicleController* player_controller(host::World& world) {
  auto* kit = world.find_service<VehicleKit>();
  return kit ? kit->player_controller() : nullptr;
}

host::GameObject* audio_sources(const host::GameObject& vehicle) {
  for (auto& c : vehicle.children()) {
    // Only direct children are looked at, and one already destroyed is passed over even while
    // still listed.
    if (c->name() == kAudioSourcesName && !c->destroyed()) return c.get();
  }
  return nullptr;
}

bool set_muted(const host::GameObject& vehicle, bool muted) {
  host::GameObject* a = audio_sources(vehicle);
  if (!a) return false;
  a->set_active(!muted);
  return true;
}

void mute(const host::GameObject& vehicle, bool muted) {
  if (!set_muted(vehicle, muted)) {
    throw host::MissingReference("\"" + std::string(kAudioSourcesName) + "\" of " + vehicle.path());
  }
}

// ---- MobileControls ----------------------------------------------------------------------

void MobileControls::on_shown() {
  world().service<VehicleKit>().add(*this);
}

void MobileControls::on_hidden() {
  // Hiding may come when the world has no kit; then there is no list to leave.
  if (auto* kit = world().find_service<VehicleKit>()) kit->remove(*this);
}

}  // namespace vehicle_kit
