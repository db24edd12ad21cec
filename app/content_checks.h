// What `velmora play` needs of a content folder beyond well-formed files: a first scene, every
// level's two resources, the settings the game reads. `velmora check` reports these with the
// loader's own problems, so a folder that checks clean also plays.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/content_loader.h"

namespace app {

std::vector<std::string> check_game_content(const content::ContentIndex& index);

}  // namespace app
