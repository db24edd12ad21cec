#include "app/content_checks.h"

#include <algorithm>

#include "core/progress_keys.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The addresses the menus, the rate-us dialog, the consent dialog and the level offers open.
constexpr const char* kNeededSettings[] = {"developer_page", "feedback_email", "other_product_page",
                                           "privacy_policy", "store_page"};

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
