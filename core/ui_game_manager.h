// The one controller of a level run in the gameplay scene: it places the selected level, plays
// its opening, shows the briefing, hands over control and starts the clock, and handles every
// way out (success, failure, time-up, pause, restart, home, next level). Objective scripts,
// the countdown and the collectibles reach the shared heads-up objects through `instance`.
#pragma once

#include <string>
#include <vector>

#include "ads/mediation_handler.h"
#include "core/time_dovezedor_game.h"
#include "platform/host/animator.h"
#include "platform/host/audio.h"
#include "platform/host/describe.h"
#include "platform/host/widgets.h"
#include "platform/vehicle_kit/vehicle_camera.h"

namespace vehicle_kit {
enum class ControlScheme : int;
}

class UIGame_Manager : public host::Component {
 public:
  HOST_COMPONENT(UIGame_Manager)
  static void describe(host::Describer<UIGame_Manager>& d);

  // The manager of the current gameplay scene. Using it when there is none (or it is gone)
  // raises a MissingReference that the host logs, never a crash.
  static host::Ref<UIGame_Manager> instance;

  host::Ref<host::GameObject> level;  // root of the placed mission content
  int LevelIndex = 0;                 // "SelectedLevelIndex" as it was when the scene began
  host::Ref<Time_Dovezedor_Game> timeFunctionCall;
  host::Ref<host::GameObject> VictoryPanel;
  host::Ref<host::GameObject> StatementPanel;
  host::Ref<host::GameObject> PausePannel;
  host::Ref<host::GameObject> CompletePannel;
  host::Ref<host::GameObject> FailPannel;
  host::Ref<host::GameObject> LoadingPannel;
  host::Ref<host::GameObject> SucessParticel;
  host::Ref<host::GameObject> CoinPick_Particel;
  host::Ref<host::GameObject> CoinPick_Particel1;
  host::Ref<host::GameObject> CoinPick_Particel2;
  host::Ref<host::GameObject> ParkingImage;
  host::Ref<host::GameObject> MainCarControll;
  host::Ref<host::GameObject> MainCamera;
  host::RefList<host::GameObject> GameCutScene;  // one entry per level index; may be empty
  host::Ref<host::Camera> InnerCamera;
  float TimeScene = 0;  // seconds of the opening phase for levels without their own timing
  host::Ref<vehicle_kit::VehicleCamera> VehicleCam;
  host::Ref<host::GameObject> FadeIn;
  host::Ref<host::GameObject> FadeOut;
  host::Ref<host::GameObject> missionimage;
  host::Ref<host::GameObject> SlowSeepd;
  std::vector<std::string> HornPolice;
  std::vector<std::string> SirenPoliceEx;
  host::Ref<host::AudioSource> policeSiren;
  host::Ref<host::AudioSource> HornFunction;
  host::Ref<host::AudioSource> Femaletalk;
  std::vector<std::string> femaleSsound;
  host::Ref<host::GameObject> watchreward;
  host::Ref<host::GameObject> nothanks;
  host::Ref<host::GameObject> continuepnl;
  host::Ref<host::GameObject> victory2pnl;
  host::Ref<host::Text> CoinsText;
  host::Ref<host::Text> victorycoin;
  host::Ref<MediationHandler> mediation;  // empty when the scene has no ad service

  void on_created() override;
  void on_start() override;
  void on_hidden() override;

  // Delayed-call targets.
  void Delay_Scene();
  void SoundOff();
  void VictoryOffDelay();
  void DelayHomeScene();
  void NextLevelButton();
  void DelaySceneEnter();
  void ImageMissionFalse();

  // Called by other components.
  void SuccessPannel();
  void OnTimesUp();
  void OnFail();

  // Buttons.
  void MissonOk();
  void PauseButton();
  void ResumeButton();
  void HomeButton();
  void NextButtonDelay();
  void RestartButton();
  void ControlChange();
  void ResetPosition();
  void sirenSystem();
  void PoliceSirenFunction();

  // Rewarded offers: buttons, their show steps seven seconds later, and the rewards.
  void SkipButton();
  void DeaySkipReward();
  void GiveSkipReward();
  void SkipLevelWatch();
  void ShowVideoWatch();
  void LevelSkipWatch();
  void DoubleCoinsWatchVideo();
  void ShowVideo();
  void DoubleCoinsWatch();
  void SteringControlSet();
  void ShowVideoSet();
  void SteringrewardGet();
  void ArrowControlSet();
  void ArrowVideoSet();
  void ArrowrewardGet();
  void TileControlSet();
  void TileVideoSet();
  void TilerewardGet();
  void MoreGames();

  // The vehicle the kit camera on MainCamera follows at this moment; looked up at each use,
  // because objective scripts hand the camera over to the next vehicle of a level.
  host::GameObject& player_vehicle() const;
  // Silences or restores the player's vehicle through its "All Audio Sources" child.
  void mute_player_vehicle() const;
  void unmute_player_vehicle() const;
  // Kinematic: physics leaves the vehicle where it is.
  void set_player_vehicle_kinematic(bool kinematic) const;
  // True once the objective has been met in this run.
  bool succeeded() const { return succeeded_; }

 private:
  // The mission content root, when there is one (a negative level index places none).
  host::GameObject* mission_content() const { return level.try_get(); }
  void apply_opening_cut_scene();
  static const std::string& random_clip(const std::vector<std::string>& clips, const char* field,
                                        host::World& world);

  // The offers' shared steps. The ad service is asked only when it is there and the network is.
  bool can_reach_ads() const;
  void request_video();
  void show_video(const char* reward_operation);
  void freeze_player_vehicle();
  void release_player_vehicle();
  void offer_scheme(const char* show_step);
  void show_scheme_video(const char* reward_operation);
  void grant_scheme(vehicle_kit::ControlScheme scheme);

  bool succeeded_ = false;
};
