// The level's rewarded offers: skip the opening cut-scene, skip the level, double the coins on the
// level-complete menu, and change the driving controls' scheme. Each one shows the loading cover,
// asks for a video, and seven seconds later takes the cover away and shows the video; only a
// viewer who earns the reward gets it. The studio's other games are one press away as well.
#include <string>

#include "common/coins.h"
#include "common/progress_keys.h"
#include "core/ui_game_manager.h"
#include "platform/host/world.h"
#include "platform/vehicle_kit/vehicle_kit.h"

namespace {
// Seconds between asking for a video and asking to show it, loaded or not.
constexpr double kVideoWait = 7;
// The setting holding the studio's page in the store.
constexpr const char* kDeveloperPageSetting = "developer_page";
}  // namespace

// ---- the ad service ------------------------------------------------------------------------

bool UIGame_Manager::can_reach_ads() const {
  return mediation.valid() && world().device().online();
}

void UIGame_Manager::request_video() {
  LoadingPannel->set_active(true);
  if (can_reach_ads()) mediation->LoadRewardedVideo();
}

void UIGame_Manager::show_video(const char* reward_operation) {
  if (can_reach_ads()) {
    mediation->ShowRewardedVideo(RewardUserDelegate(*this, reward_operation));
  }
}

// ---- skip the opening cut-scene ------------------------------------------------------------

void UIGame_Manager::SkipButton() {
  // The cut-scene ends now, whatever the video does.
  cancel_invoke("Delay_Scene");
  Delay_Scene();
  request_video();
  invoke("DeaySkipReward", kVideoWait);
}

void UIGame_Manager::DeaySkipReward() {
  LoadingPannel->set_active(false);
  show_video("GiveSkipReward");
}

void UIGame_Manager::GiveSkipReward() {
  cancel_invoke("Delay_Scene");
  Delay_Scene();
}

// ---- skip the level ------------------------------------------------------------------------

void UIGame_Manager::SkipLevelWatch() {
  // Pressed on a menu that stopped the time: the wait must run.
  world().set_time_scale(1);
  request_video();
  invoke("ShowVideoWatch", kVideoWait);
}

void UIGame_Manager::ShowVideoWatch() {
  LoadingPannel->set_active(false);
  world().set_time_scale(1);
  PausePannel->set_active(false);
  MainCarControll->set_active(true);
  show_video("LevelSkipWatch");
}

void UIGame_Manager::LevelSkipWatch() {
  // The same way on as the level-complete menu's next button, progress included.
  NextLevelButton();
}

// ---- double the coins ----------------------------------------------------------------------

void UIGame_Manager::DoubleCoinsWatchVideo() {
  victory2pnl->set_active(false);
  request_video();
  invoke("ShowVideo", kVideoWait);
}

void UIGame_Manager::ShowVideo() {
  LoadingPannel->set_active(false);
  victory2pnl->set_active(true);
  show_video("DoubleCoinsWatch");
}

void UIGame_Manager::DoubleCoinsWatch() {
  // Granted once: both buttons go, and with them the way to take the offer again.
  watchreward->set_active(false);
  nothanks->set_active(false);
  continuepnl->set_active(true);
  host::ProgressStore& store = world().store();
  // Doubling adds the balance to itself.
  const int doubled = coins::add(store, keys::kCoinsReward, store.get_int(keys::kCoinsReward, 0));
  victorycoin->text = std::to_string(doubled);
}

// ---- the control schemes -------------------------------------------------------------------

void UIGame_Manager::freeze_player_vehicle() {
  set_player_vehicle_kinematic(true);
  mute_player_vehicle();
  MainCarControll->set_active(false);
  if (HornFunction->is_playing()) HornFunction->stop();
}

void UIGame_Manager::release_player_vehicle() {
  set_player_vehicle_kinematic(false);
  MainCarControll->set_active(true);
  unmute_player_vehicle();
}

void UIGame_Manager::offer_scheme(const char* show_step) {
  freeze_player_vehicle();
  request_video();
  invoke(show_step, kVideoWait);
}

void UIGame_Manager::show_scheme_video(const char* reward_operation) {
  LoadingPannel->set_active(false);
  release_player_vehicle();
  show_video(reward_operation);
}

void UIGame_Manager::grant_scheme(vehicle_kit::ControlScheme scheme) {
  vehicle_kit::set_control_scheme(scheme);
  release_player_vehicle();
}

void UIGame_Manager::SteringControlSet() {
  offer_scheme("ShowVideoSet");
}
void UIGame_Manager::ShowVideoSet() {
  show_scheme_video("SteringrewardGet");
}
void UIGame_Manager::SteringrewardGet() {
  grant_scheme(vehicle_kit::ControlScheme::kSteeringWheel);
}

void UIGame_Manager::ArrowControlSet() {
  offer_scheme("ArrowVideoSet");
}
void UIGame_Manager::ArrowVideoSet() {
  show_scheme_video("ArrowrewardGet");
}
void UIGame_Manager::ArrowrewardGet() {
  grant_scheme(vehicle_kit::ControlScheme::kTouchButtons);
}

void UIGame_Manager::TileControlSet() {
  offer_scheme("TileVideoSet");
}
void UIGame_Manager::TileVideoSet() {
  show_scheme_video("TilerewardGet");
}
void UIGame_Manager::TilerewardGet() {
  grant_scheme(vehicle_kit::ControlScheme::kTilt);
}

// ---- the studio's other games --------------------------------------------------------------

void UIGame_Manager::MoreGames() {
  host::World& w = world();
  std::string page = w.settings().get_or(kDeveloperPageSetting, "");
  if (page.empty()) {
    w.log().error(std::string("UIGame_Manager: MoreGames: no \"") + kDeveloperPageSetting +
                  "\" setting, nothing to open");
    return;
  }
  w.device().open_url(page);
}
