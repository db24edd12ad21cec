// Menu_Manager: the controller of "Main Menu_Dovezedor". One panel shows at a time; moves
// between the main menu, the mode selection and the level selection pass behind the loading
// cover for 4 s. It keeps the music and sound switches, the quality, the coin label, the two
// modes a rewarded video unlocks, the outside links, and the hand-over to the vehicle screen.
#pragma once

#include "ads/mediation_handler.h"
#include "platform/host/audio.h"
#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class Menu_Manager : public host::Component {
 public:
  HOST_COMPONENT(Menu_Manager)
  static void describe(host::Describer<Menu_Manager>& d);

  // The menu controller of the loaded menu scene; empty once that scene is gone.
  static inline host::Ref<Menu_Manager> instance;

  host::Ref<host::GameObject> MainMenuPanel;
  host::Ref<host::GameObject> ModeSelection;
  host::Ref<host::GameObject> LevelsSelection;
  host::Ref<host::GameObject> ExitPanel;
  host::Ref<host::GameObject> SettingPanel;
  host::Ref<host::GameObject> loading;
  host::Ref<host::GameObject> LoadingGame;
  host::Ref<host::Text> cash;
  host::Ref<host::AudioSource> MyVolume;
  host::Ref<host::AudioSource> MyVolume1;
  host::Ref<host::GameObject> checkYes;
  host::Ref<host::GameObject> checkNo;
  host::Ref<host::GameObject> mode2;
  host::Ref<host::GameObject> mode3;
  host::Ref<MediationHandler> mediation;

  void on_created() override;
  void on_start() override;

  bool IsMusicOn();
  void VolumeSetOn();
  void VolumeSetOff();
  void SoundSetOn();
  void SoundSetOff();
  void QualitySet(int QualityIndex);
  void SettingCall();
  void OnOkay();
  void ChangePlayer();
  void PlayButton();
  void MainMenuLoadingDelay();
  void BackPlayMenu();
  void MainMenuBack();
  void Selected_Mode(int index);
  void LevelSelectionDelay();
  void modebackcall();
  void modebackButton();
  void SelectLevel(int LevelIndex);
  void SceneCall();
  void Mode2reward();
  void Rewardmode2Load();
  void GiveMode2Reward();
  void Mode3reward();
  void Rewardmode3Load();
  void GiveMode3Reward();
  void Exit();
  void ClickYes();
  void ClickNo();
  void RateButton();
  void MoreButton();
  void PrivcyButton();
  void coins_get();

 private:
  void click();
  bool can_ask_for_ads();
};
