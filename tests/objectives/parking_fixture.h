// A small gameplay scene built in code: the level flow manager with the heads-up objects the
// parking scripts switch, a kit vehicle the kit camera follows, and markers to drive onto.
// Frames are a quarter second, so "after 3 s" is exactly twelve frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui_game_manager.h"
#include "platform/host/animator.h"
#include "platform/host/audio.h"
#include "platform/host/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle_kit/mobile_controls.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "platform/vehicle_kit/vehicle_controller.h"

namespace parking_test {

inline constexpr double kFrame = 0.25;

class ParkingTest : public ::testing::Test {
 protected:
  ParkingTest() {
    // No level content and an opening that never ends: the scripts under test run the show.
    world.store().set_int("SelectedLevelIndex", -1);

    host::GameObject& hud = world.create_object("Hud");
    auto panel = [&](const char* name) { return &world.create_inactive(name, &hud); };
    host::GameObject& manager_object = world.create_inactive("Manager");
    m = &manager_object.add_component<UIGame_Manager>();
    m->TimeScene = 1e6f;
    m->CoinsText = &world.create_object("Coins", &hud).add_component<host::Text>();
    m->victorycoin = &world.create_object("VictoryCoins", &hud).add_component<host::Text>();
    m->VictoryPanel = panel("VictoryPanel");
    m->CompletePannel = panel("CompletePannel");
    m->StatementPanel = panel("StatementPanel");
    m->PausePannel = panel("PausePannel");
    m->ParkingImage = panel("ParkingImage");
    m->SucessParticel = panel("SucessParticel");
    host::GameObject& controls = world.create_object("MainCarControll", &hud);
    controls.add_component<vehicle_kit::MobileControls>();
    m->MainCarControll = &controls;
    horn = &world.create_object("Horn").add_component<host::AudioSource>();
    horn->clip = "siren";
    m->HornFunction = horn;

    level = &world.create_object("Level");
    vehicle = &make_vehicle("Car");
    main_camera = &world.create_object("MainCamera");
    kit_camera = &main_camera->add_component<vehicle_kit::VehicleCamera>();
    kit_camera->target = vehicle;
    m->MainCamera = main_camera;
    for (int i = 0; i < 3; ++i) {
      m->GameCutScene.push_back(&world.create_inactive("CutScene" + std::to_string(i)));
    }
    manager_object.set_active(true);
  }

  // Starts everything made so far: the manager first, then whatever the test put on the vehicle.
  void start() {
    world.step(kFrame);
    m->level = level;  // the level root, as if the manager had placed this content
  }

  // A kit vehicle as the levels build them: a body, the kit controller, its sounds as child 0
  // and the part hidden while parked as child 7.
  host::GameObject& make_vehicle(const std::string& name, host::GameObject* parent = nullptr) {
    host::GameObject& v = world.create_object(name, parent ? parent : level);
    auto& body = v.add_component<physics::RigidBody>();
    body.use_gravity = false;  // no ground: it stays where the test puts it
    v.add_component<physics::BoxCollider>().size = {2, 1, 4};
    world.create_object("All Audio Sources", &v);
    for (int i = 1; i < 7; ++i) world.create_object("Part " + std::to_string(i), &v);
    world.create_object("Roof Sign", &v);  // child 7
    v.add_component<vehicle_kit::VehicleController>();
    return v;
  }

  host::GameObject& make_marker(const std::string& name, const std::string& tag,
                                host::Vec3 position = {0, 0, 20}) {
    host::GameObject& marker = world.create_object(name, level);
    marker.set_tag(tag);
    marker.set_local_position(position);
    auto& trigger = marker.add_component<physics::BoxCollider>();
    trigger.is_trigger = true;
    trigger.size = {4, 2, 6};
    return marker;
  }

  // The vehicle's body enters the marker's trigger volume, as the physics reports it.
  void enter(host::GameObject& who, host::GameObject& marker) {
    host::Contact contact{marker.get_component<physics::BoxCollider>(), &marker, &marker};
    world.send_trigger_enter(who, contact);
  }

  void seconds(double s) { world.run_frames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  bool shown(const host::GameObject& o) const { return o.active_in_hierarchy(); }
  bool muted(const host::GameObject& v) const {
    return !v.find_child("All Audio Sources")->active_self();
  }
  physics::RigidBody& body(const host::GameObject& v) const {
    return *v.get_component<physics::RigidBody>();
  }
  vehicle_kit::VehicleController& controller(const host::GameObject& v) const {
    return *v.get_component<vehicle_kit::VehicleController>();
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (auto& l : world.log().lines()) {
      if (l.level == host::LogLine::Level::kError) out.push_back(l.text);
    }
    return out;
  }
  // The victory banner is the manager's answer to SuccessPannel.
  bool succeeded() const { return shown(*m->VictoryPanel); }

  host::World world;
  UIGame_Manager* m = nullptr;
  host::AudioSource* horn = nullptr;
  host::GameObject* level = nullptr;
  host::GameObject* vehicle = nullptr;
  host::GameObject* main_camera = nullptr;
  vehicle_kit::VehicleCamera* kit_camera = nullptr;
};

}  // namespace parking_test
