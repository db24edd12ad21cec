// The analytics classes that content may name.
#pragma once

#include "platform/host/describe.h"

void register_analytics_components(host::ClassRegistry& registry);
