// Paints the screens' drawing commands (screen_draw.h) through the window's 2D layer: canvas
// units scaled to the picture's logical size, texts at their own sizes (DejaVu, bold as asked),
// sprites loaded once from the content's sprites folder.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/front_end/render/canvas.h"
#include "app/front_end/screen_draw.h"

namespace app::front_end {

class ScreenPainter {
 public:
  // `font`: the regular face; its bold sibling is used when it is there ("DejaVuSans-Bold.ttf").
  ScreenPainter(render::Canvas& canvas, std::string font, std::string sprites_dir);
  ~ScreenPainter();
  ScreenPainter(const ScreenPainter&) = delete;
  ScreenPainter& operator=(const ScreenPainter&) = delete;

  // Draws `commands` with canvas units times `scale`; `hover`, when set, is lightened.
  void paint(const std::vector<DrawCommand>& commands, float scale,
             const host::CanvasRect* hover = nullptr);

 private:
  struct Text {
    render::Texture texture;
    int w = 0, h = 0;
  };
  TTF_Font* font(int pixels, bool bold);
  const Text& text(const std::string& words, int pixels, bool bold, int wrap, int align);
  const render::Texture* sprite(const std::string& name);
  void draw_image(const DrawCommand& d, const Rect& r, float scale);
  void draw_text(const DrawCommand& d, const Rect& r, float scale);

  render::Canvas& canvas_;
  std::string font_path_, bold_path_, sprites_dir_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, bool, int, int>, Text> texts_;
  std::map<std::string, render::Texture> sprites_;
  std::map<std::string, bool> missing_;
};

}  // namespace app::front_end
