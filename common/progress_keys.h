// Every stored key, scene name, level resource path and looked-up object name of the game.
// Several components use each of these, so they live here once.
#pragma once

#include <string>

namespace keys {
inline constexpr const char* kSelectedLevelIndex = "SelectedLevelIndex";
inline constexpr const char* kUnlockedLevels = "UnlockedLevels";
inline constexpr const char* kCoinsReward = "coinsreward";
inline constexpr const char* kMusicState = "MusicState";
inline constexpr const char* kModeSelect = "Mode_Select";
inline constexpr const char* kMode2 = "mode2";
inline constexpr const char* kMode3 = "mode3";
inline constexpr const char* kCarPrefix = "Car";              // "Car1", "Car2"
inline constexpr const char* kCharactorPrefix = "Charactor";  // "Charactor1", "Charactor2"
inline constexpr const char* kSelectBike = "selectbike";
inline constexpr const char* kVehiclePrefix = "Vehicle";  // "Vehicle1" to "Vehicle17"
inline constexpr const char* kScoreCoins = "Score_Coins";
inline constexpr const char* kConsentAd = "ConsentAd";

inline std::string car(int item) {
  return kCarPrefix + std::to_string(item);
}
inline std::string charactor(int item) {
  return kCharactorPrefix + std::to_string(item);
}
inline std::string vehicle(int k) {
  return kVehiclePrefix + std::to_string(k);
}
}  // namespace keys

namespace scenes {
inline constexpr const char* kMainMenu = "Main Menu_Dovezedor";
inline constexpr const char* kVehicleSelection = "Vehicle Selection";
inline constexpr const char* kGamePlay = "GamePlay_ Dovezedor";  // the blank is part of the name
inline constexpr int kLevelCount = 20;
}  // namespace scenes

namespace resources {
// "Levels/Level N", the mission content of level N (1 to 20).
inline std::string level(int n) {
  return "Levels/Level " + std::to_string(n);
}
// "Levels/Level N New", the additional content of level N.
inline std::string level_new(int n) {
  return level(n) + " New";
}
}  // namespace resources

namespace named {
inline constexpr const char* kClickSound = "Click Sound";
inline constexpr const char* kClick = "Click";
inline constexpr const char* kAllAudioSources = "All Audio Sources";
}  // namespace named
