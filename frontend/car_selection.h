// Car_Selection: the vehicle screen, "Vehicle Selection". Forward leads to the character screen
// (build index 3), back to the menu (build index 1).
#pragma once

#include "frontend/selection_screen.h"

// Passes itself to the base as the template argument, which lets the base reach this class's
// constants and accessors without virtual calls.
class Car_Selection : public frontend::SelectionScreen<Car_Selection> {
 public:
  HOST_COMPONENT(Car_Selection)
  static void describe(host::Describer<Car_Selection>& d);

  static constexpr const char* kLockPrefix = "Car";  // "Car1", "Car2"
  static constexpr int kForwardScene = 3;
  static constexpr int kBackScene = 1;

  host::Ref<host::GameObject> CarsBuy;
  host::RefList<host::GameObject> Cars_Model;
  host::Ref<host::GameObject> demandcoins;

  void CarCheck() { check_item(); }
  void buy_Cars() { buy_item(); }
  void CarUnlockRewardedVideo();
  void UnlockCurrentCar() { unlock_current_item(); }
  // The unlock by video is a chain in which each step hands on the next one's name as text:
  // LoadVideoCar, ShowVideoCycle, then RewardedVideoCycle, which unlocks the item.
  void LoadVideoCar() { load_unlock_video("ShowVideoCycle"); }
  void ShowVideoCycle() { show_unlock_video("RewardedVideoCycle"); }
  void RewardedVideoCycle() { unlock_current_item(); }
  void Cars_Selected() { select_item(); }
  void MoreGameApp();

  // These accessors give the screen's own fields common names; they return references, so a caller
  // works on the fields themselves.
  host::RefList<host::GameObject>& models() { return Cars_Model; }
  host::Ref<host::GameObject>& buy_button() { return CarsBuy; }
  host::Ref<host::GameObject>& price_tag() { return demandcoins; }
};
