#include "core/time_dovezedor_game.h"

#include <cmath>
#include <stdexcept>

#include "core/ui_game_manager.h"
#include "platform/host/world.h"

void Time_Dovezedor_Game::on_start() {
  if (remainder < 0 || static_cast<std::size_t>(remainder) >= timeToCompleteLevels.size()) {
    throw std::out_of_range("timeToCompleteLevels has no entry " + std::to_string(remainder));
  }
  timeToCompleteLevel =
      static_cast<float>(timeToCompleteLevels[static_cast<std::size_t>(remainder)]);
  isTimeOver = false;
  isGamePaused = false;
}

void Time_Dovezedor_Game::on_frame() {
  // The label shows the time as it stood when the frame began.
  const std::string shown = format_time(timeToCompleteLevel);

  if (timeToCompleteLevel >= 0 && !isGamePaused) {
    timeToCompleteLevel -= static_cast<float>(world().time().delta);
  }
  if (timeToCompleteLevel < 0 && !isTimeOver) {
    // Marked first: should the banner or the manager be missing, the time-up is reported once
    // instead of failing again every frame.
    isTimeOver = true;
    host::GameObject* banner = TimeUptext->game_object().parent();
    if (!banner) throw host::MissingReference("TimeUptext's parent (the time-up banner)");
    banner->set_active(true);
    TimeUptext->text = kTimeUpMessage;
    UIGame_Manager::instance->OnTimesUp();
  }

  timecounterText->text = shown;
}

void Time_Dovezedor_Game::starton_failtime() {
  timeToCompleteLevel = 10;
  isTimeOver = false;
  isGamePaused = false;
}

host::Sequence Time_Dovezedor_Game::Delay(float t) {
  co_await host::wait_seconds(t);
  UIGame_Manager::instance->OnFail();
  world().set_time_scale(0);
}

std::string Time_Dovezedor_Game::format_time(float seconds) {
  // The clock stops just below zero; a long last frame can take it further, and the label still
  // reads 00:00 rather than a negative second count.
  const float t = seconds < 0 ? 0 : seconds;
  const long minutes = static_cast<long>(std::fabs(t / 60.0f));
  const long secs = static_cast<long>(t) % 60;
  return "0" + std::to_string(minutes) + ":" + (secs <= 9 ? "0" : "") + std::to_string(secs);
}
