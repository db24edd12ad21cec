// An installed game: where it finds its content, and the version it says it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/content_dir.h"
#include "app/front_end/window_module.h"
#include "app/version.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch tree with two install prefixes, usr and opt. SetUp makes folders only,
// so a prefix holds content or a window module only once the test itself puts one there. The
// executables the lookups are told about are never created: they are only paths to search from.
class Prefix : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps two runs at the same time from sharing a tree, which matters because
    // TearDown deletes the whole of it.
    root_ = fs::temp_directory_path() / ("velmora-install-" + std::to_string(rd()));
    fs::create_directories(root_ / "usr" / "bin");
    fs::create_directories(root_ / "usr" / "share" / "velmora");
    fs::create_directories(root_ / "opt" / "bin");
    fs::create_directories(root_ / "opt" / "share" / "velmora");  // a folder, but no content
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

// Only usr gets a build list, while opt has the same folders without one. The two prefixes
// therefore differ in that file alone, and it decides whether the lookup stops there or falls
// through to the source tree.
TEST_F(Prefix, TheContentIsLookedForInItsOrder) {
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before any lookup runs.
  std::ofstream(root_ / "usr" / "share" / "velmora" / "build_list.json") << "[]";
  const std::string installed = (root_ / "usr" / "bin" / "velmora").string();
  const std::string beside = (root_ / "usr" / "share" / "velmora").string();
  const std::string empty_prefix = (root_ / "opt" / "bin" / "velmora").string();
  struct Case {
    const char* what;
    app::ContentLookup lookup;
    std::string dir, from;
  };
  // Each lookup gives the variable, the executable's path and the source tree's content, in that
  // order. Nothing here creates /my/content, yet it is expected to win: the variable is taken as
  // given, without a look for a build list.
  const std::vector<Case> cases = {
      {"the variable goes first",
       {"/my/content", installed, "/src/content"},
       "/my/content",
       "$VELMORA_CONTENT"},
      {"then the installed content",
       {"", installed, "/src/content"},
       beside,
       "beside the executable"},
      {"a folder without a build list is no content",
       {"", empty_prefix, "/src/content"},
       "/src/content",
       "the source tree"},
      {"an unknown executable", {"", "", "/src/content"}, "/src/content", "the source tree"},
  };
  for (const Case& c : cases) {
    app::FoundContent found = app::find_content(c.lookup);
    EXPECT_EQ(found.dir, c.dir) << c.what;
    EXPECT_EQ(found.from, c.from) << c.what;
  }
}

// The module files hold just "x", which no loader would accept, so the search has to go by the
// path and kind of file and must not try to load what it finds.
TEST_F(Prefix, TheWindowModuleIsBesideTheExecutableOrInstalledNowhereElse) {
  const fs::path build = root_ / "build";
  fs::create_directories(build);
  fs::create_directories(root_ / "usr" / "lib" / "velmora");
  // create_directories makes the last part a folder too, so a search that asked only whether the
  // path exists would wrongly accept it.
  fs::create_directories(root_ / "opt" / "lib" / "velmora" / "velmora-window.so");  // a folder
  std::ofstream(build / "velmora-window.so") << "x";
  std::ofstream(root_ / "usr" / "lib" / "velmora" / "velmora-window.so") << "x";
  std::ofstream(root_ / "velmora-window.so") << "x";  // one folder up: not looked at
  struct Case {
    const char* what;
    fs::path executable;
    fs::path found;  // empty: none
  };
  const std::vector<Case> cases = {
      {"a build: beside it", build / "velmora", build / "velmora-window.so"},
      {"installed: in ../lib/velmora", root_ / "usr" / "bin" / "velmora",
       root_ / "usr" / "lib" / "velmora" / "velmora-window.so"},
      {"a folder of that name is no module", root_ / "opt" / "bin" / "velmora", ""},
      {"the current folder is never looked in", "velmora", ""},
      {"an unknown executable", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::front_end::find_window_module(c.executable.string()), c.found.string())
        << c.what;
  }
}

// A test program is neither the game nor beside its module: it has a window only when one is
// linked in, and then that one.
TEST(WindowModule, AProgramWithoutTheModuleSaysWhyThenTakesTheLinkedOne) {
  // The checks before the link have to come first: the link belongs to the whole program and
  // nothing here undoes it, so a later test in this process would find a window available.
  std::string why;
  EXPECT_FALSE(app::front_end::window_available());
  EXPECT_EQ(app::front_end::window_module(why), nullptr);
  EXPECT_NE(why, "");
  // Static because window_module is expected to hand back this very object's address, which must
  // stay valid after the test returns.
  static const app::front_end::WindowModule linked{"test", nullptr, nullptr, nullptr};
  app::front_end::link_window_module(linked);
  EXPECT_TRUE(app::front_end::window_available());
  EXPECT_EQ(app::front_end::window_module(why), &linked);
}

// The expected name is that of the test program itself, so renaming its build target breaks this
// test.
TEST(ProcessLookup, ReadsTheVariableAndFindsItsOwnExecutable) {
  ::setenv("VELMORA_CONTENT", "/from/the/variable", 1);
  // The environment is shared by the whole process, so the variable is set just for this call and
  // removed before the checks. The last check calls process_lookup again to show that the variable
  // is read on each call.
  app::ContentLookup lookup = app::process_lookup("install_test", "/src/content");
  ::unsetenv("VELMORA_CONTENT");
  EXPECT_EQ(lookup.env, "/from/the/variable");
  EXPECT_EQ(fs::path(lookup.executable).filename(), "install_test");
  EXPECT_TRUE(fs::exists(lookup.executable));
  EXPECT_EQ(app::process_lookup("install_test", "/src/content").env, "");
}

// Runs a command line inside the test process and returns its exit code. The arguments are taken
// by value because argv needs writable characters; its pointers lead into those strings, so args
// must not change until run_cli returns.
int cli(std::vector<std::string> args, std::string& out, std::string* err = nullptr) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  // Without err, the error output goes to the test's own log. GoogleTest allows one capture per
  // stream at a time, so each capture must be ended by its GetCaptured call before cli runs again.
  if (err) ::testing::internal::CaptureStderr();
  int code = app::run_cli(static_cast<int>(argv.size()), argv.data());
  out = ::testing::internal::GetCapturedStdout();
  if (err) *err = ::testing::internal::GetCapturedStderr();
  return code;
}

// A command line that cannot be read exits 2 (as a malformed scenario does) and says what is
// wrong in the player's terms; nothing runs.
TEST(CommandLine, AMistypedCommandLineExitsTwoAndSaysWhatIsWrong) {
  const std::string content = VELMORA_TEST_CONTENT_DIR;
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Each text is a fragment to be found in the error output, not the whole message. Level 21 is
  // the first number past the allowed 1 to 20.
  const std::vector<Case> cases = {
      {{"velmora"}, "name a command: play, run, check or map"},
      {{"velmora", "plya"}, "no command \"plya\"; name one of play, run, check or map"},
      {{"velmora", "--levle", "3"}, "no option --levle before the command"},
      {{"velmora", "play", "--levle", "3"}, "--levle"},
      {{"velmora", "play", "--level", "21"},
       "--level: must be a level number from 1 to 20, not 21"},
      {{"velmora", "play", "--level", "abc"}, "must be a level number from 1 to 20, not abc"},
      {{"velmora", "play", "--autopilot", "--from", "2.5"}, "--from: must be a level number"},
      {{"velmora", "play", "--content", "/no/such/folder"}, "/no/such/folder"},
      {{"velmora", "play", "--watch"}, "--watch is for the autopilot"},
      {{"velmora", "play", "--from", "3"}, "--from is for the autopilot"},
      {{"velmora", "play", "--autopilot", "--scene", "Practice Yard", "--content", content},
       "not from --scene"},
      {{"velmora", "play", "--console", "--screenshot", "x.png"}, "leave out --console"},
      {{"velmora", "run"}, "--scenario is required"},
      {{"velmora", "run", "--scenario", "/no/such.scenario"}, "/no/such.scenario"},
      {{"velmora", "map", "Level 4", "--out", "x.png", "--scale", "-1"},
       "--scale: must be a number from 0.01 to 1000, not -1"},
      {{"velmora", "map", "Level 4", "--out", "x.png", "--scale", "1e30"}, "not 1e30"},
      {{"velmora", "map", "Level 99", "--out", "x.png", "--content", content}, "is no level"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(cli(c.args, out, &err), 2) << c.args.back() << ": " << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.says << " in: " << err;
    // The largest double, about 1.79769e308, starts with these digits when written out in full, so
    // they would show up if a message printed an open upper limit as a number.
    EXPECT_EQ(err.find("179769"), std::string::npos) << err;  // no largest double shown
  }
}

// The command line's --content goes before the variable, which goes before everything else.
TEST(CommandLine, ContentGivenGoesBeforeTheVariable) {
  const std::string shipped = VELMORA_TEST_CONTENT_DIR;
  // The fixtures folder lies inside the shipped one, so its path begins with the shipped path. The
  // checks therefore search for the path plus ": ", since "<shipped>: " does not occur in
  // "<shipped>/fixtures: ".
  const std::string fixtures = shipped + "/fixtures";
  std::string out;
  ::setenv("VELMORA_CONTENT", fixtures.c_str(), 1);
  // The exit code is ignored: what counts is which folder the output names, not whether its
  // content passes the check.
  cli({"velmora", "check"}, out);
  EXPECT_NE(out.find(fixtures + ": "), std::string::npos) << out;
  // The variable is still set here, so the option has to beat it. cli replaces out rather than
  // adding to it, so the last check sees this run's output alone.
  cli({"velmora", "check", "--content", shipped}, out);
  ::unsetenv("VELMORA_CONTENT");
  EXPECT_NE(out.find(shipped + ": "), std::string::npos) << out;
  EXPECT_EQ(out.find(fixtures + ": "), std::string::npos) << out;
}

// The output is compared whole, so --version may print nothing else on standard output, not even a
// second line break.
TEST(CommandLine, VersionSaysTheVersionAndTheCommit) {
  std::string out;
  EXPECT_EQ(cli({"velmora", "--version"}, out), 0);
  EXPECT_EQ(out, app::version_line() + "\n");
  EXPECT_EQ(app::version_line(),
            std::string("Velmora ") + app::version() + " (" + app::commit() + ")");
  EXPECT_NE(std::string(app::version()), "");
  EXPECT_NE(std::string(app::commit()), "");
}

}  // namespace
