// Charactor_Selection: the character screen (build index 3). Forward leads to the gameplay
// loading scene (build index 4), back to "Vehicle Selection" (build index 2). Its lock flags are
// its own ("Charactor1", "Charactor2"); the stored choice "selectbike" is shared with the
// vehicle screen.
#pragma once

#include "frontend/selection_screen.h"

class Charactor_Selection : public frontend::SelectionScreen<Charactor_Selection> {
 public:
  HOST_COMPONENT(Charactor_Selection)
  static void describe(host::Describer<Charactor_Selection>& d);

  static constexpr const char* kLockPrefix = "Charactor";  // "Charactor1", "Charactor2"
  static constexpr int kForwardScene = 4;
  static constexpr int kBackScene = 2;

  host::Ref<host::GameObject> CharactorBuy;
  host::RefList<host::GameObject> Charactor_Model;
  host::Ref<host::GameObject> demandcon;

  void CharactorCheck() { check_item(); }
  void buy_Charactor() { buy_item(); }
  void LoadVideoCharactor() { load_unlock_video("ShowVideoCharactor"); }
  void ShowVideoCharactor() { show_unlock_video("RewardedVideoCharactor"); }
  void RewardedVideoCharactor() { unlock_current_item(); }
  void Charactor_Selected() { select_item(); }
  void MoreGameApp();

  host::RefList<host::GameObject>& models() { return Charactor_Model; }
  host::Ref<host::GameObject>& buy_button() { return CharactorBuy; }
  host::Ref<host::GameObject>& price_tag() { return demandcon; }
};
