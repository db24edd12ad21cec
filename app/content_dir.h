// Where `velmora` finds its content folder when --content does not name one. In order:
//   1. $VELMORA_CONTENT, when set;
//   2. beside the executable, as `cmake --install` and the Debian package lay it out:
//      <prefix>/bin/velmora reads <prefix>/share/velmora (when it holds a build_list.json);
//   3. the source tree the build was configured from (a build that was never installed).
// --content, given on the command line, goes before all of them.
#pragma once

#include <string>

namespace app {

// The content folder relative to the folder of the executable, once installed.
inline constexpr const char* kInstalledContent = "../share/velmora";

struct ContentLookup {
  std::string env;          // $VELMORA_CONTENT; empty when unset
  std::string executable;   // the running executable's path; empty when unknown
  std::string source_tree;  // the content folder of the source tree the build came from
};

struct FoundContent {
  std::string dir;
  std::string from;  // "$VELMORA_CONTENT", "beside the executable" or "the source tree"
};

FoundContent find_content(const ContentLookup& lookup);

// The lookup of this process: its environment and its executable (/proc/self/exe, else argv[0]).
ContentLookup process_lookup(const char* argv0, const std::string& source_tree);

}  // namespace app
