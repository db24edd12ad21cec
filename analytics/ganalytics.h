// The gameplay analytics facade: each operation sends one named event, without parameters, to
// the analytics SDK. It survives scene changes; the first one made is `Instance`.
#pragma once

#include <string>

#include "platform/host/describe.h"
#include "platform/host/ref.h"

class GAnalytics : public host::Component {
 public:
  HOST_COMPONENT(GAnalytics)
  static void describe(host::Describer<GAnalytics>& d);

  static inline host::Ref<GAnalytics> Instance;

  void on_created() override;

  void LogEvent(std::string Message);
  void OpenGarageEventLog();
  void OpenShopEventLog();
  void MissionOrLevelStartedEventLog(int LevelNumber, std::string GameMode);
  void MissionOrLevelCompletedEventLog(std::string GameMode, int LevelNumber, int LevelScore,
                                       bool IsMissionSuccessful);
  void ItemPurchaseEventLog(std::string ItemName, int ItemPrice);
  void PauseEventLog();
  void BackToMenuFromMissionResultEventLog();
  void NextFromMissionResultEventLog();
  void BackToMenuFromPauseEventLog();
  void InitializeGameAnalytics();
  void LogResourceEvent(bool isAdd, float Ammount, std::string ItemType);

 private:
  void send(const std::string& name);
};
