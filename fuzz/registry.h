// The game's component classes for the fuzz targets, registered once and kept for the fuzzer's
// whole run.
#pragma once

#include "app/modules.h"
#include "platform/host/describe.h"

namespace fuzz {

inline const host::ClassRegistry& registry() {
  static host::ClassRegistry* r = [] {
    auto* out = new host::ClassRegistry;  // lives as long as the fuzzer
    app::register_all_components(*out);
    return out;
  }();
  return *r;
}

}  // namespace fuzz
