// What the vehicle screen (Car_Selection) and the character screen (Charactor_Selection) share,
// step for step: one item of a row on view with its specification panel and price, items 1 and
// 2 locked until paid for or unlocked by a rewarded video, a 500-coin video, and a scene change
// 3 s after the forward or back button. Each screen supplies its own names through Self:
// models(), buy_button(), price_tag(), the lock-flag prefix and the build indices it leads to.
#pragma once

#include <string>
#include <vector>

#include "ads/mediation_handler.h"
#include "platform/host/describe.h"
#include "platform/host/widgets.h"

namespace frontend {

template <class Self>
class SelectionScreen : public host::Component {
 public:
  host::Ref<host::GameObject> watchVideoToBuy;
  std::vector<int> prices;
  host::RefList<host::GameObject> specification;
  int c_no = 0;
  host::Ref<host::GameObject> Selectbtn;
  host::Ref<host::GameObject> LowCashText;
  host::Ref<host::GameObject> LockImage;
  int spe_no = 0;
  host::Ref<host::Text> cash;
  host::Ref<host::Text> CashRequired;
  host::Ref<host::GameObject> loading;
  host::Ref<host::GameObject> loading2;
  host::Ref<MediationHandler> mediation;

  void on_shown() override;
  void on_start() override;
  void on_hidden() override;

  void NextModleBtn();
  void PreviousModleBtn();
  void textoff();
  void LoadVideo();
  void ShowVideo();
  void RewardedVideoWithTimer();
  void selectmode();
  void back();
  void Delayselectmode();
  void Mainmode();

 protected:
  // Item i is locked exactly when it is 1 or 2 and its flag reads 0.
  bool locked(int item) const;
  // The lock panel of item c_no: CarCheck / CharactorCheck.
  void check_item();
  void select_item();
  void buy_item();
  void load_unlock_video(const char* show_operation);
  void show_unlock_video(const char* reward_operation);
  void unlock_current_item();
  void click();
  void small_click();
  bool can_ask_for_ads();
  int price_of(int item) const;
  // The number of items; also the range a stored "selectbike" must fall in on this screen.
  std::size_t item_count() { return self().models().size(); }
  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }
};

}  // namespace frontend
