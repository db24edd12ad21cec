// The gameplay analytics facade and the SDK's file of JSON lines.
#include "analytics/ganalytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics_sdk/analytics.h"
#include "platform/host/world.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own world and a new temporary folder, so no test reads another's events or
// touches the real data folder.
class Facade : public ::testing::Test {
 protected:
  Facade() {
    std::string templ = (fs::temp_directory_path() / "velmora-analytics-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, which is why it gets the string's own data.
    // On failure it returns null, and the throw stops the test before anything is written.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir = templ;
    // The "data" folder is not created here; the first event written has to create it.
    file = dir / "data" / "analytics.jsonl";
    analytics_sdk::analytics(world).set_file(file);
    // Instance is static and outlives the world, so it is cleared before and after each test.
    GAnalytics::Instance = nullptr;
  }
  ~Facade() override {
    GAnalytics::Instance = nullptr;
    std::error_code ec;
    // The overload with an error code does not throw when removal fails; an exception leaving a
    // destructor would end the whole test program.
    fs::remove_all(dir, ec);
  }
  GAnalytics& facade() {
    // Made on first use, so a test that builds its facades through scenes does not get an extra
    // one.
    if (!facade_) facade_ = &world.create_object("GAnalytics").add_component<GAnalytics>();
    return *facade_;
  }
  // Reads the events back from the file, so it checks what was written and not just what is held
  // in memory.
  std::vector<std::string> sent() { return analytics_sdk::Analytics::read_events(file); }

  host::World world;
  fs::path dir;
  fs::path file;
  GAnalytics* facade_ = nullptr;
};

TEST_F(Facade, EachOperationSendsItsOneNamedEvent) {
  GAnalytics& g = facade();
  struct Case {
    std::function<void()> call;
    std::vector<std::string> events;
  };
  // Mode and level are joined without a separator: "Parking" and 7 give
  // "LC_Parking7_MS__Successfull". Score and price do not appear in the name. An empty list marks
  // an operation that sends nothing.
  std::vector<Case> cases = {
      {[&] { g.LogEvent("Custom Message"); }, {"Custom Message"}},
      {[&] { g.OpenGarageEventLog(); }, {"OpenGarage"}},
      {[&] { g.OpenShopEventLog(); }, {"OpenShop"}},
      {[&] { g.MissionOrLevelStartedEventLog(7, "Parking"); }, {"LevelStarted_GameMode_Parking7"}},
      {[&] { g.MissionOrLevelCompletedEventLog("Parking", 7, 950, true); },
       {"LC_Parking7_MS__Successfull"}},
      {[&] { g.MissionOrLevelCompletedEventLog("Cargo", 12, 10, false); },
       {"LC_Cargo12_MS__Failed"}},
      {[&] { g.ItemPurchaseEventLog("Truck", 500); }, {"ItemPurchased_NameTruck"}},
      {[&] { g.PauseEventLog(); }, {"GamePaused"}},
      {[&] { g.BackToMenuFromMissionResultEventLog(); }, {"BackToMenuFromMission"}},
      {[&] { g.NextFromMissionResultEventLog(); }, {"NextMissionFromGameOver"}},
      {[&] { g.BackToMenuFromPauseEventLog(); }, {}},
      {[&] { g.InitializeGameAnalytics(); }, {}},
      {[&] { g.LogResourceEvent(true, 20, "coins"); }, {}},
  };
  std::vector<std::string> all;
  for (auto& c : cases) {
    // Events pile up over the cases; the earlier count lets each case be compared with just its
    // own part.
    auto before = analytics_sdk::analytics(world).events().size();
    c.call();
    auto events = analytics_sdk::analytics(world).events();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
              c.events);
    all.insert(all.end(), c.events.begin(), c.events.end());
  }
  EXPECT_EQ(sent(), all);  // one JSON line per event, in order, in a folder made on the way
}

TEST_F(Facade, OperationsBindableToWidgetsAreCalledByName) {
  GAnalytics& g = facade();
  g.call("PauseEventLog");
  g.call("LogEvent", {"Tapped"});
  // The arguments are of mixed types and must come in the method's order: mode, level, score,
  // success.
  g.call("MissionOrLevelCompletedEventLog", {"Mode", 3, 0, false});
  EXPECT_EQ(sent(), (std::vector<std::string>{"GamePaused", "Tapped", "LC_Mode3_MS__Failed"}));
}

TEST_F(Facade, LoadingItsSceneTwiceLeavesTwoFacadesWithTheFirstAsInstance) {
  world.register_scene(
      "Start", [](host::World& w) { w.create_object("GAnalytics").add_component<GAnalytics>(); });
  // Loading takes effect in the step that follows, so Instance is read after it.
  world.load_scene("Start");
  world.step(0.02);
  GAnalytics* first = GAnalytics::Instance.try_get();
  ASSERT_NE(first, nullptr);
  world.load_scene("Start");
  world.step(0.02);
  int alive = 0;
  world.visit([&](host::GameObject& o) { alive += o.get_component<GAnalytics>() != nullptr; });
  // The first facade survives the scene change and the second does not remove itself, so both are
  // alive, while Instance stays with the first.
  EXPECT_EQ(alive, 2);
  EXPECT_EQ(GAnalytics::Instance.try_get(), first);
}

TEST_F(Facade, LinesAreJsonAndNamesAreEscaped) {
  // Quote, backslash and newline would each break a JSON line if written raw; the newline would
  // also split one event over two lines, and getline would return just the first part.
  facade().LogEvent("quote \" and \\ and\nnewline");
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("\"event\":\"quote \\\" and \\\\ and\\nnewline\""), std::string::npos)
      << line;
  // Reading back must undo the escaping and return the original text.
  EXPECT_EQ(sent(), std::vector<std::string>{"quote \" and \\ and\nnewline"});
}

TEST_F(Facade, TheFileIsReadableByItsOwnerOnly) {
  facade().OpenShopEventLog();
  ASSERT_TRUE(fs::exists(file));
  // The mask keeps the permission bits, which must be exactly 0600: no access for group or others,
  // and no execute bit.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Facade, CollectionOffOrAnUnwritableFileLosesOnlyTheEvent) {
  analytics_sdk::analytics(world).set_collection_enabled(false);
  facade().OpenShopEventLog();
  // With collection off the file is not even created.
  EXPECT_FALSE(fs::exists(file));
  analytics_sdk::analytics(world).set_collection_enabled(true);
  // Collection has to be on again first, or the event would be dropped before the write that is
  // meant to fail.
  analytics_sdk::analytics(world).set_file(dir);  // a folder: cannot be appended to
  facade().OpenShopEventLog();
  // The failed write ends as a single error line naming the lost event; the caller gets no
  // exception.
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("could not write event \"OpenShop\""));
}

// Uses a world of its own without set_file and sends no event, so the default path is compared but
// nothing is written there.
TEST(AnalyticsFile, DefaultsToTheDataFolder) {
  host::World w;
  EXPECT_EQ(analytics_sdk::analytics(w).file(),
            fs::path(host::default_data_dir()) / "analytics.jsonl");
}

}  // namespace
