/*
 * Ends a simulated startActivity by storing a copy of the intent, or by throwing BridgeError while
 * no_handler_ is set.
 */
#include "platform/android/recording_bridge.h"

namespace android {

std::string no_activity_message(const Intent& intent) {
  return "android.content.ActivityNotFoundException: No Activity found to handle Intent { act=" +
         intent.action + " dat=" + intent.data + " }";
}

void RecordingBridge::start_activity(const Intent& intent) {
  if (no_handler_) throw BridgeError(no_activity_message(intent));
  started_.push_back(intent);
}

}  // namespace android
