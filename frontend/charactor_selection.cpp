/*
 * Registers the character screen's fields and operations with the host by name and defines its one
 * operation that does not simply forward to the shared SelectionScreen base. Checking, buying,
 * unlocking and selecting run in that base, reached through the short forwards in the class. What
 * differs from the vehicle screen is the set of names, the lock prefix, the neighbouring scenes
 * and the page opened here.
 */
#include "frontend/charactor_selection.h"

#include "frontend/selection_screen_impl.h"

// The base is a template, so this screen gets its own instantiation, separate from the vehicle
// screen's.
template class frontend::SelectionScreen<Charactor_Selection>;

void Charactor_Selection::describe(host::Describer<Charactor_Selection>& d) {
  d.field("CharactorBuy", &Charactor_Selection::CharactorBuy);
  d.field("watchVideoToBuy", &Charactor_Selection::watchVideoToBuy);
  d.field("Charactor_Model", &Charactor_Selection::Charactor_Model);
  d.field("prices", &Charactor_Selection::prices);
  d.field("specification", &Charactor_Selection::specification);
  d.field("c_no", &Charactor_Selection::c_no);
  d.field("Selectbtn", &Charactor_Selection::Selectbtn);
  d.field("LowCashText", &Charactor_Selection::LowCashText);
  d.field("LockImage", &Charactor_Selection::LockImage);
  d.field("spe_no", &Charactor_Selection::spe_no);
  d.field("cash", &Charactor_Selection::cash);
  d.field("CashRequired", &Charactor_Selection::CashRequired);
  d.field("loading", &Charactor_Selection::loading);
  d.field("loading2", &Charactor_Selection::loading2);
  d.field("demandcon", &Charactor_Selection::demandcon);
  d.field("mediation", &Charactor_Selection::mediation);
  d.op("CharactorCheck", &Charactor_Selection::CharactorCheck);
  d.op("buy_Charactor", &Charactor_Selection::buy_Charactor);
  // LoadVideoCharactor passes on "ShowVideoCharactor", and that one passes on
  // "RewardedVideoCharactor"; the texts registered here must stay equal to the ones used there.
  d.op("LoadVideoCharactor", &Charactor_Selection::LoadVideoCharactor);
  d.op("ShowVideoCharactor", &Charactor_Selection::ShowVideoCharactor);
  d.op("RewardedVideoCharactor", &Charactor_Selection::RewardedVideoCharactor);
  d.op("Charactor_Selected", &Charactor_Selection::Charactor_Selected);
  d.op("MoreGameApp", &Charactor_Selection::MoreGameApp);
  frontend::describe_shared_operations(d);
}

void Charactor_Selection::MoreGameApp() {
  // Another product's page, and no click (unlike the vehicle screen).
  frontend::open_setting_address(*this, frontend::setting::kOtherProductPage);
}
