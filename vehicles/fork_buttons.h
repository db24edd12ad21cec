// The forklift's fork on the touch controls: "Fork Up" and "Fork Down" buttons that hold Page Up
// or Page Down for `holdSeconds` of game time per press, as the keyboard keys would be held,
// so the fork moves by ForkController's own rule. A press of either lets go of the other. The
// two buttons show only while the player's vehicle (the one the kit camera follows) carries a
// ForkController, so they stay out of the way in the other levels.
//
// Content: an object among the driving controls (the gameplay scene's MainCarControll) carries
// this component; `ForkUpButton` and `ForkDownButton` are its two button objects, whose presses
// call "ForkUp" and "ForkDown" on it.
#pragma once

#include "platform/host/describe.h"

class ForkButtons : public host::Component {
 public:
  HOST_COMPONENT(ForkButtons)
  static void describe(host::Describer<ForkButtons>& d) {
    d.field("ForkUpButton", &ForkButtons::ForkUpButton);
    d.field("ForkDownButton", &ForkButtons::ForkDownButton);
    d.field("holdSeconds", &ForkButtons::holdSeconds);
    d.op("ForkUp", &ForkButtons::ForkUp);
    d.op("ForkDown", &ForkButtons::ForkDown);
    d.op("ReleaseFork", &ForkButtons::ReleaseFork);
  }

  host::Ref<host::GameObject> ForkUpButton;
  host::Ref<host::GameObject> ForkDownButton;
  float holdSeconds = 0.5f;

  void ForkUp();
  void ForkDown();
  void ReleaseFork();
  void on_frame() override;

 private:
  void hold(bool up);
};
