// The front end's classes, for content to name.
#pragma once

#include "platform/host/describe.h"

void register_frontend_components(host::ClassRegistry& registry);
