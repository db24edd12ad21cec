// The gameplay scene of the parking tests with the player's vehicle tagged "Player", and trigger
// volumes the scenery scripts sit on. A volume can be told of an entry directly (`touch`), or
// the vehicle can be moved into it and the physics left to find the entry (`drive_into`), which
// is how a trigger that switched its collider off is shown to stay quiet.
#pragma once

#include <string>

#include "parking_fixture.h"
#include "platform/host/animator.h"

namespace parking_test {

class SceneryTest : public ParkingTest {
 protected:
  SceneryTest() { vehicle->set_tag("Player"); }

  host::GameObject& make_trigger(const std::string& name, host::Vec3 position = {0, 0, 20}) {
    host::GameObject& t = world.create_object(name, level);
    t.set_local_position(position);
    auto& box = t.add_component<physics::BoxCollider>();
    box.is_trigger = true;
    box.size = {6, 3, 6};
    return t;
  }

  // A hidden object with a disabled animator that starts `motion` when it is enabled.
  host::GameObject& make_animated(const std::string& name, const std::string& motion = "Move") {
    host::GameObject& o = world.create_inactive(name, level);
    auto& a = o.add_component<host::Animator>();
    a.default_state = motion;
    a.set_enabled(false);
    return o;
  }

  // `who` enters the volume, as the physics reports it to both sides.
  void touch(host::GameObject& trigger, host::GameObject* who = nullptr) {
    host::GameObject& body = who ? *who : *vehicle;
    host::Contact to_trigger{body.get_component<physics::BoxCollider>(), &body, &body};
    world.send_trigger_enter(trigger, to_trigger);
    enter(body, trigger);
  }

  // The vehicle is put inside the volume and one frame runs, its physics steps included.
  void drive_into(const host::GameObject& trigger) {
    vehicle->set_position(trigger.position());
    world.step(kFrame);
  }
  void drive_away() {
    vehicle->set_position({0, 0, -200});
    world.step(kFrame);
  }

  host::Animator& animator(const host::GameObject& o) const {
    return *o.get_component<host::Animator>();
  }
  bool collider_on(const host::GameObject& o) const {
    return o.get_component<physics::BoxCollider>()->enabled();
  }
};

}  // namespace parking_test
