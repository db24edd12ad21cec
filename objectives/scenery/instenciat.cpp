/*
 * Names the static `ins` once at program start; on_start then points it at the starting object
 * before copying `env`, so a failed copy still leaves it set.
 */
#include "objectives/scenery/instenciat.h"

#include "platform/host/world.h"

host::Ref<instenciat> instenciat::ins = [] {
  host::Ref<instenciat> r;
  r.set_field_name("ins");
  r.set_owner_name(instenciat::kClassName);
  return r;
}();

void instenciat::on_start() {
  ins = this;
  host::GameObject& copy = world().instantiate(*env, nullptr);
  copy.set_position(game_object().position());
  copy.set_rotation(game_object().rotation());
}
