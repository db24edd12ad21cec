// The bridge on a desktop: the feedback e-mail intent ("ACTION_SENDTO" with a mailto: address)
// becomes one mailto: address with recipients, subject and body, handed to the system's opener.
// Any other intent has no app to handle it, as on a phone without one.
#pragma once

#include <memory>
#include <string>

#include "platform/android/simulated_bridge.h"
#include "platform/android/system_opener.h"

namespace host {
class World;
}

namespace android {

class DesktopBridge : public SimulatedBridge {
 public:
  explicit DesktopBridge(std::shared_ptr<SystemOpener> opener = std::make_shared<SystemOpener>());
  SystemOpener& opener() { return *opener_; }

  // The mailto: address an e-mail intent turns into; empty for any other intent.
  static std::string mail_address_of(const Intent& intent);

 protected:
  void start_activity(const Intent& intent) override;

 private:
  std::shared_ptr<SystemOpener> opener_;
};

// For the desktop app: the world's bridge becomes a DesktopBridge and the device opens its
// addresses with the same opener.
void install_desktop_platform(
    host::World& world, std::shared_ptr<SystemOpener> opener = std::make_shared<SystemOpener>());

}  // namespace android
