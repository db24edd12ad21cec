// The advertising classes that content may name.
#pragma once

#include "platform/host/describe.h"

void register_ads_components(host::ClassRegistry& registry);
