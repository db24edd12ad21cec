// Scenarios: text files of steps, one a line, that drive the game headless and check what it
// shows. The step language is written down in docs/scenarios.md.
//
// Every step is a verb (one to three words) and its arguments. Each verb is registered with a
// parser that reads the arguments once, before anything runs, and returns the action that runs
// the step. A module adds its own verbs from app/scenario/steps_<module>.cpp, with one function
// `void register_<module>_steps(StepRegistry&)` added to app/scenario/step_list.cpp.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace scenario {

// Bounds of what one step may ask for, so that no scenario line can hang or exhaust the runner.
inline constexpr double kMaxNumber = 1e12;
inline constexpr int kMaxInteger = std::numeric_limits<int>::max();
inline constexpr double kMaxStepSeconds = 600;
inline constexpr int kMaxStepFrames = 100'000;
inline constexpr int kMaxValueDepth = 32;

// A step that cannot be read; the runner adds the line number.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A step that cannot be carried out (an object that is not there, a button that cannot be
// pressed). It ends the run as a failure.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Token {
  std::string text;        // without its quotes
  bool quoted = false;     // "…": always a name or a string, never a number or keyword
  bool bracketed = false;  // […] or {…}: a JSON value
};

// Splits a line into tokens; a # outside quotes starts a comment. Throws ParseError.
std::vector<Token> tokenize(std::string_view line);

// A value written in a step: JSON (numbers, "strings", true, false, null, [lists],
// {"ref": "Object/Path"}) or a bare word, which is a string. References are resolved when the
// step runs, against the loaded scenes.
struct ValueSpec {
  nlohmann::json json;
  std::string text;  // as written, for messages
};
// The value with its references resolved; StepError for a reference that matches nothing.
host::Value resolve(const ValueSpec& spec, const host::World& world);
// Equal for a check: numbers within a small tolerance, [x, y, z] against a vector, else the
// shown text.
bool values_match(const host::Value& actual, const host::Value& expected);
// A number as a check's message writes it (as the value would be shown).
std::string number_text(double v);

// What parsers know before anything runs.
struct ParseContext {
  const host::ClassRegistry* registry = &host::ClassRegistry::global();
  std::filesystem::path scenario_dir;  // paths in steps are relative to the scenario file
  std::filesystem::path content_root;  // the folder `content` names folders in
  std::vector<std::string> scenes;     // scene files of the scenario's content folder
  std::size_t build_list_size = 0;
  bool content_known = false;  // false: scene names are not checked before the run
};

// The arguments of one step, read in order. Each reader throws ParseError naming what is
// missing or wrong.
class Args {
 public:
  Args(std::string verb, std::vector<Token> tokens, const ParseContext& context);

  const std::string& verb() const { return verb_; }
  const ParseContext& context() const { return context_; }
  bool empty() const { return next_ >= tokens_.size(); }
  std::size_t left() const { return tokens_.size() - next_; }
  const Token* peek() const { return empty() ? nullptr : &tokens_[next_]; }

  std::string name(const char* what);  // a word or a quoted text
  // Numbers are refused at parse time, with their line, when they are no finite number or lie
  // outside [lo, hi] (by default a bound no step has a use beyond).
  double number(const char* what, double lo = -kMaxNumber, double hi = kMaxNumber);
  int integer(const char* what, int lo = std::numeric_limits<int>::min(), int hi = kMaxInteger);
  // Seconds of game time one step runs or waits: above 0, at most kMaxStepSeconds.
  double seconds(const char* what);
  // A file a step writes: a path relative to the scenario's folder that stays inside it (no
  // absolute path, no ".."), or "temp:NAME" for NAME in the run's own temporary folder, removed
  // when the run ends. Scenario files come from anyone (bug reports), so they reach no other file.
  // `inside` names the folder a plain relative path is taken from, for the message (a picture
  // the `screenshot` step draws is written below the current folder).
  std::string file_path(const char* what, const char* inside = "the scenario's folder");
  // One of `choices` (unquoted), returned as written.
  std::string keyword(const char* what, const std::vector<std::string>& choices);
  ValueSpec value(const char* what);
  std::vector<ValueSpec> rest_values();
  // Everything left, joined by single spaces (for texts such as log lines; quote to keep
  // spacing exactly).
  std::string rest_text(const char* what);
  // A class of the registry, and its field or operation.
  const host::ClassInfo& class_name(const char* what);
  const host::FieldInfo& field_of(const host::ClassInfo& info);
  const host::OperationInfo& operation_of(const host::ClassInfo& info);
  // A scene name that the content has (when the content is known before the run).
  std::string scene_name();
  // An optional "within N seconds" at the end of a waiting step: N, or `fallback` when absent.
  double optional_within(double fallback);
  // Throws ParseError when words are left over.
  void done();

 private:
  const Token& take(const char* what);
  std::string verb_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  const ParseContext& context_;
};

// What a step's action sees while the scenario runs.
struct Context {
  host::World& world;
  std::ostream& out;
  std::filesystem::path scenario_dir;
  double frame_time = 1.0 / 60.0;
  int line = 0;
  std::filesystem::path content_dir;  // the folder the run's content came from
  const host::ClassRegistry* registry = &host::ClassRegistry::global();
  std::filesystem::path temp_dir;  // the run's own temporary folder ("temp:NAME" files)

  // Runs frames at the current frame time.
  // Where a path of Args::file_path lies on disk.
  std::filesystem::path file(const std::string& path) const;
  void advance_frames(int frames);
  // The object at a path ("Canvas/Panel") in the loaded scenes; StepError when there is none.
  host::GameObject& object(const std::string& path) const;
  // The component of a class (or a subclass) on the object at a path; StepError when missing.
  host::Component& component(const std::string& path, const std::string& class_name) const;
};

// A class-wide field named in a step (`set CLASS FIELD VALUE`, `check field CLASS FIELD VALUE`).
struct ClassField {
  std::string cls;
  std::string name;
  const host::ClassFieldInfo& info(const Context& c) const;
};
ClassField read_class_field(Args& a);
// Whether the step's words are CLASS FIELD VALUE (a class-wide field) rather than PATH CLASS
// FIELD VALUE: three words, the first a class name.
bool names_class_field(const Args& a);

// What running a step gives: nothing, or a check's verdict with the text to print.
struct Result {
  bool is_check = false;
  bool passed = true;
  std::string text;
  static Result done() { return {}; }
  static Result check(bool passed, std::string text) { return {true, passed, std::move(text)}; }
};

using Action = std::function<Result(Context&)>;
using Parser = std::function<Action(Args&)>;

struct StepKind {
  std::string verb;   // one to three words: "press", "check text", "check log contains"
  std::string usage;  // the arguments, for help: "PATH"
  std::string help;   // one line
  Parser parse;
};

class StepRegistry {
 public:
  // A verb is one to three words; each may be given once (a second add throws std::logic_error).
  void add(std::string verb, std::string usage, std::string help, Parser parse);
  // The longest verb the tokens start with, or null; `words` is how many words it took.
  const StepKind* find(const std::vector<Token>& tokens, std::size_t* words) const;
  const std::map<std::string, StepKind>& all() const { return steps_; }

 private:
  std::map<std::string, StepKind> steps_;
};

// Every verb the app knows: the list in step_list.cpp.
void register_all_steps(StepRegistry& registry);
// The registry with every verb, built once.
const StepRegistry& default_steps();

struct Step {
  int line = 0;
  std::string text;
  Action run;
};

struct Script {
  std::optional<std::string> content;  // the `content` line, when the scenario has one
  std::vector<Step> steps;
};

// Every malformed line of a scenario, each "line N: …".
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(std::vector<std::string> problems);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

// Reads a whole scenario; throws ScriptError listing every malformed line. A first step
// `content DIR` names the content folder (relative to the content root) before the others are
// read.
Script parse_script(std::string_view text, const StepRegistry& steps, ParseContext context);

struct RunOptions {
  std::filesystem::path content_root;  // the default content folder
  double frame_time = 1.0 / 60.0;
  bool echo_log = false;  // print the game's log as it is written
  const host::ClassRegistry* registry = &host::ClassRegistry::global();
  const StepRegistry* steps = nullptr;  // null: default_steps()
};

// Runs a scenario file and prints a line per check and the closing count to `out`. Returns the
// exit code: 0 when every check passed, 1 when one failed or a step could not run, 2 when the
// file could not be read or has malformed steps (nothing ran then).
int run_file(const std::filesystem::path& file, const RunOptions& options, std::ostream& out);
int run_text(std::string_view text, const std::filesystem::path& scenario_dir,
             const RunOptions& options, std::ostream& out);

}  // namespace scenario
