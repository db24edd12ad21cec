// Shared pieces of the host tests: a fresh world per test, and a probe that writes each
// lifecycle call to one journal so a test can compare whole orders of events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace host_test {

// Every probe and fixture writes "<object>.<event>" here.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

inline void note(const host::Component& c, std::string_view event) {
  journal().push_back(c.game_object().name() + "." + std::string(event));
}

// The journal's entries that contain `fragment`, in order.
inline std::vector<std::string> entries_with(std::string_view fragment) {
  std::vector<std::string> out;
  for (auto& e : journal()) {
    if (e.find(fragment) != std::string::npos) out.push_back(e);
  }
  return out;
}

// Writes its lifecycle to the journal; frame steps only when `frames` is set, to keep the journal
// readable in tests that run many frames.
class Probe : public host::Component {
 public:
  HOST_COMPONENT(Probe)
  static void describe(host::Describer<Probe>& d) { d.field("frames", &Probe::frames); }
  bool frames = false;
  int frame_count = 0;

  void on_created() override { note(*this, "created"); }
  void on_shown() override { note(*this, "shown"); }
  void on_start() override { note(*this, "start"); }
  void on_frame() override {
    ++frame_count;
    if (frames) note(*this, "frame");
  }
  void on_hidden() override { note(*this, "hidden"); }
  void on_destroyed() override { note(*this, "destroyed"); }
};

// Frames of a quarter second: sums of them are exact, so "after 1 s" is exactly four frames.
inline constexpr double kQuarter = 0.25;

class HostTest : public ::testing::Test {
 protected:
  HostTest() { journal().clear(); }

  // Each error line of the log.
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (auto& l : world.log().lines()) {
      if (l.level == host::LogLine::Level::kError) out.push_back(l.text);
    }
    return out;
  }
  void frames(int n, double dt = kQuarter) { world.run_frames(n, dt); }

  host::World world;
};

}  // namespace host_test
