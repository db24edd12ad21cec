/*
 * Walks the object tree of each scene in the content index as raw JSON and gathers a line of text
 * for each problem a player would notice. Each scene takes two passes: the first collects its
 * object names, the second checks the widgets, because a text may repeat the name of an object
 * that comes later. The small lookups return null or empty text for whatever is absent, so the
 * checks can chain them without testing each level.
 */
#include "app/screen_checks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives the first component of that class, as a pointer into the parsed document, so it must not
// outlive that document.
const json* component(const json& o, const char* cls) {
  if (auto c = o.find("components"); c != o.end() && c->is_array()) {
    for (const auto& comp : *c) {
      if (comp.is_object() && comp.value("class", "") == cls) return &comp;
    }
  }
  return nullptr;
}

// A null component, a missing field and a field that isn't a string all give empty text, the same
// as a field that is empty.
std::string field_text(const json* comp, const char* field) {
  if (!comp) return {};
  if (auto f = comp->find("fields"); f != comp->end() && f->is_object()) {
    if (auto v = f->find(field); v != f->end() && v->is_string()) return v->get<std::string>();
  }
  return {};
}

const json* children(const json& o) {
  auto ch = o.find("children");
  return ch != o.end() && ch->is_array() ? &*ch : nullptr;
}

// Whether `o` or something under it has a Text with words.
bool has_caption(const json& o) {
  if (!field_text(component(o, "Text"), "text").empty()) return true;
  if (const json* ch = children(o)) {
    for (const auto& c : *ch) {
      if (c.is_object() && has_caption(c)) return true;
    }
  }
  return false;
}

// Goes on below an object that has no name, so names deeper down are still collected.
void collect_names(const json& o, std::set<std::string>& names) {
  if (!o.is_object()) return;
  if (auto n = o.find("name"); n != o.end() && n->is_string()) names.insert(n->get<std::string>());
  if (const json* ch = children(o)) {
    for (const auto& c : *ch) collect_names(c, names);
  }
}

}  // namespace

std::vector<std::string> check_screens(const content::ContentIndex& index) {
  std::vector<std::string> problems;
  const fs::path sprites = index.root / "sprites";
  for (const auto& entry : index.scenes) {
    const fs::path& file = entry.second;  // a plain name, so the lambdas below can capture it
    std::ifstream in(file);
    // With exceptions off, bad JSON yields a discarded value, so one broken scene doesn't stop the
    // check of the others.
    json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) continue;  // the loader's own problem
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) continue;
    std::set<std::string> names;
    for (const auto& o : *objects) collect_names(o, names);
    auto report = [&](const std::string& path, const std::string& what) {
      problems.push_back(file.string() + ": " + path + ": " + what);
    };
    // Takes itself as a parameter because a lambda with a deduced type can't name itself. Paths
    // grow on the way down, as in "Menu/Panel/Play". An object without a name ends the walk of its
    // branch.
    auto walk = [&](auto& self, const json& o, const std::string& parent) -> void {
      if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
      const std::string path = parent.empty() ? o["name"].get<std::string>()
                                              : parent + "/" + o["name"].get<std::string>();
      const json* text = component(o, "Text");
      const json* image = component(o, "Image");
      const json* button = component(o, "Button");
      const bool widget = text || image || button || component(o, "Slider") ||
                          component(o, "HoldControl") || component(o, "InputField");
      if (widget && !component(o, "RectTransform")) {
        report(path, "RectTransform: missing: the screen has no place for this widget");
      }
      // The whole text must equal a name, but of any object in the same scene, not just the one
      // that holds the text.
      if (const std::string words = field_text(text, "text"); names.count(words)) {
        report(path,
               "Text.text: \"" + words + "\" is the name of an object, not words a player reads");
      }
      if (button && !has_caption(o)) {
        report(path,
               "Button: no caption (a Text on it or under it): a player cannot tell what it does");
      }
      if (const std::string sprite = field_text(image, "sprite"); !sprite.empty()) {
        std::error_code ec;
        // Sprites are named without the extension: "play" is looked for as sprites/play.png. The
        // error code keeps a file system error from throwing, so it is reported as a missing
        // picture.
        if (!fs::is_regular_file(sprites / (sprite + ".png"), ec)) {
          report(path, "Image.sprite: no picture " + (sprites / (sprite + ".png")).string() +
                           " (scripts/make_art.py draws them)");
        }
      }
      if (const json* ch = children(o)) {
        for (const auto& c : *ch) self(self, c, path);
      }
    };
    for (const auto& o : *objects) walk(walk, o, "");
  }
  return problems;
}

}  // namespace app
