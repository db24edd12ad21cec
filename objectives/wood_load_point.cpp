/*
 * Two marker tags lead to one ending. The first kind starts a fade and leaves the camera swap and
 * the animation to Cam_Change2; the second does both at once. Either way the vehicle is posed and
 * locked on entry, and Cam_Change frees it and restores the view.
 */
#include "objectives/wood_load_point.h"

#include "objectives/parking_terms.h"
#include "platform/host/animator.h"

void WoodLoadPoint::on_start() {
  rb = game_object().get_component<physics::RigidBody>();
}

void WoodLoadPoint::on_trigger_enter(const host::Contact& contact) {
  host::GameObject& vehicle = game_object();
  if (contact.tag() == parking::kLoadingVehicle) {
    parking::pose(vehicle, playertargetPos, playertargetRos, true);
    // Hidden so that the same marker does not start the sequence again.
    parking::marker(contact).set_active(false);
    helimod->set_active(true);
    parking::stop_horn();
    parking::hide_parked_part(vehicle);
    parking::lock_in_plane(*rb);
    parking::manager().MainCarControll->set_active(false);
    parking::manager().FadeIn->set_active(true);
    invoke("Cam_Change2", 2);
    // Cam_Change2 runs at 2 s, which leaves 14 - 2 = 12 s of helicopter scene, as long as in the
    // other branch.
    invoke("Cam_Change", 14);
  } else if (contact.tag() == parking::kLoadingVehicle2) {
    parking::pose(vehicle, playertargetPos, playertargetRos, true);
    parking::marker(contact).set_active(false);
    Camera->set_active(true);
    helimod->set_active(true);
    parking::stop_horn();
    parking::component_on<host::Animator>(helimod).play("Level1Car2Helicopter");
    parking::hide_parked_part(vehicle);
    parking::lock_in_plane(*rb);
    parking::manager().MainCamera->set_active(false);
    parking::manager().MainCarControll->set_active(false);
    invoke("Cam_Change", 12);
  }
}

void WoodLoadPoint::Cam_Change2() {
  UIGame_Manager& m = parking::manager();
  m.FadeOut->set_active(true);
  m.FadeIn->set_active(false);
  parking::component_on<host::Animator>(helimod).play("Level1Helicopter");
  Camera->set_active(true);
  m.MainCamera->set_active(false);
}

void WoodLoadPoint::Cam_Change() {
  // Matters after the first kind of arrival; the second does not show FadeOut.
  parking::manager().FadeOut->set_active(false);
  parking::clear_constraints(*rb);
  parking::back_to_gameplay_view(*Camera, game_object());
}
