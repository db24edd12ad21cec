/*
 * Reaches the world through the calling component to play a click, test the network and open
 * addresses kept in the settings. A missing sound is only logged, while a missing setting throws.
 */
#include "frontend/common.h"

#include <stdexcept>

#include "platform/host/audio.h"
#include "platform/host/world.h"

namespace frontend {

void play_click(const host::Component& by, const char* object_name) {
  host::World& w = by.world();
  host::GameObject* o = w.find(object_name);
  // A missing object and an object without an audio source both end as null, so one check covers
  // them.
  host::AudioSource* source = o ? o->get_component<host::AudioSource>() : nullptr;
  if (!source) {
    w.log().error(std::string(by.type_name()) + ": no active \"" + object_name +
                  "\" with an audio source to click with");
    return;
  }
  source->play();
}

bool reachable(const host::Component& by) {
  return by.world().device().online();
}

std::string required_setting(const host::Component& by, std::string_view key) {
  auto v = by.world().settings().get(key);
  // An empty value counts as missing, so open_setting_address does not pass on an empty address.
  if (!v || v->empty()) {
    throw std::runtime_error("the setting \"" + std::string(key) + "\" is missing");
  }
  return *v;
}

void open_setting_address(const host::Component& by, std::string_view key) {
  by.world().device().open_url(required_setting(by, key));
}

}  // namespace frontend
