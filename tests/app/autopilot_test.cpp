// The autopilot: routes read and refused as `velmora check` reports them, and level 1 played
// through the game's own screens with routes that win it and routes that miss their goal, each
// loss reported with its reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/route.h"
#include "app/modules.h"
#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace {

namespace fs = std::filesystem;
using app::autopilot::check_routes;
using app::autopilot::read_route;
using app::autopilot::RouteStep;

// Each test gets an empty folder of its own with a "routes" folder inside, writes route files
// there as JSON text, and hands the root, dir_, to the code under test. The reading tests go
// through read_route and check_routes alone. The playing tests go through run_road, which takes
// the routes from dir_ but builds its world from the test content folder, so no test changes the
// game's content. What they compare is the exit code and the text of the report.
class Routes : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but the registry is global to the process, so the static flag
    // lets only the first test register the components.
    static bool registered = false;
    if (!registered) app::register_all_components(host::ClassRegistry::global());
    registered = true;
    // The process id too: two test runs on one machine must not share a folder.
    dir_ = fs::temp_directory_path() /
           ("velmora-routes-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Process ids come round again, so a folder left by an interrupted run could have this very
    // name. Its old routes would then be checked along with the new ones.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "routes");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(int level, const std::string& text) {
    fs::path f = dir_ / "routes" / ("Level " + std::to_string(level) + ".json");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the caller has it read.
    std::ofstream(f) << text;
    return f;
  }
  // For names that write() cannot form, such as "notes.txt". The name is used as given, extension
  // included.
  fs::path write_named(const std::string& name, const std::string& text) {
    fs::path f = dir_ / "routes" / name;
    std::ofstream(f) << text;
    return f;
  }

  // Plays level 1 from the first scene with the route given; the output and the exit code.
  std::pair<int, std::string> play_level_1(const std::string& steps) {
    // The steps come as JSON objects separated by commas, without the list's brackets. A second
    // call in the same test overwrites the file, so the latest route is the one played.
    write(1, "{\"level\": 1, \"steps\": [" + steps + "]}");
    app::autopilot::RunOptions o;
    o.levels.from = o.levels.to = 1;
    std::ostringstream out;
    // The first argument makes the world, so each call plays a newly built game and nothing
    // carries over from an earlier call in the same test.
    int code = app::autopilot::run_road(
        [](int from) { return app::autopilot::new_player_world(VELMORA_TEST_CONTENT_DIR, from); },
        dir_, o, out);
    return {code, out.str()};
  }

  fs::path dir_;
};

TEST_F(Routes, EveryKindOfStepReads) {
  fs::path f = write(3, R"({"level": 3, "steps": [
    {"drive": {"throttle": 0.5, "steer": -0.2}, "seconds": 2},
    {"to": [12.5, -40], "speed": 30, "radius": 3},
    {"to": "Level 3/Marker", "speed": -8, "within": 20},
    {"stop": true},
    {"wait": 1.5}, {"wait": "controls"},
    {"wait": {"shown": "Canvas/MainCarControll"}}, {"wait": {"hidden": "Level 3/Gate"}},
    {"hold": "fork up", "seconds": 2}, {"hold": "handbrake", "seconds": 1},
    {"press": "Canvas/TipBar/Continue"}]})");
  app::autopilot::Route r = read_route(f);
  ASSERT_EQ(r.steps.size(), 11u);
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(r.steps[0].kind, RouteStep::Kind::kDrive);
  EXPECT_FLOAT_EQ(r.steps[0].steer, -0.2f);
  EXPECT_TRUE(r.steps[1].to_point);
  EXPECT_FLOAT_EQ(r.steps[1].z, -40);
  EXPECT_FLOAT_EQ(r.steps[1].radius, 3);
  EXPECT_EQ(r.steps[2].path, "Level 3/Marker");
  EXPECT_FLOAT_EQ(r.steps[2].speed, -8);
  EXPECT_DOUBLE_EQ(r.steps[2].within, 20);
  EXPECT_EQ(r.steps[3].kind, RouteStep::Kind::kStop);
  // The value of "wait" picks the kind: a number of seconds, the word "controls", or an object
  // with "shown" or "hidden". Step 4 is the timed one; steps 5 to 7 are the other three.
  EXPECT_EQ(r.steps[5].kind, RouteStep::Kind::kWaitControls);
  EXPECT_EQ(r.steps[6].kind, RouteStep::Kind::kWaitShown);
  EXPECT_EQ(r.steps[7].kind, RouteStep::Kind::kWaitHidden);
  // A route names the control and the reader turns it into the host's key name: "fork up" becomes
  // "PageUp" and, in the next step, "handbrake" becomes "Space".
  EXPECT_EQ(r.steps[8].key, "PageUp");
  EXPECT_EQ(r.steps[9].key, "Space");
  EXPECT_EQ(r.steps[10].kind, RouteStep::Kind::kPress);
  // The checker must accept what the reader accepts. The file was written as "Level 3.json", which
  // agrees with its level field.
  EXPECT_TRUE(check_routes(dir_).empty());
}

TEST_F(Routes, CheckNamesTheFileTheStepAndTheField) {
  struct Case {
    const char* file;
    const char* text;
    const char* problem;  // the end of the one problem reported
  };
  const Case cases[] = {
      {"Level 1.json", "{\"level\": 1", "(top): (file): not JSON"},
      {"Level 1.json", R"({"level": 2, "steps": [{"stop": true}]})",
       "(top): level: level 2's route belongs in \"Level 2.json\""},
      {"Level 1.json", R"({"level": 1, "steps": []})", "(top): steps: missing, or not a list"},
      {"Level 1.json", R"({"level": 1, "steps": [{"stop": true}], "speed": 3})",
       "(top): speed: no such field of a route"},
      {"Level 1.json", R"({"level": 1, "steps": [{"stop": true}, {"jump": 1}]})",
       "step 2: (step): no action"},
      {"Level 1.json", R"({"level": 1, "steps": [{"to": [1, 2], "wait": 3}]})",
       "step 1: (step): more than one action: to and wait"},
      {"Level 1.json", R"({"level": 1, "steps": [{"to": [1, 2], "speed": 0}]})",
       "step 1: speed: 0 goes nowhere (below 0 is backwards)"},
      {"Level 1.json", R"({"level": 1, "steps": [{"to": [1]}]})",
       "step 1: to: neither an object's path nor a point [x, z]"},
      {"Level 1.json", R"({"level": 1, "steps": [{"drive": {"throttle": 2}, "seconds": 1}]})",
       "step 1: drive: throttle: must be from -1 to 1"},
      {"Level 1.json", R"({"level": 1, "steps": [{"hold": "fork sideways", "seconds": 1}]})",
       "step 1: hold: one of \"fork up\", \"fork down\", \"handbrake\""},
      {"Level 1.json", R"({"level": 1, "steps": [{"wait": 3, "within": -1}]})",
       "step 1: within: must be from 0.1 to 600"},
      {"Level 1.json", R"({"level": 1, "steps": [{"wait": "forever"}]})",
       "step 1: wait: seconds, \"controls\""},
      {"Level 1.json", R"({"level": 1, "steps": [{"press": "Canvas/Ok", "sped": 3}]})",
       "step 1: sped: no such field of a route step"},
      {"notes.txt", "", "(top): (file): not a route"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // check_routes looks at the whole folder, so a file from the case before would add its own
    // problem. Without this, "notes.txt" would be reported beside the "Level 1.json" still there,
    // giving two problems instead of one.
    fs::remove_all(dir_ / "routes");
    fs::create_directories(dir_ / "routes");
    fs::path f = write_named(c.file, c.text);
    std::vector<std::string> problems = check_routes(dir_);
    ASSERT_EQ(problems.size(), 1u);
    // rfind from position 0 can only match at the start, so this asks for the file's full path as
    // the prefix of the message.
    EXPECT_EQ(problems[0].rfind(f.string() + ": ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

// The whole way to level 1 and through it: consent, splash, menu, mode, level, vehicle,
// character, loading, the opening skipped, the briefing, the route, Next.
TEST_F(Routes, LevelOneIsWonThroughTheGamesOwnScreens) {
  auto [code, out] = play_level_1(R"({"to": "Level 1/Truck Parking", "speed": 25})");
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(out.rfind("level 1/20 won: ", 0), 0u) << out;
  // The total counts the levels asked for, here one, while the line above counts the level out of
  // 20.
  EXPECT_NE(out.find("total  1/1 won"), std::string::npos) << out;
}

// Two runs print the same, but for the real times.
TEST_F(Routes, TwoRunsPlayAlike) {
  // The progress line's "0.4 s real" and the table's real-seconds column (9 wide, after 25).
  auto strip = [](const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (auto real = line.find(" s real"); real != std::string::npos) {
        // In "0.4 s real", `real` is the space before "s" and `from` the space before "0.4".
        // Erasing from one up to the other takes out the number and leaves " s real", so the
        // wording is still compared.
        auto from = line.rfind(' ', real - 1);
        line.erase(from, real - from);
      } else if (line.size() > 34 && line.find(" won") != std::string::npos) {
        line.erase(25, 9);
      }
      out += line + "\n";
    }
    return out;
  };
  const char* route =
      R"({"to": [0, 30], "speed": 30}, {"to": "Level 1/Truck Parking", "speed": 20})";
  auto [code1, out1] = play_level_1(route);
  auto [code2, out2] = play_level_1(route);
  EXPECT_EQ(code1, code2);
  EXPECT_EQ(strip(out1), strip(out2));
  // Two empty or broken-off reports would also be equal. This makes sure that a time in the game
  // was printed, and strip leaves that time in, so it has to agree between the runs.
  EXPECT_NE(out1.find(" s of game time, "), std::string::npos) << out1;
}

TEST_F(Routes, ARouteThatMissesItsGoalIsLostWithItsReason) {
  struct Case {
    const char* steps;
    const char* reason;
  };
  // Each case ends the level by a different limit. In the last, "within" is 600, the most the
  // checker takes and longer than the 590 s wait, so the step cannot time out first and the
  // countdown is what ends it.
  const Case cases[] = {
      // Off the other way: the step's own limit.
      {R"({"to": [0, -400], "speed": 20, "within": 8})",
       "level 1/20 lost: step 1 (to [0, -400]) was not done within 8.0 s; "},
      // Done with its steps short of the marker.
      {R"({"drive": {"throttle": 0.4}, "seconds": 2}, {"stop": true})",
       "level 1/20 lost: the route ended but the level was not won within 90.0 s; "},
      // Standing still until the countdown runs out.
      {R"({"wait": 590, "within": 600})",
       "level 1/20 lost: the countdown ran out at step 1 (wait 590 s); "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    auto [code, out] = play_level_1(c.steps);
    EXPECT_EQ(code, 1);
    // The expected text stops at "; " because the rest of the line is left unchecked.
    EXPECT_EQ(out.rfind(c.reason, 0), 0u) << out;
    EXPECT_NE(out.find("total  0/1 won"), std::string::npos) << out;
  }
}

TEST_F(Routes, ALevelWithoutARouteIsLostAndTheRoadGoesOn) {
  write(2, R"({"level": 2, "steps": [{"wait": 1}]})");
  fs::remove(dir_ / "routes" / "Level 2.json");
  write(1, R"({"level": 1, "steps": [{"to": "Level 1/Truck Parking", "speed": 25}]})");
  app::autopilot::RunOptions o;
  // The range starts past level 1, the one level with a route in the folder, so both levels played
  // have none.
  o.levels.from = 2;
  o.levels.to = 3;
  std::ostringstream out;
  int code = app::autopilot::run_road(
      [](int from) { return app::autopilot::new_player_world(VELMORA_TEST_CONTENT_DIR, from); },
      dir_, o, out);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.str().find("level 2/20 lost: no route ("), std::string::npos) << out.str();
  // Level 3 is reported only if the run went on after losing level 2.
  EXPECT_NE(out.str().find("level 3/20 lost: no route ("), std::string::npos) << out.str();
}

}  // namespace
