// The game's own vehicle controllers, for content to name.
#pragma once

#include "platform/host/describe.h"

void register_vehicles_components(host::ClassRegistry& registry);
