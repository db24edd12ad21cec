// The game's modules as the app sees them: each registers its component classes for content.
#pragma once

#include "platform/host/describe.h"

namespace app {

// The host's own components and every module's, into `registry`. Calling it twice is harmless.
void register_all_components(host::ClassRegistry& registry);

}  // namespace app
