// The level flow's classes, for content to name.
#pragma once

#include "platform/host/describe.h"

void register_core_components(host::ClassRegistry& registry);
