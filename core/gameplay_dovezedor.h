// Places the selected level's additional content ("Levels/Level N New") under that level's own
// object of the gameplay scene.
#pragma once

#include "platform/host/describe.h"

class GamePlay_Dovezedor : public host::Component {
 public:
  HOST_COMPONENT(GamePlay_Dovezedor)
  static void describe(host::Describer<GamePlay_Dovezedor>& d) {
    d.class_field("instace", &GamePlay_Dovezedor::instace);
    d.field("Levels", &GamePlay_Dovezedor::Levels);
    d.field("level", &GamePlay_Dovezedor::level);
  }

  // The loader of the current gameplay scene.
  static host::Ref<GamePlay_Dovezedor> instace;

  host::RefList<host::GameObject> Levels;  // one object per level index
  host::Ref<host::GameObject> level;       // root of the placed additional content

  void on_start() override;
};
