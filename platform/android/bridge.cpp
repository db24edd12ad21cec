/*
 * Gives a world its bridge, recording by default; a null install is ignored, so bridge() stays
 * dereferenceable.
 */
#include "platform/android/bridge.h"

#include "platform/android/recording_bridge.h"

namespace android {

BridgeService::BridgeService(host::World&) : bridge_(std::make_unique<RecordingBridge>()) {}

BridgeService::~BridgeService() = default;

void BridgeService::install(std::unique_ptr<Bridge> bridge) {
  if (bridge) bridge_ = std::move(bridge);
}

}  // namespace android
