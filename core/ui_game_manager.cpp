/*
 * Drives a level run as a chain of delayed calls that swap panels and schedule the next step.
 * on_created publishes the instance and reads the stored level index, on_start places the mission
 * and waits out the opening, Delay_Scene shows the briefing, and MissonOk gives control and
 * enables the clock. Success, failure, pause and the loading covers branch off from there. The
 * time scale is shared state: failure and pause set it to 0, which also holds up delayed calls,
 * and the resume, restart, home and next-level paths set it back to 1.
 */
#include "core/ui_game_manager.h"

#include "common/progress_keys.h"
#include "platform/host/world.h"

// Starts empty but already carries its field name. on_created fills it, so other components can
// use it only after that.
host::Ref<UIGame_Manager> UIGame_Manager::instance = [] {
  host::Ref<UIGame_Manager> r;
  r.set_field_name("UIGame_Manager.instance");
  return r;
}();

void UIGame_Manager::describe(host::Describer<UIGame_Manager>& d) {
  d.class_field("instance", &UIGame_Manager::instance);
  d.field("level", &UIGame_Manager::level);
  d.field("LevelIndex", &UIGame_Manager::LevelIndex);
  d.field("timeFunctionCall", &UIGame_Manager::timeFunctionCall);
  d.field("VictoryPanel", &UIGame_Manager::VictoryPanel);
  d.field("StatementPanel", &UIGame_Manager::StatementPanel);
  d.field("PausePannel", &UIGame_Manager::PausePannel);
  d.field("CompletePannel", &UIGame_Manager::CompletePannel);
  d.field("FailPannel", &UIGame_Manager::FailPannel);
  d.field("LoadingPannel", &UIGame_Manager::LoadingPannel);
  d.field("SucessParticel", &UIGame_Manager::SucessParticel);
  d.field("CoinPick_Particel", &UIGame_Manager::CoinPick_Particel);
  d.field("CoinPick_Particel1", &UIGame_Manager::CoinPick_Particel1);
  d.field("CoinPick_Particel2", &UIGame_Manager::CoinPick_Particel2);
  d.field("ParkingImage", &UIGame_Manager::ParkingImage);
  d.field("MainCarControll", &UIGame_Manager::MainCarControll);
  d.field("MainCamera", &UIGame_Manager::MainCamera);
  d.field("GameCutScene", &UIGame_Manager::GameCutScene);
  d.field("InnerCamera", &UIGame_Manager::InnerCamera);
  d.field("TimeScene", &UIGame_Manager::TimeScene);
  d.field("VehicleCam", &UIGame_Manager::VehicleCam);
  d.field("FadeIn", &UIGame_Manager::FadeIn);
  d.field("FadeOut", &UIGame_Manager::FadeOut);
  d.field("missionimage", &UIGame_Manager::missionimage);
  d.field("SlowSeepd", &UIGame_Manager::SlowSeepd);
  d.field("HornPolice", &UIGame_Manager::HornPolice);
  d.field("SirenPoliceEx", &UIGame_Manager::SirenPoliceEx);
  d.field("policeSiren", &UIGame_Manager::policeSiren);
  d.field("HornFunction", &UIGame_Manager::HornFunction);
  d.field("Femaletalk", &UIGame_Manager::Femaletalk);
  d.field("femaleSsound", &UIGame_Manager::femaleSsound);
  d.field("watchreward", &UIGame_Manager::watchreward);
  d.field("nothanks", &UIGame_Manager::nothanks);
  d.field("continuepnl", &UIGame_Manager::continuepnl);
  d.field("victory2pnl", &UIGame_Manager::victory2pnl);
  d.field("CoinsText", &UIGame_Manager::CoinsText);
  d.field("victorycoin", &UIGame_Manager::victorycoin);
  d.field("mediation", &UIGame_Manager::mediation);

  // These names are the strings that invoke, cancel_invoke and the reward callbacks pass, here and
  // in the offers code; renaming an operation means changing those strings too.
  d.op("Delay_Scene", &UIGame_Manager::Delay_Scene);
  d.op("SoundOff", &UIGame_Manager::SoundOff);
  d.op("VictoryOffDelay", &UIGame_Manager::VictoryOffDelay);
  d.op("DelayHomeScene", &UIGame_Manager::DelayHomeScene);
  d.op("NextLevelButton", &UIGame_Manager::NextLevelButton);
  d.op("DelaySceneEnter", &UIGame_Manager::DelaySceneEnter);
  d.op("ImageMissionFalse", &UIGame_Manager::ImageMissionFalse);
  d.op("SuccessPannel", &UIGame_Manager::SuccessPannel);
  d.op("OnTimesUp", &UIGame_Manager::OnTimesUp);
  d.op("OnFail", &UIGame_Manager::OnFail);
  d.op("MissonOk", &UIGame_Manager::MissonOk);
  d.op("PauseButton", &UIGame_Manager::PauseButton);
  d.op("ResumeButton", &UIGame_Manager::ResumeButton);
  d.op("HomeButton", &UIGame_Manager::HomeButton);
  d.op("NextButtonDelay", &UIGame_Manager::NextButtonDelay);
  d.op("RestartButton", &UIGame_Manager::RestartButton);
  d.op("ControlChange", &UIGame_Manager::ControlChange);
  d.op("ResetPosition", &UIGame_Manager::ResetPosition);
  d.op("sirenSystem", &UIGame_Manager::sirenSystem);
  d.op("PoliceSirenFunction", &UIGame_Manager::PoliceSirenFunction);
  d.op("SkipButton", &UIGame_Manager::SkipButton);
  d.op("DeaySkipReward", &UIGame_Manager::DeaySkipReward);
  d.op("GiveSkipReward", &UIGame_Manager::GiveSkipReward);
  d.op("SkipLevelWatch", &UIGame_Manager::SkipLevelWatch);
  d.op("ShowVideoWatch", &UIGame_Manager::ShowVideoWatch);
  d.op("LevelSkipWatch", &UIGame_Manager::LevelSkipWatch);
  d.op("DoubleCoinsWatchVideo", &UIGame_Manager::DoubleCoinsWatchVideo);
  d.op("ShowVideo", &UIGame_Manager::ShowVideo);
  d.op("DoubleCoinsWatch", &UIGame_Manager::DoubleCoinsWatch);
  d.op("SteringControlSet", &UIGame_Manager::SteringControlSet);
  d.op("ShowVideoSet", &UIGame_Manager::ShowVideoSet);
  d.op("SteringrewardGet", &UIGame_Manager::SteringrewardGet);
  d.op("ArrowControlSet", &UIGame_Manager::ArrowControlSet);
  d.op("ArrowVideoSet", &UIGame_Manager::ArrowVideoSet);
  d.op("ArrowrewardGet", &UIGame_Manager::ArrowrewardGet);
  d.op("TileControlSet", &UIGame_Manager::TileControlSet);
  d.op("TileVideoSet", &UIGame_Manager::TileVideoSet);
  d.op("TilerewardGet", &UIGame_Manager::TilerewardGet);
  d.op("MoreGames", &UIGame_Manager::MoreGames);
}

// ---- the run's beginning -------------------------------------------------------------------

void UIGame_Manager::on_created() {
  host::World& w = world();
  mediation = w.find_component<MediationHandler>();
  instance = this;
  // Read once for this run. NextLevelButton reads the store again instead of using this copy.
  LevelIndex = w.store().get_int(keys::kSelectedLevelIndex, 0);
  const std::string coins = std::to_string(w.store().get_int(keys::kCoinsReward, 0));
  CoinsText->text = coins;
  victorycoin->text = coins;
}

void UIGame_Manager::on_start() {
  host::World& w = world();
  // A setting that was never stored counts as 1, so sound is on by default; a stored value other
  // than 1 silences the listener.
  w.set_listener_volume(w.store().get_int(keys::kMusicState, 1) == 1 ? 1.0f : 0.0f);
  VehicleCam = MainCamera->get_component<vehicle_kit::VehicleCamera>();
  w.device().set_sleep_timeout(host::Device::kNeverSleep);

  if (LevelIndex >= 0) {
    // The stored index counts from 0 and the level resources from 1, so index 0 loads level 1.
    const std::string path = resources::level(LevelIndex + 1);
    if (host::GameObject* content = w.load_resource(path)) {
      host::GameObject& placed = w.instantiate(*content);
      placed.set_local_position({0, 0, 0});
      level = &placed;
    }
    // A missing resource is already in the log; the opening still runs its course.
  }

  apply_opening_cut_scene();
  // Must follow apply_opening_cut_scene, which may replace TimeScene: index 0 waits 32 seconds,
  // while index 2 keeps the scene's own value.
  invoke("Delay_Scene", TimeScene);
}

void UIGame_Manager::apply_opening_cut_scene() {
  // Levels 1, 2 and 4 to 9 open with their own cut-scene, which lasts as long as its animation.
  struct Opening {
    int entry;
    float seconds;
  };
  // Indexed by LevelIndex. `entry` is the position in GameCutScene, with -1 for no cut-scene, and
  // `seconds` replaces TimeScene: index 3 turns on cut-scene 3 and brings the briefing 24 seconds
  // later. Indices past the table keep the scene's timing.
  static constexpr Opening kOpenings[] = {
      {0, 32}, {1, 20}, {-1, 0}, {3, 24}, {4, 32}, {5, 30}, {6, 20}, {7, 28}, {8, 20},
  };
  if (LevelIndex < 0 || LevelIndex >= static_cast<int>(std::size(kOpenings))) return;
  const Opening& o = kOpenings[LevelIndex];
  if (o.entry < 0) return;  // the third level keeps the scene's TimeScene
  GameCutScene.at(static_cast<std::size_t>(o.entry)).set_active(true);
  TimeScene = o.seconds;
  if (LevelIndex == 3) InnerCamera->far_clip = 500;
}

void UIGame_Manager::on_hidden() {
  // Whatever was pending belongs to this run only.
  cancel_invoke();
}

// Runs when the opening's time is up, or at once from SkipButton, which first cancels the pending
// call so that the timer does not run it again.
void UIGame_Manager::Delay_Scene() {
  MainCamera->set_active(true);
  if (LevelIndex >= 0) {
    // Looks the cut-scene up by LevelIndex, not by the table's `entry`. That works because each
    // entry other than -1 equals its own index; an entry pointing elsewhere would leave its
    // cut-scene on.
    if (host::GameObject* cut = GameCutScene.try_at(static_cast<std::size_t>(LevelIndex))) {
      cut->set_active(false);
    }
  }
  // Null when no mission was placed, as with a negative index or a missing resource; the briefing
  // still shows.
  if (host::GameObject* content = mission_content()) content->set_active(true);
  StatementPanel->set_active(true);
  invoke("SoundOff", 0.1);
}

void UIGame_Manager::SoundOff() {
  mute_player_vehicle();
}

void UIGame_Manager::MissonOk() {
  // The briefing mutes the vehicle a tenth of a second after it shows; confirmed sooner, that
  // mute must not fall on the drive (it would silence the vehicle until the level ends).
  cancel_invoke("SoundOff");
  MainCarControll->set_active(true);
  StatementPanel->set_active(false);
  timeFunctionCall->set_enabled(true);
  set_player_vehicle_kinematic(false);
  unmute_player_vehicle();
}

// ---- the ways out --------------------------------------------------------------------------

void UIGame_Manager::SuccessPannel() {
  // The clock stops at success: a level that has been won cannot be lost on time afterwards.
  succeeded_ = true;
  // try_get lets a scene without a clock reach its victory panel as well.
  if (Time_Dovezedor_Game* clock = timeFunctionCall.try_get()) clock->set_enabled(false);

  VictoryPanel->set_active(true);
  // Success leaves the time scale alone, unlike failure, because this wait runs in game time and
  // would not end at scale 0.
  invoke("VictoryOffDelay", 3);
  HornFunction->stop();
  mute_player_vehicle();
}

void UIGame_Manager::VictoryOffDelay() {
  VictoryPanel->set_active(false);
  if (host::GameObject* content = mission_content()) content->set_active(false);
  CompletePannel->set_active(true);
}

void UIGame_Manager::OnTimesUp() {
  // Backs up the disabled clock: a time-up reported after the win must not put the fail panel over
  // the victory or freeze the wait for the complete menu.
  if (succeeded_) return;  // the objective was met first
  FailPannel->set_active(true);
  MainCarControll->set_active(false);
  world().set_time_scale(0);
}

void UIGame_Manager::OnFail() {
  FailPannel->set_active(true);
  MainCarControll->set_active(false);
  // Holds up delayed calls along with the drive, so a button pressed from here has to set the
  // scale back to 1 for its own wait to run, as RestartButton and HomeButton do.
  world().set_time_scale(0);
  mute_player_vehicle();
}

void UIGame_Manager::PauseButton() {
  world().set_time_scale(0);
  // Stopped rather than paused: ResumeButton does not start it again, so the player has to press
  // for it.
  if (HornFunction->is_playing()) HornFunction->stop();
  PausePannel->set_active(true);
  MainCarControll->set_active(false);
  mute_player_vehicle();
}

void UIGame_Manager::ResumeButton() {
  world().set_time_scale(1);
  PausePannel->set_active(false);
  MainCarControll->set_active(true);
  unmute_player_vehicle();
}

void UIGame_Manager::HomeButton() {
  LoadingPannel->set_active(true);
  invoke("DelayHomeScene", 4);
  // After scheduling, in the same frame: the 4 seconds run at normal speed from any menu.
  world().set_time_scale(1);
}

void UIGame_Manager::DelayHomeScene() {
  world().load_scene(scenes::kMainMenu);
}

void UIGame_Manager::NextButtonDelay() {
  CompletePannel->set_active(false);
  LoadingPannel->set_active(true);
  invoke("NextLevelButton", 4);
}

void UIGame_Manager::NextLevelButton() {
  LoadingPannel->set_active(false);
  FadeOut->set_active(true);

  host::World& w = world();
  host::ProgressStore& store = w.store();
  const int selected = store.get_int(keys::kSelectedLevelIndex, 0);
  const int unlocked = store.get_int(keys::kUnlockedLevels, 0);
  // Only finishing the newest unlocked level opens another: with 3 selected and 3 unlocked the
  // store goes to 4, while replaying level index 1 leaves it at 3.
  if (selected == unlocked) store.set_int(keys::kUnlockedLevels, unlocked + 1);

  if (selected >= 0 && selected <= scenes::kLevelCount - 1) {
    const int next = selected + 1;
    store.set_int(keys::kSelectedLevelIndex, next);
    w.set_time_scale(1);
    // After the last level `next` equals kLevelCount, which has no level of its own, so the main
    // menu loads instead of the gameplay scene.
    w.load_scene(next < scenes::kLevelCount ? scenes::kGamePlay : scenes::kMainMenu);
  }
}

void UIGame_Manager::RestartButton() {
  // Restart can be pressed from a menu that stopped the time, and the 4-second wait below needs it
  // running.
  world().set_time_scale(1);
  LoadingPannel->set_active(true);
  invoke("DelaySceneEnter", 4);
  unmute_player_vehicle();
}

void UIGame_Manager::DelaySceneEnter() {
  // The stored selection is untouched, so the new scene's manager reads the same index and places
  // the same level.
  world().load_scene(scenes::kGamePlay);
}

// ---- driving aids --------------------------------------------------------------------------

void UIGame_Manager::ControlChange() {
  missionimage->set_active(true);
  invoke("ImageMissionFalse", 2);
}

void UIGame_Manager::ImageMissionFalse() {
  missionimage->set_active(false);
}

const std::string& UIGame_Manager::random_clip(const std::vector<std::string>& clips,
                                               const char* field, host::World& world) {
  // Raises an error naming the list, such as "SirenPoliceEx[0]", before an index is drawn from an
  // empty range. The returned reference points into `clips`, so the list must outlive its use;
  // both callers pass member lists.
  if (clips.empty()) throw host::MissingReference(std::string(field) + "[0]");
  return clips[static_cast<std::size_t>(world.random_range(0, static_cast<int>(clips.size())))];
}

// Works as a toggle: a press while the source is playing only silences it, and the next press
// starts a newly drawn clip.
void UIGame_Manager::sirenSystem() {
  if (HornFunction->is_playing()) {
    HornFunction->stop();
    return;
  }
  HornFunction->clip = random_clip(SirenPoliceEx, "SirenPoliceEx", world());
  HornFunction->play();
}

// Has no playing check, so a press draws a clip and plays it instead of toggling. The lists and
// sources are crossed: HornPolice clips go to policeSiren, SirenPoliceEx clips to HornFunction.
void UIGame_Manager::PoliceSirenFunction() {
  policeSiren->clip = random_clip(HornPolice, "HornPolice", world());
  policeSiren->play();
}
