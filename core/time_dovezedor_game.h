// The level countdown: counts the time limit down in game time, shows it as minutes and seconds
// and ends the run once when it passes zero.
#pragma once

#include <string>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class Time_Dovezedor_Game : public host::Component {
 public:
  HOST_COMPONENT(Time_Dovezedor_Game)
  static void describe(host::Describer<Time_Dovezedor_Game>& d) {
    d.class_field("isTimeOver", &Time_Dovezedor_Game::isTimeOver);
    d.class_field("isGamePaused", &Time_Dovezedor_Game::isGamePaused);
    d.field("timecounterText", &Time_Dovezedor_Game::timecounterText);
    d.field("TimeUptext", &Time_Dovezedor_Game::TimeUptext);
    d.field("timeToCompleteLevels", &Time_Dovezedor_Game::timeToCompleteLevels);
    d.field("timeToCompleteLevel", &Time_Dovezedor_Game::timeToCompleteLevel);
    d.field("remainder", &Time_Dovezedor_Game::remainder);
    d.op("starton_failtime", &Time_Dovezedor_Game::starton_failtime);
    d.sequence("Delay", &Time_Dovezedor_Game::Delay);
  }

  static constexpr const char* kTimeUpMessage = "Time's Up You Are Late ";

  host::Ref<host::Text> timecounterText;
  host::Ref<host::Text> TimeUptext;  // its parent is the time-up banner
  std::vector<int> timeToCompleteLevels;
  float timeToCompleteLevel = 0;  // seconds left
  int remainder = 0;              // which limit of timeToCompleteLevels applies

  // Class-wide, as every level's countdown shares them; reset at each start of a countdown.
  static inline bool isTimeOver = false;
  static inline bool isGamePaused = false;

  // Nothing happens when the clock is made: our host has no garbage collector, and it keeps
  // resource templates for the world's lifetime because content fields may refer to them, so
  // there is nothing unused to drop as a level comes in.
  void on_start() override;
  void on_frame() override;

  // Gives the player ten more seconds and lets the time-up happen again.
  void starton_failtime();
  // Fails the level after `t` seconds of game time.
  host::Sequence Delay(float t);

  // "0" + minutes + ":" + two-digit seconds, as the label shows `seconds` left.
  static std::string format_time(float seconds);
};
