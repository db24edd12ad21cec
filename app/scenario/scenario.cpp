/*
 * Turns the text of a scenario into steps and plays them against a fresh host::World, printing the
 * outcome of its checks. Parsing comes first and in full: tokenize splits a line, StepRegistry
 * finds the step by its leading words, and that step's parser pulls typed arguments from Args and
 * returns an Action. Nothing runs until the whole script has parsed, so a malformed line costs no
 * half-finished run. Mistakes found while parsing are ParseErrors, gathered by line. Those found
 * while running are StepErrors, which end the run. Object references are looked up only when a
 * step runs, since the objects belong to the live world.
 */
#include "app/scenario/scenario.h"

#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/content/content_loader.h"

namespace scenario {

namespace fs = std::filesystem;
using nlohmann::json;

// ---- tokens ------------------------------------------------------------------------------

std::vector<Token> tokenize(std::string_view line) {
  // Each pass of the loop skips blanks and reads one token in one of three forms: quoted,
  // bracketed or bare. The form stays on the token as a flag, because later code treats the word 5
  // and the quoted "5" differently.
  std::vector<Token> out;
  std::size_t i = 0;
  const std::size_t n = line.size();
  // Carriage return counts as a blank, so a line from a file with CRLF endings gives the same
  // tokens as one with plain newlines.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < n) {
    while (i < n && space(line[i])) ++i;
    // A # opens a comment only where a token could start. In a bare word such as a#b it is an
    // ordinary character.
    if (i >= n || line[i] == '#') break;
    Token t;
    if (line[i] == '"') {
      // A JSON string, so \" and \\ mean what they do in content files.
      std::size_t start = i++;
      while (i < n && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
      // The test is >= because a backslash as the last character makes the scan jump two places,
      // to one past the end of the line.
      if (i >= n) throw ParseError("unterminated quote");
      ++i;
      try {
        t.text = json::parse(line.substr(start, i - start)).get<std::string>();
      } catch (const json::exception&) {
        throw ParseError("bad escape in " + std::string(line.substr(start, i - start)));
      }
      t.quoted = true;
    } else if (line[i] == '[' || line[i] == '{') {
      std::size_t start = i;
      // Depth counts both kinds of bracket together, and those inside strings are ignored, so [1,
      // "]"] ends at the second bracket. Whether the kinds pair up is not checked here: [1} passes
      // as a token and is refused when Args::value parses it as JSON.
      int depth = 0;
      bool in_string = false;
      for (; i < n; ++i) {
        char c = line[i];
        if (in_string) {
          if (c == '\\') {
            // Steps over the escaped character, so that \" does not end the string.
            ++i;
          } else if (c == '"') {
            in_string = false;
          }
        } else if (c == '"') {
          in_string = true;
        } else if (c == '[' || c == '{') {
          ++depth;
        } else if (c == ']' || c == '}') {
          if (--depth == 0) {
            ++i;
            break;
          }
        }
      }
      if (depth != 0) throw ParseError("unclosed " + std::string(1, line[start]));
      t.text = std::string(line.substr(start, i - start));
      t.bracketed = true;
    } else {
      std::size_t start = i;
      while (i < n && !space(line[i])) {
        if (line[i] == '"') throw ParseError("a quote inside a word");
        ++i;
      }
      t.text = std::string(line.substr(start, i - start));
    }
    // Quoted and bracketed tokens can stop in the middle of a run of characters, so "a"b is
    // refused instead of becoming two tokens. A comment may follow directly, as in "a"#note.
    if (i < n && !space(line[i]) && line[i] != '#') {
      throw ParseError("no space after " + t.text);
    }
    out.push_back(std::move(t));
  }
  return out;
}

// ---- values ------------------------------------------------------------------------------

namespace {

// Runs at step time, since a reference needs the world as it is then. It relies on check_refs
// having passed: at("ref") would otherwise throw a JSON exception instead of a StepError.
host::Value from_json(const json& j, const host::World& world) {
  switch (j.type()) {
    case json::value_t::null:
      return {};
    case json::value_t::boolean:
      return j.get<bool>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return j.get<std::int64_t>();
    case json::value_t::number_float:
      return j.get<double>();
    case json::value_t::string:
      return j.get<std::string>();
    case json::value_t::array: {
      host::Value::List l;
      for (auto& x : j) l.push_back(from_json(x, world));
      return l;
    }
    case json::value_t::object: {
      std::string path = j.at("ref").get<std::string>();
      host::GameObject* o = world.find_path(path);
      if (!o) throw StepError("reference \"" + path + "\" matches no object");
      return o;
    }
    default:
      throw StepError("unsupported value " + j.dump());
  }
}

// Objects in a value must be references, checked once at parse time.
void check_refs(const json& j) {
  // Arrays are searched to the bottom, but an accepted object needs no further descent, as its
  // single member is a string. {"ref": "A/B"} passes, while {"x": 1} or a ref with a second key is
  // refused.
  if (j.is_array()) {
    for (auto& x : j) check_refs(x);
  } else if (j.is_object()) {
    if (j.size() != 1 || !j.contains("ref") || !j["ref"].is_string()) {
      throw ParseError("an object value is written {\"ref\": \"Object/Path\"}, not " + j.dump());
    }
  }
}

// Integers and floating-point numbers both count as numbers, which lets 3 match 3.0. A boolean
// gives nullopt, so it is not compared as 0 or 1.
std::optional<double> as_number(const host::Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v.v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v.v)) return *d;
  return std::nullopt;
}

// The tolerance scales with the second argument, the expected value, but does not shrink below
// 1e-5. Expecting 1000 allows a difference of 0.01, and expecting 0.5 allows 0.00001. NaN matches
// nothing, as comparisons with it are false.
bool near(double a, double b) {
  return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b));
}

}  // namespace

host::Value resolve(const ValueSpec& spec, const host::World& world) {
  return from_json(spec.json, world);
}

std::string number_text(double v) {
  return host::Value(v).to_string();
}

// The order of the cases matters: numbers first, then a vector against a list of three, then list
// against list, and printed text for whatever remains. Swapping the arguments can change the
// answer, because the tolerance and the vector case both depend on which side is expected.
bool values_match(const host::Value& actual, const host::Value& expected) {
  auto a = as_number(actual), e = as_number(expected);
  if (a && e) return near(*a, *e);
  if (auto* p = std::get_if<host::Vec3>(&actual.v)) {
    const host::Value::List* l = expected.list();
    if (l && l->size() == 3) {
      auto x = as_number((*l)[0]), y = as_number((*l)[1]), z = as_number((*l)[2]);
      // Once the list has three items the answer is final: an item that is not a number means no
      // match, with no fallback to comparing text.
      return x && y && z && near(p->x, *x) && near(p->y, *y) && near(p->z, *z);
    }
  }
  const host::Value::List* la = actual.list();
  const host::Value::List* le = expected.list();
  if (la && le) {
    if (la->size() != le->size()) return false;
    for (std::size_t i = 0; i < la->size(); ++i) {
      if (!values_match((*la)[i], (*le)[i])) return false;
    }
    return true;
  }
  return actual.to_string() == expected.to_string();
}

// ---- arguments ---------------------------------------------------------------------------

Args::Args(std::string verb, std::vector<Token> tokens, const ParseContext& context)
    : verb_(std::move(verb)), tokens_(std::move(tokens)), context_(context) {}

// The readers below consume tokens in order through the shared next_ position, so a step's parser
// must ask for its arguments in the order they are written. The label passed in is used only for
// the error message.
const Token& Args::take(const char* what) {
  if (empty()) throw ParseError(verb_ + ": missing " + what);
  return tokens_[next_++];
}

std::string Args::name(const char* what) {
  const Token& t = take(what);
  if (t.bracketed) throw ParseError(verb_ + ": " + what + " is a name, not " + t.text);
  return t.text;
}

namespace {

// A stream prints a bound in its short form, 0.5, where std::to_string would give 0.500000.
template <class T>
std::string shown_number(T v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

double Args::number(const char* what, double lo, double hi) {
  const Token& t = take(what);
  double d = 0;
  auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
  // The whole token must be used up, so 12abc fails because reading stops at the a. The isfinite
  // test is needed because from_chars accepts inf and nan.
  if (t.quoted || ec != std::errc() || end != t.text.data() + t.text.size() || !std::isfinite(d)) {
    throw ParseError(verb_ + ": " + what + " must be a number, not " + t.text);
  }
  if (d < lo || d > hi) {
    throw ParseError(verb_ + ": " + what + " must be from " + shown_number(lo) + " to " +
                     shown_number(hi) + ", not " + t.text);
  }
  return d;
}

int Args::integer(const char* what, int lo, int hi) {
  const Token& t = take(what);
  int i = 0;
  auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), i);
  // Tested before the general format check so that 99999999999 gets a message naming the allowed
  // range, not one saying it is no integer.
  if (ec == std::errc::result_out_of_range) {
    throw ParseError(verb_ + ": " + what + " must be an integer from " + shown_number(lo) + " to " +
                     shown_number(hi) + ", not " + t.text);
  }
  if (t.quoted || ec != std::errc() || end != t.text.data() + t.text.size()) {
    throw ParseError(verb_ + ": " + what + " must be an integer, not " + t.text);
  }
  if (i < lo || i > hi) {
    throw ParseError(verb_ + ": " + what + " must be from " + shown_number(lo) + " to " +
                     shown_number(hi) + ", not " + t.text);
  }
  return i;
}

// The bounds of number() are inclusive, so zero gets through it and has to be refused separately.
double Args::seconds(const char* what) {
  const double s = number(what, 0, kMaxStepSeconds);
  if (s <= 0) throw ParseError(verb_ + ": " + what + " must be above 0");
  return s;
}

// The check looks at the text alone and does not touch the disk, so the file need not exist yet.
// The returned text keeps its temp: prefix, which Context::file needs to choose the base folder.
std::string Args::file_path(const char* what, const char* inside_of) {
  const std::string text = name(what);
  std::string rest = text;
  const bool temp = text.starts_with("temp:");
  if (temp) rest = text.substr(5);
  const fs::path p(rest);
  bool inside = !rest.empty() && p.is_relative() && !p.has_root_name();
  for (const auto& part : p) {
    // A trailing slash gives an empty last part, so shots/ is refused along with any path
    // containing "..".
    if (part == ".." || part.empty()) inside = false;
  }
  // A temp: name must be a single file name: temp:out.png is accepted and temp:a/out.png is not.
  if (temp && p.has_parent_path()) inside = false;
  if (!inside) {
    throw ParseError(verb_ + ": " + what + " must be a path inside " + inside_of +
                     " (no absolute path, no \"..\") or temp:NAME, not " + text);
  }
  return text;
}

// Only a bare word can be a keyword, so quoting one makes it an ordinary string that matches none
// of the choices.
std::string Args::keyword(const char* what, const std::vector<std::string>& choices) {
  const Token& t = take(what);
  for (auto& c : choices) {
    if (!t.quoted && !t.bracketed && t.text == c) return c;
  }
  std::string list;
  for (auto& c : choices) list += (list.empty() ? "" : ", ") + c;
  throw ParseError(verb_ + ": " + what + " must be one of " + list + ", not " + t.text);
}

ValueSpec Args::value(const char* what) {
  const Token& t = take(what);
  ValueSpec v;
  // The text kept for messages gets its quotes back through dump(), so a quoted "5" can still be
  // told from the number 5.
  v.text = t.quoted ? json(t.text).dump() : t.text;
  if (t.quoted) {
    // Quoted text stays a string whatever it looks like: "true" does not become a boolean.
    v.json = t.text;
    return v;
  }
  if (t.bracketed) {
    // Deep values are refused while parsing, before anything recurses into them.
    const json::parser_callback_t depth_limit = [&](int depth, json::parse_event_t, json&) -> bool {
      // The ParseError thrown here leaves json::parse and passes the handler below, which catches
      // only JSON exceptions, so the message about depth reaches the user intact.
      if (depth > kMaxValueDepth) {
        throw ParseError(verb_ + ": " + what + " is nested more than " +
                         std::to_string(kMaxValueDepth) + " levels deep");
      }
      return true;
    };
    try {
      v.json = json::parse(t.text, depth_limit);
    } catch (const json::exception&) {
      throw ParseError(verb_ + ": " + what + " is not a valid value: " + t.text.substr(0, 80));
    }
    check_refs(v.json);
    return v;
  }
  // A bare word: a number or true, false, null when it reads as one, else text.
  try {
    // Only exact JSON counts: 7 becomes a number, but 007 and 5kg fail to parse and are kept as
    // text.
    json j = json::parse(t.text);
    if (j.is_primitive()) {
      v.json = std::move(j);
      return v;
    }
  } catch (const json::exception&) {
  }
  v.json = t.text;
  return v;
}

std::vector<ValueSpec> Args::rest_values() {
  std::vector<ValueSpec> out;
  while (!empty()) out.push_back(value("value"));
  return out;
}

// Joins the remaining tokens with single spaces, so the original spacing and quotes are lost: a
// "b" comes back as a b. At least one token is required.
std::string Args::rest_text(const char* what) {
  if (empty()) throw ParseError(verb_ + ": missing " + what);
  std::string out;
  while (!empty()) {
    const Token& t = tokens_[next_++];
    out += (out.empty() ? "" : " ") + t.text;
  }
  return out;
}

const host::ClassInfo& Args::class_name(const char* what) {
  std::string n = name(what);
  const host::ClassInfo* info = context_.registry->find(n);
  if (!info) throw ParseError(verb_ + ": no component class \"" + n + "\"");
  return *info;
}

const host::FieldInfo& Args::field_of(const host::ClassInfo& info) {
  std::string n = name("field");
  const host::FieldInfo* f = info.field(n);
  if (!f) throw ParseError(verb_ + ": " + info.name + " has no field \"" + n + "\"");
  return *f;
}

const host::OperationInfo& Args::operation_of(const host::ClassInfo& info) {
  std::string n = name("operation");
  const host::OperationInfo* op = info.operation(n);
  if (!op) throw ParseError(verb_ + ": " + info.name + " has no operation \"" + n + "\"");
  return *op;
}

std::string Args::scene_name() {
  std::string n = name("scene name");
  // Without known content there is no list to compare with, so any scene name is accepted at this
  // stage.
  if (context_.content_known &&
      std::find(context_.scenes.begin(), context_.scenes.end(), n) == context_.scenes.end()) {
    throw ParseError(verb_ + ": the content has no scene \"" + n + "\"");
  }
  return n;
}

// The clause is all or nothing. With no tokens left the fallback is returned; otherwise the word,
// the number and the unit must all be there, as in within 2.5 seconds.
double Args::optional_within(double fallback) {
  if (empty()) return fallback;
  keyword("within", {"within"});
  double limit = seconds("seconds");
  keyword("unit", {"second", "seconds", "s"});
  return limit;
}

// parse_script calls this after each step's parser, so a parser can leave surplus arguments alone
// and they are still reported, all in one message.
void Args::done() {
  if (empty()) return;
  std::string extra;
  while (!empty()) extra += (extra.empty() ? "" : " ") + tokens_[next_++].text;
  throw ParseError(verb_ + ": unexpected " + extra);
}

// ---- context -------------------------------------------------------------------------------

bool names_class_field(const Args& a) {
  // Only peeks, so a parser can choose between two forms of a step before taking any token. The
  // three tokens are counted from the current position, and the first must name a registered
  // class.
  const Token* first = a.peek();
  return a.left() == 3 && first && !first->bracketed && a.context().registry->find(first->text);
}

ClassField read_class_field(Args& a) {
  const host::ClassInfo& info = a.class_name("class");
  std::string name = a.name("class-wide field");
  if (!info.class_field(name)) {
    throw ParseError(a.verb() + ": " + info.name + " has no class-wide field \"" + name + "\"");
  }
  // Keeps names, not pointers. ClassField::info looks them up again when the step runs and throws
  // a StepError if either is gone.
  return {info.name, name};
}

const host::ClassFieldInfo& ClassField::info(const Context& c) const {
  const host::ClassInfo* info = c.registry->find(cls);
  const host::ClassFieldInfo* f = info ? info->class_field(name) : nullptr;
  if (!f) throw StepError(cls + " has no class-wide field " + name);
  return *f;
}

// Expects a path that Args::file_path has accepted. Joining an absolute path with / would discard
// the base folder altogether.
fs::path Context::file(const std::string& path) const {
  if (path.starts_with("temp:")) return temp_dir / path.substr(5);
  return scenario_dir / path;
}

namespace {

// The run's own temporary folder, removed with everything in it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string templ = (fs::temp_directory_path() / "velmora-scenario-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, hence the modifiable string. If it
    // fails, path stays empty and the destructor has nothing to remove.
    if (mkdtemp(templ.data())) path = templ;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing out of a
    // destructor.
    if (!path.empty()) fs::remove_all(path, ec);
  }
  // A copy would delete the folder while the other object still pointed at it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace

void Context::advance_frames(int frames) {
  world.run_frames(frames, frame_time);
}

host::GameObject& Context::object(const std::string& path) const {
  host::GameObject* o = world.find_path(path);
  if (!o) throw StepError("no object at \"" + path + "\"");
  return *o;
}

host::Component& Context::component(const std::string& path, const std::string& class_name) const {
  host::GameObject& o = object(path);
  host::Component* c = o.get_component(class_name);
  if (!c) throw StepError(path + " has no " + class_name);
  return *c;
}

// ---- the registry ------------------------------------------------------------------------

void StepRegistry::add(std::string verb, std::string usage, std::string help, Parser parse) {
  // A repeated verb is a mistake in the program, not in a script, so it throws logic_error and not
  // ParseError.
  if (steps_.count(verb)) throw std::logic_error("step \"" + verb + "\" is registered twice");
  // The verb is copied here because the next line moves the original into the map as its key.
  StepKind k{verb, std::move(usage), std::move(help), std::move(parse)};
  steps_.emplace(std::move(verb), std::move(k));
}

const StepKind* StepRegistry::find(const std::vector<Token>& tokens, std::size_t* words) const {
  // The longest verb wins: "check log contains" before "check log" before "check".
  std::vector<std::string> prefixes;
  std::string verb;
  for (std::size_t i = 0; i < tokens.size() && i < 3; ++i) {
    // A quoted or bracketed token ends the verb, so an argument can be quoted to keep it from
    // being read as part of a step's name.
    if (tokens[i].quoted || tokens[i].bracketed) break;
    verb += (i ? " " : "") + tokens[i].text;
    prefixes.push_back(verb);
  }
  for (std::size_t n = prefixes.size(); n > 0; --n) {
    if (auto it = steps_.find(prefixes[n - 1]); it != steps_.end()) {
      *words = n;
      return &it->second;
    }
  }
  return nullptr;
}

const StepRegistry& default_steps() {
  // Built on the first call and shared from then on. Initialisation of a local static runs once
  // even if several threads arrive together.
  static const StepRegistry registry = [] {
    StepRegistry r;
    register_all_steps(r);
    return r;
  }();
  return registry;
}

// ---- scripts -----------------------------------------------------------------------------

namespace {
std::string join_problems(const std::vector<std::string>& problems) {
  std::string out;
  for (auto& p : problems) out += (out.empty() ? "" : "\n") + p;
  return out;
}

void learn_content(ParseContext& context, const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  content::ContentIndex index = content::index_content(root);
  // This can run twice on one context, first for the content root and then for the folder of a
  // content step, so the scenes of the first pass must be dropped.
  context.scenes.clear();
  for (auto& [name, file] : index.scenes) context.scenes.push_back(name);
  // Stays 0 when the folder has no build_list.json.
  context.build_list_size = 0;
  if (fs::exists(root / "build_list.json", ec)) {
    try {
      context.build_list_size = content::read_build_list(root / "build_list.json").size();
    } catch (const content::ContentError&) {
      return;  // the run reports it
    }
  }
  context.content_known = true;
}
}  // namespace

// The base class is initialised before the member, so the joined message is built while the list
// is still full and only then is the list moved.
ScriptError::ScriptError(std::vector<std::string> problems)
    : std::runtime_error(join_problems(problems)), problems_(std::move(problems)) {}

// The context is taken by value because a content step changes it for the lines that follow, and
// the caller's copy should not see that.
Script parse_script(std::string_view text, const StepRegistry& steps, ParseContext context) {
  Script script;
  std::vector<std::string> problems;
  learn_content(context, context.content_root);
  bool any_step = false;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Moved on before the line is parsed, so both a continue and a caught error go on to the next
    // line.
    pos = end + 1;
    ++line_no;
    std::string prefix = "line " + std::to_string(line_no) + ": ";
    // Catching per line lets one pass collect the problems of the whole script instead of stopping
    // at the first.
    try {
      std::vector<Token> tokens = tokenize(line);
      if (tokens.empty()) continue;
      if (!tokens[0].quoted && !tokens[0].bracketed && tokens[0].text == "content") {
        // Which content the scenario plays decides what its other steps may name.
        Args args("content", {tokens.begin() + 1, tokens.end()}, context);
        std::string dir = args.name("content folder");
        args.done();
        // Earlier steps were checked against other scenes, so the folder cannot change after them.
        // Blank and comment lines do not count as steps, and a second content step is refused too.
        if (any_step || script.content) throw ParseError("content: must be the first step");
        script.content = dir;
        learn_content(context, context.content_root / dir);
        if (!context.content_known) {
          throw ParseError("content: no content folder \"" + (context.content_root / dir).string() +
                           "\"");
        }
        continue;
      }
      // Set before the lookup, so a line with an unknown verb still counts as a step that came
      // before a later content line.
      any_step = true;
      std::size_t words = 0;
      const StepKind* kind = steps.find(tokens, &words);
      if (!kind) {
        std::string verb = tokens[0].text;
        // The word check alone would say little, so the second word is added: check foo 3 is
        // reported as "check foo".
        if (verb == "check" && tokens.size() > 1) verb += " " + tokens[1].text;
        throw ParseError("unknown step \"" + verb + "\" (velmora run --help lists the steps)");
      }
      // Drops the words of the verb: when "check log contains" matches, words is 3 and the
      // arguments start at the fourth token.
      Args args(kind->verb, {tokens.begin() + static_cast<std::ptrdiff_t>(words), tokens.end()},
                context);
      Action action = kind->parse(args);
      args.done();
      script.steps.push_back({line_no, std::string(line), std::move(action)});
    } catch (const ParseError& e) {
      problems.push_back(prefix + e.what());
    }
    if (end == text.size()) break;
  }
  if (!problems.empty()) throw ScriptError(std::move(problems));
  return script;
}

// ---- running -----------------------------------------------------------------------------

int run_text(std::string_view text, const fs::path& scenario_dir, const RunOptions& options,
             std::ostream& out) {
  const StepRegistry& steps = options.steps ? *options.steps : default_steps();
  ParseContext pc;
  pc.registry = options.registry;
  pc.scenario_dir = scenario_dir;
  pc.content_root = options.content_root;
  Script script;
  try {
    script = parse_script(text, steps, pc);
  } catch (const ScriptError& e) {
    for (auto& p : e.problems()) out << p << "\n";
    out << "the scenario has malformed steps; nothing was run\n0 passed, 0 failed\n";
    // A result of 2 means that no step ran, 1 that a step failed or threw, and 0 that the run
    // reached its end without either.
    return 2;
  }

  // Made before the world, so it is removed after the world has closed every file in it.
  TempFolder temp;
  host::World world(std::make_unique<host::MemoryStore>());
  if (options.echo_log) world.log().set_echo(stdout);
  // Must join the folder the same way as parse_script, so that the content loaded is the content
  // the steps were checked against.
  fs::path root = script.content ? options.content_root / *script.content : options.content_root;
  try {
    content::load_content(world, root, *options.registry);
  } catch (const content::ContentError& e) {
    for (auto& p : e.problems()) out << p << "\n";
    out << "the content could not be read; nothing was run\n0 passed, 0 failed\n";
    return 2;
  }

  // The values are matched to Context's members by position, so a change to their order there has
  // to be repeated here.
  Context context{world, out,  scenario_dir,     options.frame_time,
                  0,     root, options.registry, temp.path};
  int passed = 0, failed = 0;
  for (const Step& step : script.steps) {
    context.line = step.line;
    std::string prefix = "line " + std::to_string(step.line) + ": ";
    Result r;
    try {
      r = step.run(context);
    } catch (const std::exception& e) {
      // StepError, or anything a step's own code let through: the run cannot go on.
      out << prefix << "error: " << e.what() << "\n";
      ++failed;
      break;
    }
    // A step that only acts prints nothing and is not counted; the totals cover checks and errors.
    if (!r.is_check) continue;
    if (r.passed) {
      ++passed;
      out << prefix << "ok: " << r.text << "\n";
    } else {
      // The first failure ends the run, since later steps would build on a state that is already
      // wrong. The failed total is therefore 0 or 1.
      ++failed;
      out << prefix << "FAILED: " << r.text << "\n";
      break;
    }
  }
  // With echo on, the log has already gone to stdout and is not repeated.
  if (failed && !options.echo_log) {
    auto lines = world.log().lines();
    // With 25 lines the printing starts at index 5. The comparison also keeps the unsigned
    // subtraction from wrapping when there are fewer than 20.
    std::size_t from = lines.size() > 20 ? lines.size() - 20 : 0;
    if (from < lines.size()) out << "the game's log" << (from ? " (last 20 lines)" : "") << ":\n";
    for (std::size_t i = from; i < lines.size(); ++i) {
      out << "  " << (lines[i].level == host::LogLine::Level::kError ? "error: " : "")
          << lines[i].text << "\n";
    }
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed ? 1 : 0;
}

int run_file(const fs::path& file, const RunOptions& options, std::ostream& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << file.string() << ": cannot be read\n0 passed, 0 failed\n";
    return 2;
  }
  std::ostringstream s;
  s << in.rdbuf();
  // The script's own folder becomes the base for the relative file paths in its steps, whatever
  // the current directory is.
  return run_text(s.str(), file.parent_path(), options, out);
}

}  // namespace scenario
