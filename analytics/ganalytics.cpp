/*
 * Turns gameplay moments into event names and passes them through send() to the analytics SDK.
 * Values such as the mode and the level number become part of the name, since no parameters are
 * sent. The first component created is the shared instance, and its object is kept when scenes
 * change.
 */
#include "analytics/ganalytics.h"

#include "platform/analytics_sdk/analytics.h"
#include "platform/host/world.h"

void GAnalytics::describe(host::Describer<GAnalytics>& d) {
  d.class_field("Instance", &GAnalytics::Instance);
  d.op("LogEvent", &GAnalytics::LogEvent);
  d.op("OpenGarageEventLog", &GAnalytics::OpenGarageEventLog);
  d.op("OpenShopEventLog", &GAnalytics::OpenShopEventLog);
  d.op("MissionOrLevelStartedEventLog", &GAnalytics::MissionOrLevelStartedEventLog);
  d.op("MissionOrLevelCompletedEventLog", &GAnalytics::MissionOrLevelCompletedEventLog);
  d.op("ItemPurchaseEventLog", &GAnalytics::ItemPurchaseEventLog);
  d.op("PauseEventLog", &GAnalytics::PauseEventLog);
  d.op("BackToMenuFromMissionResultEventLog", &GAnalytics::BackToMenuFromMissionResultEventLog);
  d.op("NextFromMissionResultEventLog", &GAnalytics::NextFromMissionResultEventLog);
  d.op("BackToMenuFromPauseEventLog", &GAnalytics::BackToMenuFromPauseEventLog);
  d.op("InitializeGameAnalytics", &GAnalytics::InitializeGameAnalytics);
  d.op("LogResourceEvent", &GAnalytics::LogResourceEvent);
}

void GAnalytics::on_created() {
  // A second facade (its scene loaded again) stays alive beside the first; only the first is
  // the instance.
  if (!Instance) Instance = this;
  // Takes the whole object, so components beside this one are kept as well.
  world().keep_across_scenes(game_object());
}

void GAnalytics::send(const std::string& name) {
  // The SDK's service is looked up through the world for each event rather than stored.
  analytics_sdk::analytics(world()).log_event(name);
}

void GAnalytics::LogEvent(std::string Message) {
  send(Message);
}
void GAnalytics::OpenGarageEventLog() {
  send("OpenGarage");
}
void GAnalytics::OpenShopEventLog() {
  send("OpenShop");
}
void GAnalytics::MissionOrLevelStartedEventLog(int LevelNumber, std::string GameMode) {
  // Mode and number are joined without a separator: mode "City" and level 3 give
  // "LevelStarted_GameMode_City3".
  send("LevelStarted_GameMode_" + GameMode + std::to_string(LevelNumber));
}
void GAnalytics::MissionOrLevelCompletedEventLog(std::string GameMode, int LevelNumber,
                                                 int /*LevelScore*/, bool IsMissionSuccessful) {
  // Mode "City", level 3 and a win give "LC_City3_MS__Successfull". The name is all that
  // identifies the event, so a change to its spelling or its double underscore would start a
  // different event. The score is not sent.
  send("LC_" + GameMode + std::to_string(LevelNumber) + "_MS_" +
       (IsMissionSuccessful ? "_Successfull" : "_Failed"));
}
void GAnalytics::ItemPurchaseEventLog(std::string ItemName, int /*ItemPrice*/) {
  // An item "Rim" gives "ItemPurchased_NameRim"; the price is left out.
  send("ItemPurchased_Name" + ItemName);
}
void GAnalytics::PauseEventLog() {
  send("GamePaused");
}
void GAnalytics::BackToMenuFromMissionResultEventLog() {
  send("BackToMenuFromMission");
}
void GAnalytics::NextFromMissionResultEventLog() {
  // The text sent differs from the operation's name, so look for this string when tracing the
  // event.
  send("NextMissionFromGameOver");
}
void GAnalytics::BackToMenuFromPauseEventLog() {}
void GAnalytics::InitializeGameAnalytics() {}
void GAnalytics::LogResourceEvent(bool, float, std::string) {}
