// The game's one-line pass-through to the host's debug log.
#pragma once

#include <string>

#include "platform/host/log.h"

class Logging {
 public:
  static void Log(host::Log& log, const std::string& message) { log.debug(message); }
};
