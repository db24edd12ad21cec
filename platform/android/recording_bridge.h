// The bridge for tests and headless runs: every activity start is kept, and the platform can be
// told to have no app for it.
#pragma once

#include <vector>

#include "platform/android/simulated_bridge.h"

namespace android {

class RecordingBridge : public SimulatedBridge {
 public:
  // Intents whose activity started, oldest first.
  const std::vector<Intent>& started() const { return started_; }
  // From now on no app handles any intent: startActivity fails as the platform's does.
  void set_no_handler(bool none) { no_handler_ = none; }

 protected:
  void start_activity(const Intent& intent) override;

 private:
  std::vector<Intent> started_;
  bool no_handler_ = false;
};

// The text the platform gives when no activity handles an intent.
std::string no_activity_message(const Intent& intent);

}  // namespace android
