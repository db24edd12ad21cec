/*
 * Hands the kit's three component classes to the registry passed in; content can use them only
 * after this call.
 */
#include "platform/vehicle_kit/register.h"

#include "platform/vehicle_kit/mobile_controls.h"
#include "platform/vehicle_kit/vehicle_camera.h"
#include "platform/vehicle_kit/vehicle_controller.h"

void register_vehicle_kit_components(host::ClassRegistry& registry) {
  registry.add<vehicle_kit::VehicleController>();
  registry.add<vehicle_kit::VehicleCamera>();
  registry.add<vehicle_kit::MobileControls>();
}
