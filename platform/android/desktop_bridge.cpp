#include "platform/android/desktop_bridge.h"

#include "platform/android/mailto.h"
#include "platform/android/recording_bridge.h"
#include "platform/host/world.h"

namespace android {

namespace {
constexpr std::string_view kMailto = "mailto:";

std::string text_extra(const Intent& intent, const char* name) {
  const Arg* a = intent.extra(name);
  if (!a) return {};
  if (auto* s = std::get_if<std::string>(a)) return *s;
  return {};
}
}  // namespace

DesktopBridge::DesktopBridge(std::shared_ptr<SystemOpener> opener) : opener_(std::move(opener)) {}

std::string DesktopBridge::mail_address_of(const Intent& intent) {
  if (intent.action != kActionSendTo || intent.data.compare(0, kMailto.size(), kMailto) != 0) {
    return {};
  }
  std::vector<std::string> to;
  if (const Arg* a = intent.extra(kExtraEmail)) {
    if (auto* list = std::get_if<std::vector<std::string>>(a)) {
      to = *list;
    } else if (auto* one = std::get_if<std::string>(a)) {
      to.push_back(*one);
    }
  }
  std::string address =
      mailto_address(to, text_extra(intent, kExtraSubject), text_extra(intent, kExtraText));
  // An address already in the data ("mailto:someone@example.org") comes first, as written.
  std::string in_data = intent.data.substr(kMailto.size(), intent.data.find('?') - kMailto.size());
  if (!in_data.empty()) {
    address.insert(kMailto.size(), to.empty() ? in_data : in_data + ",");
  }
  return address;
}

void DesktopBridge::start_activity(const Intent& intent) {
  std::string address = mail_address_of(intent);
  if (address.empty()) throw BridgeError(no_activity_message(intent));
  try {
    // The bridge sends the feedback e-mail; it opens nothing else.
    opener_->open(address, "mailto");
  } catch (const OpenError& e) {
    throw BridgeError(no_activity_message(intent) + ": " + e.what());
  }
}

void install_desktop_platform(host::World& world, std::shared_ptr<SystemOpener> opener) {
  world.service<BridgeService>().install(std::make_unique<DesktopBridge>(opener));
  // The game's links are its store pages, the studio's page and the privacy page: https only
  // (a mailto: address reaches the opener only as the feedback e-mail, through the bridge).
  world.device().set_opener(
      [opener](const std::string& address) { opener->open(address, "https"); });
}

}  // namespace android
