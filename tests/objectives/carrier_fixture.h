// The parking scene grown for the carrier scripts: the manager's fades, a staged scene's camera,
// and helpers to read a pose. The kit camera follows `vehicle`, so its inputs are the player
// vehicle's inputs.
#pragma once

#include <cmath>
#include <string>

#include "parking_fixture.h"

namespace parking_test {

class CarrierTest : public ParkingTest {
 protected:
  CarrierTest() {
    host::GameObject& hud = *m->MainCarControll->parent();
    m->FadeIn = &world.create_inactive("FadeIn", &hud);
    m->FadeOut = &world.create_inactive("FadeOut", &hud);
    scene_camera = &world.create_object("SceneCamera", level);
    scene_camera->add_component<host::Camera>();
  }

  // A trigger volume that a script sits on, and a body entering it as the physics reports it.
  host::GameObject& make_trigger(const std::string& name, host::Vec3 at = {0, 0, 40}) {
    return make_marker(name, "Untagged", at);
  }
  void touch(host::GameObject& trigger, host::GameObject& body) {
    host::Contact contact{body.get_component<physics::BoxCollider>(), &body, &body};
    world.send_trigger_enter(trigger, contact);
  }

  vehicle_kit::VehicleController& inputs() const { return controller(*vehicle); }
  bool part_shown(const host::GameObject& v) const { return v.child(7)->active_self(); }

  static bool near(host::Vec3 a, host::Vec3 b, float tolerance = 1e-3f) {
    return (a - b).length() < tolerance;
  }
  // Same orientation as the Euler angles, whatever way they are written.
  static bool facing(host::Quat q, host::Vec3 euler) {
    return std::abs(host::Quat::dot(q, host::Quat::from_euler(euler))) > 0.9999f;
  }

  host::GameObject* scene_camera = nullptr;
};

}  // namespace parking_test
