// Makes the kit's components known to content: "VehicleController", "VehicleCamera",
// "MobileControls".
#pragma once

#include "platform/host/describe.h"

void register_vehicle_kit_components(host::ClassRegistry& registry);
