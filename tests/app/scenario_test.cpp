/*
 * Feeds short scenario scripts to the parser and the runner, and compares the problems, printed
 * lines and exit codes that come back. parse_problems stops after parsing, while play takes a
 * script through a whole run; both use one shared registry of host and fixture classes. The
 * expected exit code is 0 when the checks hold, 1 when a check or step fails during the run, and 2
 * when the script is refused before it starts. Line positions inside the scripts matter, because
 * the expected messages quote them. The tokenizer, value matching and verb table are also tested
 * directly.
 */
#include "app/scenario/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "app/modules.h"
#include "platform/host/widgets.h"
#include "tests/scenarios/fixture_components.h"

namespace {

namespace fs = std::filesystem;

// Filled once, on the first call, and kept until the process ends. RunOptions and ParseContext
// hold only its address, so a registry local to a test helper would leave them with a dangling
// pointer.
const host::ClassRegistry& registry() {
  static const host::ClassRegistry r = [] {
    host::ClassRegistry out;
    host::register_host_components(out);
    fixtures::register_fixture_components(out);
    return out;
  }();
  return r;
}

scenario::RunOptions options() {
  scenario::RunOptions o;
  o.content_root = VELMORA_TEST_CONTENT_DIR;
  o.registry = &registry();
  return o;
}

struct Outcome {
  int code;
  std::string out;
};

// Runs a script held in a string and returns the exit code with everything printed. `dir` stands
// for the scenario's folder, against which a relative store file is resolved; tests that leave a
// file behind pass a folder of their own.
Outcome play(const std::string& text, const fs::path& dir = fs::temp_directory_path()) {
  std::ostringstream out;
  int code = scenario::run_text(text, dir, options(), out);
  return {code, out.str()};
}

// Parses without running and returns the problems found, or an empty list when the script is
// accepted. Only ScriptError is turned into a result; another exception escapes and fails the
// calling test.
std::vector<std::string> parse_problems(const std::string& text) {
  scenario::ParseContext pc;
  pc.registry = &registry();
  pc.content_root = VELMORA_TEST_CONTENT_DIR;
  try {
    scenario::parse_script(text, scenario::default_steps(), pc);
  } catch (const scenario::ScriptError& e) {
    return e.problems();
  }
  return {};
}

// The step is a std::string because the nesting case builds its text at run time; the other two
// members point at literals. `message` is a fragment looked for inside the problem, not the whole
// of it.
struct Malformed {
  const char* kind;
  std::string step;
  const char* message;
};

// Each kind of malformed step, on line 3 behind a sound first part, is refused with its line.
TEST(ScenarioParse, EachMalformedStepIsRefusedWithItsLine) {
  // Some values pass one limit to meet the next. 1e12 seconds breaks the range of the count
  // itself, while 5000 is a valid count that breaks the 600 seconds a step may run. Likewise
  // 3000000000 does not fit a 32-bit integer, while 2000000 does and exceeds the 100000 frames
  // allowed. Scene, class and field names are also checked here, against the content and the
  // registry, before anything is loaded.
  const std::vector<Malformed> cases = {
      {"unknown verb", "jump Truck", "unknown step \"jump\""},
      {"unknown check", "check colour Truck red", "unknown step \"check colour\""},
      {"missing argument", "press", "press: missing object path"},
      {"missing value", "check field Counter FixtureCounter total", "missing value"},
      {"extra argument", "hide Truck Gate", "hide: unexpected Gate"},
      {"not a number", "advance ten seconds", "count must be a number, not ten"},
      {"quoted number", "time-scale \"1\"", "scale must be a number"},
      {"not an integer", "store set UnlockedLevels 2.5", "value must be an integer, not 2.5"},
      {"unknown unit", "advance 2 minutes", "unit must be one of"},
      {"fraction of a frame", "advance 1.5 frames", "a whole number of frames"},
      {"negative time", "advance -1 seconds", "count must be from 0 to"},
      {"negative time scale", "time-scale -1", "scale must be from 0 to 100, not -1"},
      {"bad reachability", "device network wifi", "reachability must be one of"},
      {"bad key state", "input key Space pressed", "state must be one of down, up"},
      {"unterminated quote", "check text Canvas/Total \"Total: 0", "unterminated quote"},
      {"unclosed bracket", "set Truck FixtureInput key [1, 2", "unclosed ["},
      {"bad JSON value", "set Truck FixtureInput key [1,, 2]", "not a valid value"},
      {"object value that is not a reference", "set Gate FixtureTrigger Partner {\"path\": \"A\"}",
       "written {\"ref\""},
      {"unknown class", "call Counter FixtureCountr Bump", "no component class \"FixtureCountr\""},
      {"unknown operation", "call Counter FixtureCounter Bumpp", "FixtureCounter has no operation"},
      {"wrong number of arguments", "call Counter FixtureCounter Add",
       "takes 1 argument(s), given 0"},
      {"unknown field", "check field Counter FixtureCounter totl 1", "has no field \"totl\""},
      {"unknown scene", "load scene \"Fixture Three\"", "no scene \"Fixture Three\""},
      {"build index out of range", "load index 2", "no index 2"},
      {"content not first", "content fixtures", "content: must be the first step"},
      {"zero frame time", "frame-time 0", "seconds must be from 0.001 to 1, not 0"},
      // Scenario files come from anyone: nothing in one may hang the runner or reach other files.
      {"an age of game time", "advance 1e12 seconds", "count must be from 0 to"},
      {"more seconds than a step runs", "advance 5000 seconds", "at most 600 seconds a step"},
      {"frames beyond an integer", "load frames 3000000000", "frames must be an integer from"},
      {"frames beyond a step", "load frames 2000000", "frames must be from 0 to 100000"},
      {"an absurd frame time", "frame-time 1e300", "seconds must be from 0.001 to 1"},
      {"an absurd time scale", "time-scale 1e300", "scale must be from 0 to 100"},
      {"not a number at all", "time-scale nan", "scale must be a number, not nan"},
      {"infinity", "advance inf seconds", "count must be a number, not inf"},
      {"a waiting step longer than a step runs", "player drive 1 for 601 seconds",
       "seconds must be from 0 to 600"},
      {"more ad threads than a machine gives", "ads workers 100000",
       "threads must be from 1 to 64"},
      {"a store file outside the scenario's folder", "store file /etc/passwd",
       "must be a path inside the scenario's folder"},
      {"a store file above the scenario's folder", "store file ../../progress.db",
       "must be a path inside the scenario's folder"},
      {"an analytics file outside", "analytics file /tmp/x.jsonl",
       "must be a path inside the scenario's folder"},
      {"a temporary file in a subfolder", "store file temp:a/b.db",
       "must be a path inside the scenario's folder"},
      {"a picture written anywhere", "screenshot /root/.bashrc",
       "screenshot: picture file must be a path inside the current folder"},
      {"a picture written above the current folder", "screenshot ../../x.png",
       "must be a path inside the current folder"},
      {"a rotation tolerance beyond half a turn", "check rotation Truck [0, 0, 0] 500",
       "tolerance must be from 0 to 180"},
      {"angles that are no [x, y, z]", "check rotation Truck [0, 0] 1", "the angles are [x, y, z]"},
      {"a negative log count", "check log count \"x\" -1", "count must be from 0 to"},
      {"a negative revenue", "ads paid -5 USD", "value must be from 0 to"},
      {"a class without that class-wide field", "set FixtureCounter total 3",
       "FixtureCounter has no class-wide field \"total\""},
      {"a collision with nothing", "collide Truck", "collide: missing other object path"},
      {"a log order with one text", "check log order \"a\"", "missing then text"},
      {"a value nested too deep",
       "set Truck FixtureInput key " + std::string(100, '[') + std::string(100, ']'),
       "nested more than 32 levels deep"},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string text = std::string("content fixtures\n# sound so far\n") + c.step + "\n";
    auto problems = parse_problems(text);
    // Exactly one problem: the bad step must not set off further complaints, and the two lines
    // before it must be accepted. The assert also guards the problems[0] reads below.
    ASSERT_EQ(problems.size(), 1u) << text;
    EXPECT_TRUE(problems[0].starts_with("line 3: ")) << problems[0];
    EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
  }
}

TEST(ScenarioParse, EveryMalformedLineIsListedAndNothingRuns) {
  // A random name, so that a file left by another run cannot make the last expectation fail.
  fs::path store = fs::temp_directory_path() /
                   ("velmora-never-" + std::to_string(std::random_device{}()) + ".db");
  std::string text = "content fixtures\nstore file " + store.string() +
                     "\nload scene \"Fixture One\"\npress\ncheck scene \"Fixture One\"\nfly away\n";
  Outcome r = play(text);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("line 4: press: missing object path"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 6: unknown step \"fly\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ok:"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("0 passed, 0 failed\n")) << r.out;
  EXPECT_FALSE(fs::exists(store)) << "the store step ran although the scenario was refused";
}

TEST(ScenarioParse, TokensKeepQuotesBracketsAndComments) {
  auto t = scenario::tokenize(
      R"(check text "Canvas/Add Button" "say \"hi\"" [1, "a b", {"ref": "X"}] # note)");
  // The five tokens are check, text, the two quoted strings and the bracketed value; the note
  // after # is dropped. Quoted tokens lose their outer quotes and their escapes are resolved, but
  // a bracketed value keeps its text as written, inner quotes and spaces included, so that it can
  // still be read as JSON.
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[2].text, "Canvas/Add Button");
  EXPECT_TRUE(t[2].quoted);
  EXPECT_EQ(t[3].text, "say \"hi\"");
  EXPECT_EQ(t[4].text, R"([1, "a b", {"ref": "X"}])");
  EXPECT_TRUE(t[4].bracketed);
  EXPECT_TRUE(scenario::tokenize("   # only a comment").empty());
  // A quote may open a token but not appear in the middle of one.
  EXPECT_THROW(scenario::tokenize(R"(check text A"B)"), scenario::ParseError);
}

TEST(ScenarioRun, PrintsEachCheckWithItsLineAndStopsAtTheFirstFailure) {
  Outcome r = play(
      "content fixtures\n"
      "load scene \"Fixture One\"\n"
      "check scene \"Fixture One\"\n"
      "check text Canvas/Total \"Total: 5\"\n"
      "press \"Canvas/Add Button\"\n"
      "check text Canvas/Total \"Total: 11\"\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("line 3: ok: scene is \"Fixture One\"\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 4: FAILED: Canvas/Total says \"Total: 5\": it says \"Total: 0\""),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("line 6"), std::string::npos) << "the run went on after a failed check";
  EXPECT_TRUE(r.out.ends_with("1 passed, 1 failed\n")) << r.out;
}

TEST(ScenarioRun, StepThatCannotRunStopsTheRun) {
  // These steps are well formed and name known classes, so they pass the parser; what is wrong
  // depends on the objects in the loaded scene. Timers, for example, exists, and so does
  // FixtureCounter, but the one does not carry the other.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"press Nowhere", "line 3: error: no object at \"Nowhere\""},
      {"call Timers FixtureCounter Bump", "line 3: error: Timers has no FixtureCounter"},
      {"set Truck FixtureInput horizontal \"fast\"", "FixtureInput.horizontal: expected a number"},
      {"set Gate FixtureTrigger Partner {\"ref\": \"Gone\"}",
       "reference \"Gone\" matches no object"},
  };
  for (auto& [step, message] : cases) {
    SCOPED_TRACE(step);
    Outcome r = play(std::string("content fixtures\nload scene \"Fixture One\"\n") + step +
                     "\ncheck scene \"Fixture One\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    // A step that cannot run counts as a failure, and the check after it, which would hold, is not
    // reached: hence 0 passed.
    EXPECT_TRUE(r.out.ends_with("0 passed, 1 failed\n")) << r.out;
  }
}

TEST(ScenarioRun, ButtonThatIsNotInteractableCannotBePressed) {
  Outcome r = play(
      "content fixtures\nload scene \"Fixture One\"\n"
      "set \"Canvas/Add Button\" Button interactable false\n"
      "press \"Canvas/Add Button\"\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("line 4: error: the button Canvas/Add Button cannot be pressed"),
            std::string::npos)
      << r.out;
}

TEST(ScenarioRun, StoreIsFreshUnlessTheScenarioNamesAFile) {
  fs::path dir =
      fs::temp_directory_path() / ("velmora-store-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  std::string write = "store file progress.db\nstore set coinsreward 40\n";
  std::string read = "store file progress.db\ncheck store coinsreward 40\n";
  // Each play call is a run of its own, so the 40 can reach the second run only through the file.
  // The third run names no file and must not see the value, although progress.db lies in the same
  // folder.
  EXPECT_EQ(play(write, dir).code, 0);
  EXPECT_TRUE(fs::exists(dir / "progress.db"));
  EXPECT_EQ(play(read, dir).code, 0);
  EXPECT_EQ(play("check store coinsreward absent\n", dir).code, 0);
  fs::remove_all(dir);
}

TEST(ScenarioRun, FrameTimeAndSecondsAgree) {
  // 0.5 s at 0.1 s a frame is 5 frames: the blinker (0.5 s interval, started in the frame after
  // the load) has not blinked after 5 frames and has after 6.
  Outcome r = play(
      "content fixtures\nframe-time 0.1\nload scene \"Fixture One\"\nadvance 0.5 seconds\n"
      "check field Blinker FixtureBlinker blinks 0\nadvance 1 frames\n"
      "check field Blinker FixtureBlinker blinks 1\n");
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(ScenarioValues, MatchNumbersVectorsAndText) {
  // 0.1f and 0.1 differ by about 1.5e-9 once widened to double and must match, while a difference
  // of 0.01 must not.
  EXPECT_TRUE(scenario::values_match(host::Value(0.1f), host::Value(0.1)));
  EXPECT_TRUE(scenario::values_match(host::Value(3), host::Value(3.0)));
  EXPECT_FALSE(scenario::values_match(host::Value(3), host::Value(3.01)));
  // A vector matches a list of the same length number by number, with integers and fractions
  // mixed; a list of two is no match for three components.
  EXPECT_TRUE(scenario::values_match(host::Value(host::Vec3{1, 2, 3}),
                                     host::Value(host::Value::List{1, 2, 3.0})));
  EXPECT_FALSE(scenario::values_match(host::Value(host::Vec3{1, 2, 3}),
                                      host::Value(host::Value::List{1, 2})));
  EXPECT_FALSE(scenario::values_match(host::Value("3"), host::Value(true)));
}

TEST(StepRegistry, LongestVerbWinsAndAVerbIsRegisteredOnce) {
  scenario::StepRegistry r;
  // A verb is registered with a function that reads its arguments and returns the action to run
  // later. This one reads nothing and its action finishes at once, as only the lookup is tested.
  auto noop = [](scenario::Args&) -> scenario::Action {
    return [](scenario::Context&) { return scenario::Result::done(); };
  };
  r.add("check", "", "", noop);
  r.add("check log contains", "TEXT", "", noop);
  std::size_t words = 0;
  auto* k = r.find(scenario::tokenize("check log contains hello"), &words);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->verb, "check log contains");
  // find reports how many tokens the verb took, so the arguments start after them: here 3, leaving
  // "hello".
  EXPECT_EQ(words, 3u);
  // A quoted token is never part of a verb. With "log" in quotes the longer verb cannot match, and
  // the lookup falls back to the one-word "check".
  k = r.find(scenario::tokenize("check \"log\" contains"), &words);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->verb, "check");
  EXPECT_THROW(r.add("check", "", "", noop), std::logic_error);
}

}  // namespace

namespace {

// Every game class and the fixtures: the new checks reach physics colliders and class-wide state.
const host::ClassRegistry& full_registry() {
  // Allocated once and not deleted, so the registry stays valid for as long as any run options
  // point at it.
  static host::ClassRegistry* r = [] {
    auto* out = new host::ClassRegistry;
    app::register_all_components(*out);
    fixtures::register_fixture_components(*out);
    return out;
  }();
  return *r;
}

// Each check of a tester's steps fails, with its line, when what it claims does not hold.
TEST(ScenarioChecks, EachCheckFailsWhenItsConditionDoesNotHold) {
  struct Case {
    const char* kind;
    const char* check;
    const char* why;  // what the failure says
  };
  // The setup below makes each claim false in a known way. Wall's collider is switched off at the
  // end, so "enabled" fails, while Truck's is left alone, so "disabled" fails. The counts ask for
  // 1, 3 and 3 where the scene or log holds 2.
  const Case cases[] = {
      {"enabled", "check enabled Wall BoxCollider", "it is disabled"},
      {"disabled", "check disabled Truck BoxCollider", "it is enabled"},
      {"count", "check count Crate 1", ": 2"},
      {"count of children", "check count Crate/Lid 3", ": 2"},
      {"rotation", "check rotation Truck [0, 0, 0] 1", "it is"},
      {"log order", "check log order \"Truck touched\" \"Gate touched\"",
       "nothing after it has the second"},
      {"log order, no first line", "check log order \"never said\" \"Gate touched\"",
       "no line has the first"},
      {"log count", "check log count \"touched by\" 3", ": 2 do"},
      {"log line", "check log line \"Gate touched by Truck\"", "no line is exactly that"},
      {"error log", "check error-log contains \"Gate touched\"", "no error line has it"},
      {"materials", "check materials Boat [\"Black_Mat\"]", "it draws with [\"Paint\"]"},
      {"class-wide field", "check field Time_Dovezedor_Game isTimeOver true", "it is false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string text = std::string(
                                 "content fixtures\n"
                                 "load scene \"Fixture Contacts\"\n"
                                 "advance 1 frames\n"
                                 "disable Gate BoxCollider\n"
                                 "enter Truck Gate\n"
                                 "enable Gate BoxCollider\n"
                                 "enter Truck Gate\n"
                                 "disable Wall BoxCollider\n") +
                             c.check + "\n";
    scenario::RunOptions o = options();
    o.registry = &full_registry();
    std::ostringstream out;
    // Code 1 together with "FAILED" shows that the check was parsed, ran and found its claim
    // false; a refused script would give 2, and a step that could not run would say "error".
    EXPECT_EQ(scenario::run_text(text, fs::temp_directory_path(), o, out), 1) << out.str();
    EXPECT_NE(out.str().find("line 9: FAILED: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(c.why), std::string::npos) << out.str();
  }
}

}  // namespace
