// The game's version and the commit it was built from, read when the build was configured
// (`git describe`; "unknown" when the source was no git checkout).
#pragma once

#include <string>

namespace app {

const char* version();  // "0.1.0"
const char* commit();   // "2ecd78d", "v0.1.0-3-g2ecd78d-dirty" or "unknown"
// "Velmora 0.1.0 (2ecd78d)": what --version prints, the window's title and the log's first line.
std::string version_line();

}  // namespace app
