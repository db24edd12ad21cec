/*
 * Moves the player through the menu by switching panels on and off. A button usually hides its
 * panel, shows the LoadingGame cover and schedules a second method by name, which swaps the cover
 * for the next panel. Choices leave through the progress store: the mode is written first, then
 * the level index, and then the vehicle scene is loaded. Unlocking a mode takes a video request, a
 * wait, the showing and a reward method that stores the flag.
 */
#include "frontend/menu_manager.h"

#include "common/coins.h"
#include "common/progress_keys.h"
#include "frontend/common.h"
#include "frontend/level_selection.h"
#include "platform/host/world.h"

using frontend::hide;
using frontend::show;

void Menu_Manager::describe(host::Describer<Menu_Manager>& d) {
  d.class_field("instance", &Menu_Manager::instance);
  d.field("MainMenuPanel", &Menu_Manager::MainMenuPanel);
  d.field("ModeSelection", &Menu_Manager::ModeSelection);
  d.field("LevelsSelection", &Menu_Manager::LevelsSelection);
  d.field("ExitPanel", &Menu_Manager::ExitPanel);
  d.field("SettingPanel", &Menu_Manager::SettingPanel);
  d.field("loading", &Menu_Manager::loading);
  d.field("LoadingGame", &Menu_Manager::LoadingGame);
  d.field("cash", &Menu_Manager::cash);
  d.field("MyVolume", &Menu_Manager::MyVolume);
  d.field("MyVolume1", &Menu_Manager::MyVolume1);
  d.field("checkYes", &Menu_Manager::checkYes);
  d.field("checkNo", &Menu_Manager::checkNo);
  d.field("mode2", &Menu_Manager::mode2);
  d.field("mode3", &Menu_Manager::mode3);
  d.field("mediation", &Menu_Manager::mediation);
  // Operations scheduled with invoke or named in a reward delegate are found by these texts, so a
  // renamed method needs its text changed here and at the call.
  d.op("VolumeSetOn", &Menu_Manager::VolumeSetOn);
  d.op("VolumeSetOff", &Menu_Manager::VolumeSetOff);
  d.op("SoundSetOn", &Menu_Manager::SoundSetOn);
  d.op("SoundSetOff", &Menu_Manager::SoundSetOff);
  d.op("QualitySet", &Menu_Manager::QualitySet);
  d.op("SettingCall", &Menu_Manager::SettingCall);
  d.op("OnOkay", &Menu_Manager::OnOkay);
  d.op("ChangePlayer", &Menu_Manager::ChangePlayer);
  d.op("PlayButton", &Menu_Manager::PlayButton);
  d.op("MainMenuLoadingDelay", &Menu_Manager::MainMenuLoadingDelay);
  d.op("BackPlayMenu", &Menu_Manager::BackPlayMenu);
  d.op("MainMenuBack", &Menu_Manager::MainMenuBack);
  d.op("Selected_Mode", &Menu_Manager::Selected_Mode);
  d.op("LevelSelectionDelay", &Menu_Manager::LevelSelectionDelay);
  d.op("modebackcall", &Menu_Manager::modebackcall);
  d.op("modebackButton", &Menu_Manager::modebackButton);
  d.op("SelectLevel", &Menu_Manager::SelectLevel);
  d.op("SceneCall", &Menu_Manager::SceneCall);
  d.op("Mode2reward", &Menu_Manager::Mode2reward);
  d.op("Rewardmode2Load", &Menu_Manager::Rewardmode2Load);
  d.op("GiveMode2Reward", &Menu_Manager::GiveMode2Reward);
  d.op("Mode3reward", &Menu_Manager::Mode3reward);
  d.op("Rewardmode3Load", &Menu_Manager::Rewardmode3Load);
  d.op("GiveMode3Reward", &Menu_Manager::GiveMode3Reward);
  d.op("Exit", &Menu_Manager::Exit);
  d.op("ClickYes", &Menu_Manager::ClickYes);
  d.op("ClickNo", &Menu_Manager::ClickNo);
  d.op("RateButton", &Menu_Manager::RateButton);
  d.op("MoreButton", &Menu_Manager::MoreButton);
  d.op("PrivcyButton", &Menu_Manager::PrivcyButton);
  d.op("coins_get", &Menu_Manager::coins_get);
}

void Menu_Manager::click() {
  frontend::play_click(*this, named::kClickSound);
}

// Tested separately for loading and for showing, because the connection can drop during the wait
// between them.
bool Menu_Manager::can_ask_for_ads() {
  return mediation && frontend::reachable(*this);
}

void Menu_Manager::on_created() {
  // Set on creation, ahead of on_start, so other components can reach the menu early.
  instance = this;
  instance.set_field_name("Menu_Manager.instance");
  host::ProgressStore& store = world().store();
  cash->text = std::to_string(store.get_int(keys::kCoinsReward));
  // Only a stored 1 counts as unlocked; with another value the object is left as the scene has it.
  if (store.get_int(keys::kMode2) == 1) hide(mode2);
  if (store.get_int(keys::kMode3) == 1) hide(mode3);
}

void Menu_Manager::on_start() {
  mediation = world().find_component<MediationHandler>();
  // The switch methods are reused to restore the saved state, so icons, music source and stored
  // value agree from the start.
  if (IsMusicOn()) {
    VolumeSetOn();
    world().set_listener_volume(1);
  } else {
    VolumeSetOff();
    world().set_listener_volume(0);
  }
  // The time scale belongs to the world, so the menu sets it to 1 whatever value it finds.
  world().set_time_scale(1);
  world().device().set_sleep_timeout(host::Device::kNeverSleep);
}

bool Menu_Manager::IsMusicOn() {
  // The default of 1 means that a store without this key starts with music on.
  return world().store().get_int(keys::kMusicState, 1) == 1;
}

void Menu_Manager::VolumeSetOn() {
  world().store().set_int(keys::kMusicState, 1);
  // This is the listener's volume, so it affects other sounds too and not just the music source.
  world().set_listener_volume(1);
  show(checkYes);
  hide(checkNo);
  MyVolume->play();
}

void Menu_Manager::VolumeSetOff() {
  world().store().set_int(keys::kMusicState, 0);
  world().set_listener_volume(0);
  hide(checkYes);
  show(checkNo);
  MyVolume->stop();
}

// Unlike the music switch, this one stores nothing, and on_start does not restore it.
void Menu_Manager::SoundSetOn() {
  MyVolume1->play();
}

void Menu_Manager::SoundSetOff() {
  MyVolume1->stop();
}

void Menu_Manager::QualitySet(int QualityIndex) {
  world().device().set_quality_level(QualityIndex);
}

void Menu_Manager::SettingCall() {
  show(SettingPanel);
  hide(MainMenuPanel);
  click();
}

void Menu_Manager::OnOkay() {
  hide(SettingPanel);
  show(MainMenuPanel);
  click();
}

void Menu_Manager::ChangePlayer() {
  hide(MainMenuPanel);
  click();
}

void Menu_Manager::PlayButton() {
  hide(MainMenuPanel);
  show(LoadingGame);
  // The name must match the registered operation; after 4 s it shows the mode selection and
  // removes the cover.
  invoke("MainMenuLoadingDelay", 4);
  click();
}

void Menu_Manager::MainMenuLoadingDelay() {
  show(ModeSelection);
  hide(LoadingGame);
}

void Menu_Manager::BackPlayMenu() {
  hide(ModeSelection);
  show(LoadingGame);
  invoke("MainMenuBack", 4);
  click();
}

void Menu_Manager::MainMenuBack() {
  show(MainMenuPanel);
  hide(LoadingGame);
}

void Menu_Manager::Selected_Mode(int index) {
  // Stored before the level panel appears, because that panel's SetUp reads it and does nothing
  // unless it is 0.
  world().store().set_int(keys::kModeSelect, index);
  show(LoadingGame);
  invoke("LevelSelectionDelay", 4);
  hide(ModeSelection);
  click();
}

void Menu_Manager::LevelSelectionDelay() {
  // The panel has to be shown before instance is used below, since the panel's on_created is what
  // sets instance.
  show(LevelsSelection);
  hide(LoadingGame);
  // Read after the panel's set-up, which may have written 19 back. A value that is no index of
  // the list (possible outside mode 0, where the set-up does nothing) leaves the list unscrolled.
  const int unlocked = world().store().get_int(keys::kUnlockedLevels);
  Level_Selection& levels = Level_Selection::instance.get();
  if (unlocked < 0 || static_cast<std::size_t>(unlocked) >= levels.Levels.size()) return;
  // With 5 stored the list scrolls to Levels entry 5; with twenty entries, -1 and 20 have both
  // returned above.
  levels.SnapTo(&levels.Levels.at(static_cast<std::size_t>(unlocked)));
}

void Menu_Manager::modebackcall() {
  show(LoadingGame);
  invoke("modebackButton", 4);
  hide(LevelsSelection);
  click();
}

void Menu_Manager::modebackButton() {
  hide(LoadingGame);
  show(ModeSelection);
}

void Menu_Manager::SelectLevel(int LevelIndex) {
  // The index goes into the store because the menu's objects do not carry it into the next scene.
  world().store().set_int(keys::kSelectedLevelIndex, LevelIndex);
  // This is the separate loading panel, not the LoadingGame cover; nothing here hides it again, as
  // the scene load follows 5 s later.
  show(loading);
  invoke("SceneCall", 5);
}

void Menu_Manager::SceneCall() {
  world().load_scene(scenes::kVehicleSelection);
}

void Menu_Manager::Mode2reward() {
  show(LoadingGame);
  if (can_ask_for_ads()) mediation->LoadRewardedVideo();
  // Scheduled whether or not a video was requested, so the cover also comes down when the player
  // is offline.
  invoke("Rewardmode2Load", 7);
}

void Menu_Manager::Rewardmode2Load() {
  hide(LoadingGame);
  // When no ad can be asked for, the cover simply goes away: no message appears and the mode stays
  // locked.
  if (can_ask_for_ads()) mediation->ShowRewardedVideo(RewardUserDelegate(*this, "GiveMode2Reward"));
}

void Menu_Manager::GiveMode2Reward() {
  // The stored flag lets on_created hide the object on later visits, while the next line hides it
  // at once.
  world().store().set_int(keys::kMode2, 1);
  hide(mode2);
}

// Takes the same path as mode 2 with its own operation names and flag, so a change to the waiting
// or the checks belongs in both.
void Menu_Manager::Mode3reward() {
  show(LoadingGame);
  if (can_ask_for_ads()) mediation->LoadRewardedVideo();
  invoke("Rewardmode3Load", 7);
}

void Menu_Manager::Rewardmode3Load() {
  hide(LoadingGame);
  if (can_ask_for_ads()) mediation->ShowRewardedVideo(RewardUserDelegate(*this, "GiveMode3Reward"));
}

void Menu_Manager::GiveMode3Reward() {
  world().store().set_int(keys::kMode3, 1);
  hide(mode3);
}

void Menu_Manager::Exit() {
  show(ExitPanel);
  hide(MainMenuPanel);
  click();
}

void Menu_Manager::ClickYes() {
  click();
  world().device().quit();
}

void Menu_Manager::ClickNo() {
  show(MainMenuPanel);
  click();
  // The exit panel is hidden last, after the main panel is already showing.
  hide(ExitPanel);
}

void Menu_Manager::RateButton() {
  // A missing setting throws here, and then the click below is not played.
  frontend::open_setting_address(*this, frontend::setting::kGameStorePage);
  click();
}

void Menu_Manager::MoreButton() {
  frontend::open_setting_address(*this, frontend::setting::kDeveloperPage);
  click();
}

void Menu_Manager::PrivcyButton() {
  frontend::open_setting_address(*this, frontend::setting::kPrivacyPolicy);
  click();
}

void Menu_Manager::coins_get() {
  // Adds 200 coins and shows the balance that add returns, so the label follows the coin code's
  // result and not a sum made here.
  const int balance = coins::add(world().store(), keys::kCoinsReward, 200);
  cash->text = std::to_string(balance);
}
