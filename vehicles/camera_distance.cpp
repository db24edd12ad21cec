/*
 * Copies two content values onto the shared vehicle camera once at start, after checking that the
 * manager instance exists.
 */
#include "vehicles/camera_distance.h"

#include "core/ui_game_manager.h"
#include "platform/vehicle_kit/vehicle_camera.h"

void CameraDistance::on_start() {
  UIGame_Manager* manager = UIGame_Manager::instance.try_get();
  if (!manager) throw host::MissingReference("instance", "UIGame_Manager");
  vehicle_kit::VehicleCamera& camera = manager->VehicleCam.get();
  camera.follow_distance = _Distance;
  camera.follow_height = _Height;
}
