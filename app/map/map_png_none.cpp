// Built when SDL2, SDL2_ttf or SDL2_image is missing: the map cannot be drawn.
#include "app/map/level_map.h"

namespace app::map {

bool png_built() {
  return false;
}

std::string write_png(const LevelMap&, const std::string&, const PngOptions&) {
  return "this build cannot draw pictures: SDL2, SDL2_ttf and SDL2_image (libsdl2-dev, "
         "libsdl2-ttf-dev, libsdl2-image-dev; scripts/setup.sh installs them) were not found "
         "when it was configured";
}

}  // namespace app::map
