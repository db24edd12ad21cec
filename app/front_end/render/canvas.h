// Drawing in two dimensions over the 3D view: the screens, the map, the heads-up texts.
//
// How to draw 2D (the window owns one Canvas and one TextCache):
//   canvas.begin(1280, 720);                       // logical units over the whole viewport,
//                                                  // x right, y down, (0, 0) the top left
//   canvas.fill({20, 20, 200, 60}, {16, 20, 28, 175});
//   canvas.rounded({20, 100, 200, 48}, 12, kButtonBlue);
//   canvas.outline(rect, {255, 255, 255, 45}, 1);
//   canvas.polygon({{x0, y0}, {x1, y1}, {x2, y2}}, colour);   // convex, in order
//   canvas.line(x0, y0, x1, y1, 2, colour);
//   canvas.image(texture, rect, tint);             // a Texture, tinted (white: as it is)
//   text.draw("Play", kNormal, rect, colour, /*centred=*/true);
//   text.draw_line("00:45", kLarge, x, y, colour);
//   canvas.clip(rect); ... canvas.unclip();         // draws outside `rect` are cut off
//   canvas.end();                                   // everything reaches the picture here
// Calls draw in the order made, later over earlier, with alpha blending. Colours are 8-bit
// RGBA. A Texture is made from pixels (`Texture::from_rgba`) or from an SDL surface.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/front_end/render/gl.h"
#include "app/front_end/screen_layout.h"

namespace app::front_end::render {

struct Colour {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Each channel times k, alpha kept.
Colour shade(Colour c, float k);

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(Texture&& o) noexcept;
  Texture& operator=(Texture&& o) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // 8-bit RGBA rows, top first.
  static Texture from_rgba(int width, int height, const void* pixels);
  static Texture from_surface(SDL_Surface* surface);

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
};

class Canvas {
 public:
  Canvas() = default;
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool init(std::string& why);

  // Starts a 2D pass over the current viewport, `width` by `height` logical units.
  void begin(float width, float height);
  void end();
  // Draws what is queued and starts again with the same size (after textures change).
  void resume() { begin(width_, height_); }

  void fill(const Rect& r, Colour c);
  void rounded(const Rect& r, float radius, Colour c);
  void outline(const Rect& r, Colour c, float width = 1);
  void polygon(const std::vector<std::pair<float, float>>& points, Colour c);
  void line(float x0, float y0, float x1, float y1, float width, Colour c);
  void image(const Texture& t, const Rect& r, Colour tint = {});
  void clip(const Rect& r);
  void unclip();

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  void use(GLuint texture);
  void flush();
  void tri(Vertex a, Vertex b, Vertex c);
  Vertex at(float x, float y, Colour c, float u = 0, float v = 0) const;

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  GLint u_size_ = -1;
  GLuint texture_ = 0;
  float width_ = 1, height_ = 1;
  GLint viewport_[4] = {0, 0, 1, 1};
  std::vector<Vertex> vertices_;
};

enum FontSize { kSmall = 0, kNormal = 1, kLarge = 2, kHuge = 3 };
inline constexpr std::array<int, 4> kPoints{13, 17, 22, 40};

// Rendered texts, kept while they are in use: labels change rarely, a countdown once a second.
class TextCache {
 public:
  struct Entry {
    Texture texture;
    int w = 0, h = 0;
  };

  TextCache(Canvas& canvas, std::array<TTF_Font*, 4> fonts) : canvas_(canvas), fonts_(fonts) {}

  // White text wrapped to `wrap` logical units (0: one line); tinted when drawn.
  const Entry& get(const std::string& text, FontSize size, int wrap, bool centred);
  float height(const std::string& text, FontSize size, float wrap);
  int line_width(const std::string& text, FontSize size);
  // Into `box`: left and top, or centred both ways; wrapped to the box's width.
  void draw(const std::string& text, FontSize size, const Rect& box, Colour c, bool centred);
  // One line from (x, y), its top left.
  void draw_line(const std::string& text, FontSize size, float x, float y, Colour c);

 private:
  Canvas& canvas_;
  std::array<TTF_Font*, 4> fonts_;
  std::map<std::tuple<std::string, int, int, bool>, Entry> entries_;
};

}  // namespace app::front_end::render
