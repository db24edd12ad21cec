#include "app/content_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

FoundContent find_content(const ContentLookup& lookup) {
  if (!lookup.env.empty()) return {lookup.env, "$VELMORA_CONTENT"};
  if (!lookup.executable.empty()) {
    std::error_code ec;
    fs::path beside = fs::path(lookup.executable).parent_path() / kInstalledContent;
    if (fs::is_regular_file(beside / "build_list.json", ec)) {
      return {beside.lexically_normal().string(), "beside the executable"};
    }
  }
  return {lookup.source_tree, "the source tree"};
}

ContentLookup process_lookup(const char* argv0, const std::string& source_tree) {
  ContentLookup lookup;
  if (const char* env = std::getenv("VELMORA_CONTENT"); env && *env) lookup.env = env;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0 && *argv0) {
    // Without /proc, argv[0] names the executable when it was started by a path; a bare name
    // came through $PATH and is no path to go by.
    fs::path given(argv0);
    if (given.has_parent_path()) self = fs::absolute(given, ec);
  }
  if (!ec) lookup.executable = self.string();
  lookup.source_tree = source_tree;
  return lookup;
}

}  // namespace app
