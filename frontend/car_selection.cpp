/*
 * Registers the vehicle screen's fields and operations with the host by name and defines the two
 * operations that do more than forward to the shared SelectionScreen base. Control also passes by
 * name: a reward delegate carries the text of the operation that is to run once the video has
 * earned its reward.
 */
#include "frontend/car_selection.h"

#include "frontend/selection_screen_impl.h"

// Instantiates the base's members for this class here, where the class and the included
// implementation header are both visible.
template class frontend::SelectionScreen<Car_Selection>;

void Car_Selection::describe(host::Describer<Car_Selection>& d) {
  d.field("CarsBuy", &Car_Selection::CarsBuy);
  d.field("watchVideoToBuy", &Car_Selection::watchVideoToBuy);
  d.field("Cars_Model", &Car_Selection::Cars_Model);
  d.field("prices", &Car_Selection::prices);
  d.field("specification", &Car_Selection::specification);
  d.field("c_no", &Car_Selection::c_no);
  d.field("Selectbtn", &Car_Selection::Selectbtn);
  d.field("LowCashText", &Car_Selection::LowCashText);
  d.field("LockImage", &Car_Selection::LockImage);
  d.field("spe_no", &Car_Selection::spe_no);
  d.field("cash", &Car_Selection::cash);
  d.field("CashRequired", &Car_Selection::CashRequired);
  d.field("loading", &Car_Selection::loading);
  d.field("loading2", &Car_Selection::loading2);
  d.field("demandcoins", &Car_Selection::demandcoins);
  d.field("mediation", &Car_Selection::mediation);
  // "UnlockCurrentCar", "ShowVideoCycle" and "RewardedVideoCycle" are also passed as text by this
  // class's own methods, so a rename must change both places.
  d.op("CarCheck", &Car_Selection::CarCheck);
  d.op("buy_Cars", &Car_Selection::buy_Cars);
  d.op("CarUnlockRewardedVideo", &Car_Selection::CarUnlockRewardedVideo);
  d.op("UnlockCurrentCar", &Car_Selection::UnlockCurrentCar);
  d.op("LoadVideoCar", &Car_Selection::LoadVideoCar);
  d.op("ShowVideoCycle", &Car_Selection::ShowVideoCycle);
  d.op("RewardedVideoCycle", &Car_Selection::RewardedVideoCycle);
  d.op("Cars_Selected", &Car_Selection::Cars_Selected);
  d.op("MoreGameApp", &Car_Selection::MoreGameApp);
  frontend::describe_shared_operations(d);
}

void Car_Selection::CarUnlockRewardedVideo() {
  // Relies on a video loaded earlier: no load request, no wait.
  if (can_ask_for_ads())
    mediation->ShowRewardedVideo(RewardUserDelegate(*this, "UnlockCurrentCar"));
}

void Car_Selection::MoreGameApp() {
  // The click comes before the address lookup, which throws when the setting is missing.
  click();
  frontend::open_setting_address(*this, frontend::setting::kDeveloperPage);
}
