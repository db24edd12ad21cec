// Scenes, resources, the build list and the settings, read from a content folder (see
// docs/content.md). Scenes and resources become the world's builders: a file is read, checked and
// built when it is loaded, so an edit shows at the next load and a bad file is rejected then, with
// a message naming the file, the object path and the field.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace content {

// Every problem of one file; what() is the first, with a count of the others.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(std::vector<std::string> problems);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

enum class FileKind { kScene, kResource };

// The folder's files, found but not yet read.
struct ContentIndex {
  std::filesystem::path root;
  std::vector<std::pair<std::string, std::filesystem::path>> scenes;     // name, file
  std::vector<std::pair<std::string, std::filesystem::path>> resources;  // path, file
  // Folders that could not be listed, content files that are folders or no regular files.
  std::vector<std::string> problems;
};
ContentIndex index_content(const std::filesystem::path& root);

// Registers every scene and resource of `root` with the world, sets the build list and fills the
// world's settings. Throws ContentError when the build list or the settings file is malformed;
// scene and resource files are only read when the world loads them.
void load_content(host::World& world, const std::filesystem::path& root,
                  const host::ClassRegistry& registry = host::ClassRegistry::global());

// Builds one file into the world. Call it from a scene or resource builder only: the objects go
// into the scene being built, which is not live, so nothing in them runs. Throws ContentError.
void build_file(host::World& world, const std::filesystem::path& file, FileKind kind,
                const host::ClassRegistry& registry = host::ClassRegistry::global());

// Reads and builds every file of the folder in a world of its own and returns every problem
// found; empty when the content is sound. Nothing is created, nothing runs.
std::vector<std::string> check_content(
    const std::filesystem::path& root,
    const host::ClassRegistry& registry = host::ClassRegistry::global());

// The build list and the settings of a folder, read on their own (they are small).
std::vector<std::string> read_build_list(const std::filesystem::path& file);
std::vector<std::pair<std::string, std::string>> read_settings(const std::filesystem::path& file);

}  // namespace content
