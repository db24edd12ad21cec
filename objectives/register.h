// The parking, carrier and scenery scripts, for content to name.
#pragma once

#include "platform/host/describe.h"

void register_objectives_components(host::ClassRegistry& registry);
