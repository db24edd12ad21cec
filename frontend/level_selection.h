// Level_Selection: the level-selection panel of the menu. Twenty level buttons in a horizontal
// scroll view, each with a lock cover; levels 0 to "UnlockedLevels" are open. It marks the
// newest open level, puts the unlock-by-video button on the first locked one, unlocks it after
// a rewarded video, and scrolls a given button into view.
#pragma once

#include <string>

#include "ads/mediation_handler.h"
#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class Level_Selection : public host::Component {
 public:
  HOST_COMPONENT(Level_Selection)
  static void describe(host::Describer<Level_Selection>& d);

  // The level-selection component of the loaded menu scene; empty once that scene is gone.
  static inline host::Ref<Level_Selection> instance;

  host::RefList<host::GameObject> Levels;
  host::RefList<host::GameObject> Level_Locks;
  host::Ref<MediationHandler> mediation;
  host::Ref<host::RectTransform> videoBtn;
  host::Ref<host::GameObject> MsgBox;
  host::Ref<host::Text> Description;
  host::RefList<host::RectTransform> flare;
  host::Ref<host::ScrollRect> scrollRect;
  host::Ref<host::RectTransform> content;
  host::Ref<host::GameObject> LoadingPannel;

  void on_created() override;
  void on_shown() override;

  void SetUp();
  void LoadlevelVideo();
  void WatchVideoToUnlockLevel();
  void ShowMsgBox(std::string msg);
  void DisableMsgBox();
  void UnlockLevelVideo();
  void SnapTo(host::Ref<host::GameObject> target);
};
