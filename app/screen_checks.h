// What a player reads on the shipped screens, checked in the scene files by `velmora check`:
// no text that is an object's name, a caption on every button, a place (RectTransform) for
// every widget, a picture file for every sprite an image names.
#pragma once

#include <string>
#include <vector>

#include "platform/content/content_loader.h"

namespace app {

std::vector<std::string> check_screens(const content::ContentIndex& index);

}  // namespace app
