// The `velmora` command line: play, run a scenario, check the content.
#pragma once

#include <functional>

#include "platform/host/describe.h"

namespace app {

struct CliOptions {
  // More component classes to register after the game's (a test build's fixtures).
  std::function<void(host::ClassRegistry&)> extra_components;
};

int run_cli(int argc, char** argv, const CliOptions& options = {});

}  // namespace app
