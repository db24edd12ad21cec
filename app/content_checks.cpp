#include "app/content_checks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/progress_keys.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The addresses the menus, the rate-us dialog, the consent dialog and the level offers open.
constexpr const char* kNeededSettings[] = {"developer_page", "feedback_email", "other_product_page",
                                           "privacy_policy", "store_page"};

// Calls `visit` with each object of a scene or resource file and its path. Files the loader
// cannot read are its own problems.
template <class Visit>
void walk_objects(const fs::path& file, Visit visit) {
  std::ifstream in(file);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return;
  auto walk = [&](auto& self, const nlohmann::json& o, const std::string& parent) -> void {
    if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) return;
    const std::string path =
        parent.empty() ? o["name"].get<std::string>() : parent + "/" + o["name"].get<std::string>();
    if (auto c = o.find("components"); c != o.end() && c->is_array()) visit(*c, path);
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array()) {
      for (const auto& child : *ch) self(self, child, path);
    }
  };
  if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array()) {
    for (const auto& o : *objects) walk(walk, o, "");
  }
  if (auto object = doc.find("object"); object != doc.end()) walk(walk, *object, "");
}

const nlohmann::json* field(const nlohmann::json& comp, const char* name) {
  auto f = comp.find("fields");
  if (f == comp.end() || !f->is_object()) return nullptr;
  auto v = f->find(name);
  return v == f->end() ? nullptr : &*v;
}

// A button a player can press but that does nothing is a fault of the content: every Button
// needs at least one binding.
void find_unbound_buttons(const fs::path& file, std::vector<std::string>& problems) {
  walk_objects(file, [&](const nlohmann::json& comps, const std::string& path) {
    for (const auto& comp : comps) {
      if (!comp.is_object() || comp.value("class", "") != "Button") continue;
      const nlohmann::json* press = field(comp, "on_press");
      if (!press || !press->is_array() || press->empty()) {
        problems.push_back(file.string() + ": " + path +
                           ": Button.on_press: no binding: pressing it does nothing");
      }
    }
  });
}

// The animator turns from key to key by the difference of the angles, so a camera flight whose
// heading goes from 170 to -170 degrees sweeps 340 degrees the long way round, showing whatever
// lies behind it. A camera that moves itself (an AnimatorState without a target) must take each
// heading within half a turn of the one before.
void find_long_camera_turns(const fs::path& file, std::vector<std::string>& problems) {
  walk_objects(file, [&](const nlohmann::json& comps, const std::string& path) {
    const bool camera = std::any_of(comps.begin(), comps.end(), [](const nlohmann::json& c) {
      return c.is_object() && c.value("class", "") == "Camera";
    });
    if (!camera) return;
    for (const auto& comp : comps) {
      if (!comp.is_object() || comp.value("class", "") != "AnimatorState") continue;
      const nlohmann::json* target = field(comp, "target");
      const nlohmann::json* keys = field(comp, "keys");
      if ((target && !target->is_null()) || !keys || !keys->is_array()) continue;
      const nlohmann::json* before = nullptr;
      for (const auto& key : *keys) {
        if (!key.is_array() || key.size() < 3 || !key[2].is_array() || key[2].size() != 3 ||
            !key[2][1].is_number()) {
          continue;
        }
        if (before) {
          const double turn = key[2][1].get<double>() - (*before)[2][1].get<double>();
          if (std::abs(turn) > 180) {
            problems.push_back(file.string() + ": " + path + ": AnimatorState.keys: the key at " +
                               key[0].dump() + " s turns " + std::to_string(std::lround(turn)) +
                               " degrees about y, the long way round (add or take 360)");
          }
        }
        before = &key;
      }
    }
  });
}

}  // namespace

std::vector<std::string> check_game_content(const content::ContentIndex& index) {
  std::vector<std::string> problems;
  const fs::path list = index.root / "build_list.json";
  std::error_code ec;
  if (!fs::exists(list, ec)) {
    problems.push_back(list.string() +
                       ": (top): (file): missing: the game starts at build index 0");
  } else {
    try {
      if (content::read_build_list(list).empty()) {
        problems.push_back(list.string() + ": (top): (file): no scene: the game starts at index 0");
      }
    } catch (const content::ContentError&) {
      // The loader's own check reports it.
    }
  }

  for (int n = 1; n <= scenes::kLevelCount; ++n) {
    for (const std::string& path : {resources::level(n), resources::level_new(n)}) {
      const bool found = std::any_of(index.resources.begin(), index.resources.end(),
                                     [&](const auto& r) { return r.first == path; });
      if (!found) {
        problems.push_back((index.root / "resources" / (path + ".json")).string() +
                           ": (top): (file): missing: level " + std::to_string(n) +
                           " places the resource \"" + path + "\"");
      }
    }
  }

  for (const auto& files : {index.scenes, index.resources}) {
    for (const auto& [name, file] : files) {
      find_unbound_buttons(file, problems);
      find_long_camera_turns(file, problems);
    }
  }

  const fs::path settings = index.root / "settings.json";
  std::vector<std::pair<std::string, std::string>> values;
  try {
    if (fs::exists(settings, ec)) values = content::read_settings(settings);
  } catch (const content::ContentError&) {
    return problems;  // reported by the loader's check
  }
  for (const char* key : kNeededSettings) {
    const bool found =
        std::any_of(values.begin(), values.end(), [&](const auto& kv) { return kv.first == key; });
    if (!found) {
      problems.push_back(settings.string() + ": (top): " + key +
                         ": missing: the game opens this address");
    }
  }
  return problems;
}

}  // namespace app
