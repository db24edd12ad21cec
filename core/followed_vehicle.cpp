#include "core/followed_vehicle.h"

#include "platform/vehicle_kit/vehicle_kit.h"

void FollowedVehicle::on_created() {
  // Without a kit camera in the scene the kit says so in the log.
  world().service<vehicle_kit::VehicleKit>().set_player_vehicle(game_object());
}
