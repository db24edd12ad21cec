// CarSelection: a showroom of up to seventeen vehicles with its own ownership keys ("Vehicle1"
// to "Vehicle17") and its own balance "Score_Coins". No scene change leads to or from it.
#pragma once

#include <vector>

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class CarSelection : public host::Component {
 public:
  HOST_COMPONENT(CarSelection)
  static void describe(host::Describer<CarSelection>& d);

  static constexpr int kMaxVehicles = 17;

  host::Ref<host::GameObject> Price_Bar;
  host::Ref<host::Text> totalEarningTxt;
  host::Ref<host::Text> vehiclePrice;
  host::Ref<host::GameObject> playButton;
  host::Ref<host::GameObject> Lock;
  host::Ref<host::GameObject> BuyButton;
  host::Ref<host::GameObject> insuficientCash;
  host::Ref<host::Button> leftButton;
  host::Ref<host::Button> rightButton;
  host::RefList<host::GameObject> vehicleList;
  std::vector<int> vehiclesPrice;
  host::RefList<host::GameObject> PlayerPosition;
  bool isLocked = false;
  static inline int activeObjectIdx = 0;
  int vehicleindex = 0;
  // The showroom of the loaded scene; empty once that scene is gone.
  static inline host::Ref<CarSelection> ins;

  void on_created() override;
  void on_start() override;
  void on_frame() override;

  void NextVehicle();
  void PreviousVehicle();
  void SelectVehicle(int index);
  void Play();
  void ShowDialogs();
  void Car_False();
  void Wait();

 private:
  bool owned(int k) const;
  int price_of(int k) const;
  void bring_to_stand();
};
