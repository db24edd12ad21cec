// Small things every front-end screen does: clicks, the network test before ad calls, the outside
// addresses from the settings, showing and hiding referenced objects.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/component.h"
#include "platform/host/game_object.h"
#include "platform/host/ref.h"

namespace frontend {

// Names of the outside addresses in the settings (content/settings.json).
namespace setting {
inline constexpr const char* kGameStorePage = "store_page";
inline constexpr const char* kDeveloperPage = "developer_page";
inline constexpr const char* kPrivacyPolicy = "privacy_policy";
inline constexpr const char* kOtherProductPage = "other_product_page";
inline constexpr const char* kFeedbackEmail = "feedback_email";
}  // namespace setting

// Plays the audio source of the object of that name ("Click Sound", "Click"), looked up now
// among the active objects. A scene without it only loses the sound: one error line, and the
// press goes on.
void play_click(const host::Component& by, const char* object_name);

// The host reports the internet reachable, by mobile data or a local network.
bool reachable(const host::Component& by);

// A setting the screen cannot do without; throws (the host logs it) when content lacks it.
std::string required_setting(const host::Component& by, std::string_view key);

// Opens the address in the setting `key` with the device's opener.
void open_setting_address(const host::Component& by, std::string_view key);

inline void show(const host::Ref<host::GameObject>& o) {
  o->set_active(true);
}
inline void hide(const host::Ref<host::GameObject>& o) {
  o->set_active(false);
}

}  // namespace frontend
