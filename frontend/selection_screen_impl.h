// The shared steps of the two selection screens; included by car_selection.cpp and
// charactor_selection.cpp only.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "common/coins.h"
#include "common/progress_keys.h"
#include "frontend/common.h"
#include "frontend/selection_screen.h"
#include "platform/host/world.h"

namespace frontend {

// Items other than 1 and 2 return before the store is read, so they have no flag and can't be
// locked.
template <class Self>
bool SelectionScreen<Self>::locked(int item) const {
  if (item != 1 && item != 2) return false;
  return world().store().get_int(std::string(Self::kLockPrefix) + std::to_string(item)) == 0;
}

// The negative test comes first because the cast would turn -1 into a huge index. The price list
// is filled separately from the models, so a list that is too short ends in an exception naming
// the item, not in a read past the end.
template <class Self>
int SelectionScreen<Self>::price_of(int item) const {
  if (item < 0 || static_cast<std::size_t>(item) >= prices.size()) {
    throw std::out_of_range("prices has no entry " + std::to_string(item));
  }
  return prices[static_cast<std::size_t>(item)];
}

template <class Self>
void SelectionScreen<Self>::click() {
  play_click(*this, named::kClickSound);
}

template <class Self>
void SelectionScreen<Self>::small_click() {
  play_click(*this, named::kClick);
}

// The mediation reference is tested first, and callers use mediation only after this returns true,
// so a scene without a MediationHandler just skips its ads.
template <class Self>
bool SelectionScreen<Self>::can_ask_for_ads() {
  return mediation && reachable(*this);
}

template <class Self>
void SelectionScreen<Self>::on_shown() {
  mediation = world().template find_component<MediationHandler>();
  // The two screens share one stored index but not one list: a value that is no index of this
  // screen's items means item 0 here.
  const int stored = world().store().get_int(keys::kSelectBike);
  // With three items, a stored 2 is kept, while 3 or -1 gives item 0. The sign test must precede
  // the cast.
  c_no = stored >= 0 && static_cast<std::size_t>(stored) < item_count() ? stored : 0;
  // Bring that item into view, so the lock and the price always describe the item the player
  // sees (and pays for).
  auto& models = self().models();
  for (std::size_t k = 0; k < models.size(); ++k) models.at(k).set_active(false);
  for (std::size_t k = 0; k < specification.size(); ++k) specification.at(k).set_active(false);
  // The panel index always follows the item index; the stepping methods move both together, so
  // specification needs an entry for each model.
  spe_no = c_no;
  models.at(static_cast<std::size_t>(c_no)).set_active(true);
  specification.at(static_cast<std::size_t>(spe_no)).set_active(true);
  cash->text = "$ " + std::to_string(world().store().get_int(keys::kCoinsReward));
  check_item();
}

template <class Self>
void SelectionScreen<Self>::on_start() {
  world().set_time_scale(1);
}

// Drops the delayed calls still waiting, such as the 7 s video step and the 3 s scene change, so
// they can't act for a screen that is no longer shown.
template <class Self>
void SelectionScreen<Self>::on_hidden() {
  stop_all_sequences();
  cancel_invoke();
}

// Brings the buttons, lock and price in line with item c_no; run it after each change of item or
// lock flag. The price is looked up before the lock is tested, so even an item that is never
// locked needs an entry in prices, or price_of throws.
template <class Self>
void SelectionScreen<Self>::check_item() {
  CashRequired->text = std::to_string(price_of(c_no));
  if (locked(c_no)) {
    show(self().buy_button());
    hide(Selectbtn);
    show(LockImage);
    show(watchVideoToBuy);
  } else {
    hide(self().buy_button());
    show(Selectbtn);
    hide(LockImage);
    // Replaces the price written above: an unlocked item costs nothing more.
    CashRequired->text = "0";
    hide(watchVideoToBuy);
  }
}

template <class Self>
void SelectionScreen<Self>::NextModleBtn() {
  small_click();
  auto& models = self().models();
  specification.at(static_cast<std::size_t>(spe_no)).set_active(false);
  models.at(static_cast<std::size_t>(c_no)).set_active(false);
  c_no += 1;
  spe_no += 1;
  // Past the last item the row starts again: with three items, stepping from 2 gives 3 > 2, so
  // both indices return to 0.
  if (static_cast<std::size_t>(c_no) > models.size() - 1) {
    c_no = 0;
    spe_no = 0;
  } else {
    for (std::size_t k = 0; k < models.size(); ++k) models.at(k).set_active(false);
  }
  models.at(static_cast<std::size_t>(c_no)).set_active(true);
  specification.at(static_cast<std::size_t>(spe_no)).set_active(true);
  show(self().price_tag());
  check_item();
}

template <class Self>
void SelectionScreen<Self>::PreviousModleBtn() {
  small_click();
  auto& models = self().models();
  models.at(static_cast<std::size_t>(c_no)).set_active(false);
  specification.at(static_cast<std::size_t>(spe_no)).set_active(false);
  show(self().price_tag());
  c_no -= 1;
  spe_no -= 1;
  // Unlike the forward step, this one doesn't wrap. From item 2 it goes to 1 and takes this
  // branch; from 1 or 0 it ends on item 0 below.
  if (c_no >= 1) {
    for (std::size_t k = 0; k < models.size(); ++k) models.at(k).set_active(false);
    models.at(static_cast<std::size_t>(c_no)).set_active(true);
    specification.at(static_cast<std::size_t>(spe_no)).set_active(true);
    show(self().price_tag());
    check_item();
  } else {
    c_no = 0;
    spe_no = 0;
    models.at(0).set_active(true);
    specification.at(0).set_active(true);
    // Item 0 is never locked, so its unlocked state is set directly instead of through check_item,
    // and the price tag is hidden as well.
    hide(self().price_tag());
    hide(LockImage);
    hide(self().buy_button());
    hide(watchVideoToBuy);
    show(Selectbtn);
  }
}

template <class Self>
void SelectionScreen<Self>::buy_item() {
  click();
  host::ProgressStore& store = world().store();
  const int balance = store.get_int(keys::kCoinsReward);
  // Looked up before anything is written, so a missing price throws with the balance and the flags
  // untouched.
  const int price = price_of(c_no);
  if (balance < price) {
    show(LowCashText);
    return;
  }
  // The price is widened to 64 bits before the minus sign, so the negation can't overflow. The
  // label takes the balance that add returns: 800 coins less a price of 500 shows "$ 300".
  cash->text = "$ " + std::to_string(coins::add(store, keys::kCoinsReward, -std::int64_t{price}));
  if (c_no == 2) store.set_int(std::string(Self::kLockPrefix) + "2", 1);
  if (c_no == 1) store.set_int(std::string(Self::kLockPrefix) + "1", 1);
  check_item();
}

template <class Self>
void SelectionScreen<Self>::textoff() {
  hide(LowCashText);
}

// Opens the item on view without touching the coins; check_item then swaps the lock panel for the
// select button.
template <class Self>
void SelectionScreen<Self>::unlock_current_item() {
  world().store().set_int(std::string(Self::kLockPrefix) + std::to_string(c_no), 1);
  check_item();
}

template <class Self>
void SelectionScreen<Self>::load_unlock_video(const char* show_operation) {
  show(loading2);
  click();
  if (can_ask_for_ads()) mediation->LoadRewardedVideo();
  // Gives the video 7 s to load. The timer is started even when no ad can be requested, because
  // the operation it names is what takes the loading2 panel down again.
  invoke(show_operation, 7);
}

// The panel is hidden before the ad test, so the player gets the screen back whether or not a
// video follows. The reward is given by the named operation, not here.
template <class Self>
void SelectionScreen<Self>::show_unlock_video(const char* reward_operation) {
  hide(loading2);
  if (can_ask_for_ads()) mediation->ShowRewardedVideo(RewardUserDelegate(*this, reward_operation));
}

// First step of the 500-coin video: after 7 s ShowVideo runs, and it hands RewardedVideoWithTimer
// over as the reward operation.
template <class Self>
void SelectionScreen<Self>::LoadVideo() {
  load_unlock_video("ShowVideo");
}

template <class Self>
void SelectionScreen<Self>::ShowVideo() {
  show_unlock_video("RewardedVideoWithTimer");
}

template <class Self>
void SelectionScreen<Self>::RewardedVideoWithTimer() {
  const int balance = coins::add(world().store(), keys::kCoinsReward, 500);
  cash->text = std::to_string(balance);
}

template <class Self>
void SelectionScreen<Self>::select_item() {
  // Both selection screens write this same key, and on_shown reads it back as the starting item.
  world().store().set_int(keys::kSelectBike, c_no);
  show(loading);
  click();
}

template <class Self>
void SelectionScreen<Self>::selectmode() {
  click();
  show(loading);
  // The scene change itself is in Delayselectmode; the 3 s leave the loading panel on view first.
  // back() does the same through Mainmode.
  invoke("Delayselectmode", 3);
  self().models().at(static_cast<std::size_t>(c_no)).set_active(false);
}

template <class Self>
void SelectionScreen<Self>::back() {
  show(loading);
  invoke("Mainmode", 3);
  self().models().at(static_cast<std::size_t>(c_no)).set_active(false);
  click();
}

template <class Self>
void SelectionScreen<Self>::Delayselectmode() {
  world().load_scene(Self::kForwardScene);
}

template <class Self>
void SelectionScreen<Self>::Mainmode() {
  world().load_scene(Self::kBackScene);
}

// The operations both screens name alike, in the order the screens list them.
template <class C>
void describe_shared_operations(host::Describer<C>& d) {
  // The names must match the strings used above: "ShowVideo", "RewardedVideoWithTimer",
  // "Delayselectmode" and "Mainmode" are passed as text, so the compiler won't notice a renamed
  // one.
  d.op("NextModleBtn", &C::NextModleBtn);
  d.op("PreviousModleBtn", &C::PreviousModleBtn);
  d.op("textoff", &C::textoff);
  d.op("LoadVideo", &C::LoadVideo);
  d.op("ShowVideo", &C::ShowVideo);
  d.op("RewardedVideoWithTimer", &C::RewardedVideoWithTimer);
  d.op("selectmode", &C::selectmode);
  d.op("Delayselectmode", &C::Delayselectmode);
  d.op("back", &C::back);
  d.op("Mainmode", &C::Mainmode);
}

}  // namespace frontend
