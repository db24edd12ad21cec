// Process-wide flags; they start over with every run of the game and are never stored.
#pragma once

#include <string>

struct Constantss {
  static inline std::string adsRemoteConfigStatus = "1";
  static inline bool isGamePaused = false;
  static inline bool isAdPlaying = false;  // an interstitial is on screen
  static inline bool showInterstitial = true;
};
