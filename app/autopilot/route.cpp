/*
 * Turns a JSON route file into a Route, refusing what it does not understand instead of guessing.
 * The top level is checked first, then each element of the step list goes through a step parser,
 * which notes the keys it reads and at the end rejects the rest. Each complaint is a RouteError
 * whose text grows from the file name to the step and the field. Checking a whole folder runs the
 * same reading and keeps only those texts.
 */
#include "app/autopilot/route.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "common/progress_keys.h"

namespace app::autopilot {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A route step longer than this is surely a slip; the countdowns are minutes at most.
constexpr double kMaxStepSeconds = 600;

// What a player can hold on the keys of the window: the fork and the handbrake.
const std::map<std::string, std::string>& held_keys() {
  // One static map serves every call, so an iterator from one call may be compared with end() from
  // another, as the "hold" step does.
  static const std::map<std::string, std::string> keys{
      {"fork up", "PageUp"}, {"fork down", "PageDown"}, {"handbrake", "Space"}};
  return keys;
}

std::string in_quotes(const std::string& s) {
  return "\"" + s + "\"";
}

// Reads one JSON object and remembers which keys were asked for. Call finish() last, since a key
// not yet read by then counts as unknown.
class StepReader {
 public:
  StepReader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

  // Being [[noreturn]], it lets callers carry on below as if the check had passed; the "hold" step
  // dereferences its iterator on that ground.
  [[noreturn]] void fail(const std::string& field, const std::string& what) const {
    throw RouteError(where_ + ": " + field + ": " + what);
  }
  void take(const std::string& key) { used_.insert(key); }
  bool has(const std::string& key) const { return j_.contains(key); }

  double number(const std::string& key, double lo, double hi) {
    take(key);
    const json& v = j_.at(key);
    if (!v.is_number()) fail(key, "not a number");
    double d = v.get<double>();
    // NaN would slip through both range comparisons, hence the separate finite test. Both bounds
    // are themselves allowed.
    if (!std::isfinite(d) || d < lo || d > hi) {
      std::ostringstream s;
      s << "must be from " << lo << " to " << hi;
      fail(key, s.str());
    }
    return d;
  }
  double number_or(const std::string& key, double fallback, double lo, double hi) {
    return has(key) ? number(key, lo, hi) : fallback;
  }
  // Checks only for a non-empty string; whether such an object exists is not looked at here.
  std::string path(const std::string& key) {
    take(key);
    const json& v = j_.at(key);
    if (!v.is_string() || v.get<std::string>().empty()) fail(key, "not an object's path");
    return v.get<std::string>();
  }
  // Catches misspelt fields and those of another kind of step: {"stop": true, "speed": 20} fails
  // on "speed", because a stop step never reads it.
  void finish() const {
    for (auto& [key, value] : j_.items()) {
      if (!used_.count(key)) fail(key, "no such field of a route step");
    }
  }
  // Does not mark the key as read; the caller needs take() as well.
  const json& at(const std::string& key) const { return j_.at(key); }

 private:
  // A reference, not a copy: the JSON must outlive the reader.
  const json& j_;
  std::string where_;
  std::set<std::string> used_;
};

RouteStep read_step(const json& j, const std::string& where) {
  if (!j.is_object()) throw RouteError(where + ": (step): not an object");
  StepReader r(j, where);
  RouteStep s;
  static const char* kinds[] = {"drive", "to", "stop", "wait", "hold", "press"};
  std::vector<std::string> found;
  for (const char* k : kinds) {
    if (r.has(k)) found.push_back(k);
  }
  // Exactly one action key decides the kind. With both "press" and "to" present the message names
  // "to and press", in the order of `kinds`, not of the file.
  if (found.size() != 1) {
    r.fail("(step)", found.empty() ? "no action: one of drive, to, stop, wait, hold, press"
                                   : "more than one action: " + found[0] + " and " + found[1]);
  }
  const std::string kind = found.front();
  // The action's value is mostly fetched with at(), so without this finish() would reject the
  // action key itself.
  r.take(kind);
  if (kind == "drive") {
    const json& d = r.at("drive");
    if (!d.is_object()) r.fail("drive", "not an object: {\"throttle\": 0.5, \"steer\": 0}");
    // The nested object gets its own reader and its own finish(); a bad throttle in step 3 reads
    // "step 3: drive: throttle: ...".
    StepReader dr(d, where + ": drive");
    s.kind = RouteStep::Kind::kDrive;
    s.throttle = static_cast<float>(dr.number_or("throttle", 0, -1, 1));
    s.steer = static_cast<float>(dr.number_or("steer", 0, -1, 1));
    dr.finish();
    s.seconds = r.number("seconds", 0, kMaxStepSeconds);
    std::ostringstream t;
    t << "drive " << s.throttle << " " << s.steer << " for " << s.seconds << " s";
    s.text = t.str();
  } else if (kind == "to") {
    s.kind = RouteStep::Kind::kTo;
    const json& to = r.at("to");
    if (to.is_string() && !to.get<std::string>().empty()) {
      s.path = to.get<std::string>();
      s.text = "to " + in_quotes(s.path);
    } else if (to.is_array() && to.size() == 2 && to[0].is_number() && to[1].is_number()) {
      s.to_point = true;
      s.x = to[0].get<float>();
      s.z = to[1].get<float>();
      // Tested after narrowing to float, so a value that became infinite on the way is refused
      // too.
      if (!std::isfinite(s.x) || !std::isfinite(s.z)) r.fail("to", "not a point [x, z]");
      std::ostringstream t;
      t << "to [" << s.x << ", " << s.z << "]";
      s.text = t.str();
    } else {
      r.fail("to", "neither an object's path nor a point [x, z]");
    }
    // The fallback is the default from RouteStep. Zero lies inside the range, so it needs its own
    // refusal below.
    s.speed = static_cast<float>(r.number_or("speed", s.speed, -60, 150));
    if (s.speed == 0) r.fail("speed", "0 goes nowhere (below 0 is backwards)");
    s.radius = static_cast<float>(r.number_or("radius", s.radius, 0.1, 100));
  } else if (kind == "stop") {
    // Only the JSON value true passes; false, 1 and "true" are refused.
    if (r.at("stop") != true) r.fail("stop", "true or absent");
    s.kind = RouteStep::Kind::kStop;
    s.text = "stop";
  } else if (kind == "wait") {
    const json& w = r.at("wait");
    if (w.is_number()) {
      s.kind = RouteStep::Kind::kWait;
      s.seconds = r.number("wait", 0, kMaxStepSeconds);
      std::ostringstream t;
      t << "wait " << s.seconds << " s";
      s.text = t.str();
    } else if (w == "controls") {
      s.kind = RouteStep::Kind::kWaitControls;
      s.text = "wait for the controls";
    } else if (w.is_object() && w.size() == 1 && (w.contains("shown") || w.contains("hidden"))) {
      bool shown = w.contains("shown");
      StepReader wr(w, where + ": wait");
      s.kind = shown ? RouteStep::Kind::kWaitShown : RouteStep::Kind::kWaitHidden;
      s.path = wr.path(shown ? "shown" : "hidden");
      s.text =
          std::string("wait until ") + in_quotes(s.path) + (shown ? " is shown" : " is hidden");
    } else {
      r.fail("wait", "seconds, \"controls\", {\"shown\": PATH} or {\"hidden\": PATH}");
    }
  } else if (kind == "hold") {
    const json& h = r.at("hold");
    // A value that is not a string takes the same way out as an unknown name.
    auto it = h.is_string() ? held_keys().find(h.get<std::string>()) : held_keys().end();
    if (it == held_keys().end()) r.fail("hold", "one of \"fork up\", \"fork down\", \"handbrake\"");
    s.kind = RouteStep::Kind::kHold;
    s.key = it->second;
    s.seconds = r.number("seconds", 0, kMaxStepSeconds);
    std::ostringstream t;
    t << "hold " << it->first << " for " << s.seconds << " s";
    s.text = t.str();
  } else {
    s.kind = RouteStep::Kind::kPress;
    s.path = r.path("press");
    s.text = "press " + in_quotes(s.path);
  }
  // Optional on every kind of step, and read before finish() so that it counts as known.
  s.within = r.number_or("within", s.within, 0.1, kMaxStepSeconds);
  r.finish();
  return s;
}

}  // namespace

fs::path route_file(const fs::path& content_root, int level) {
  return content_root / "routes" / ("Level " + std::to_string(level) + ".json");
}

// Stops at the first problem, so later ones in the same file appear only once it is mended.
Route read_route(const fs::path& file) {
  const std::string name = file.string();
  std::ifstream in(file);
  if (!in) throw RouteError(name + ": (top): (file): cannot be read");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::parse_error& e) {
    throw RouteError(name + ": (top): (file): not JSON: " + e.what());
  }
  if (!j.is_object()) throw RouteError(name + ": (top): (file): not an object");
  for (auto& [key, value] : j.items()) {
    if (key != "level" && key != "steps") {
      std::string what = name;
      what += ": (top): " + key + ": no such field of a route";
      throw RouteError(what);
    }
  }
  Route route;
  // contains() goes first because [] on a non-const object would insert a null for an absent key.
  // A level written 7.0 is refused as well.
  if (!j.contains("level") || !j["level"].is_number_integer()) {
    throw RouteError(name + ": (top): level: missing or not a whole number");
  }
  route.level = j["level"].get<int>();
  if (route.level < 1 || route.level > scenes::kLevelCount) {
    throw RouteError(name + ": (top): level: must be from 1 to 20");
  }
  // Ties the content to the name: "Level 3.json" holding level 4 is refused, so two files of one
  // folder cannot both pass for the same level.
  if (file.filename() != route_file("", route.level).filename()) {
    throw RouteError(name + ": (top): level: level " + std::to_string(route.level) +
                     "'s route belongs in \"" + route_file("", route.level).filename().string() +
                     "\"");
  }
  if (!j.contains("steps") || !j["steps"].is_array() || j["steps"].empty()) {
    throw RouteError(name + ": (top): steps: missing, or not a list of steps");
  }
  const json& steps = j["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Steps are numbered from 1 in messages.
    route.steps.push_back(read_step(steps[i], name + ": step " + std::to_string(i + 1)));
  }
  return route;
}

std::vector<std::string> check_routes(const fs::path& content_root) {
  std::vector<std::string> problems;
  const fs::path dir = content_root / "routes";
  std::error_code ec;
  // A missing folder counts as no problems, not as an error.
  if (!fs::is_directory(dir, ec)) return problems;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    files.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the report stable, though by text, with "Level
  // 10.json" ahead of "Level 2.json".
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    if (f.extension() != ".json") {
      problems.push_back(f.string() + ": (top): (file): not a route (routes are \"Level N.json\")");
      continue;
    }
    try {
      // The route is discarded; only the exception matters, so a file adds at most one problem.
      read_route(f);
    } catch (const RouteError& e) {
      problems.push_back(e.what());
    }
  }
  return problems;
}

}  // namespace app::autopilot
