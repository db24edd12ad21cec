/*
 * Draws flat shapes, images and text as textured triangles in logical units, with y growing
 * downwards. Shapes append vertices to one batch, which is sent to GL when the texture or the clip
 * changes and when drawing ends. Plain colours use a white 1x1 texture, so they share a shader
 * with images. Drawing goes between begin and end, after a successful init, with a GL context
 * current. The text cache renders each string once in white and draws it through the canvas as a
 * tinted image.
 */
#include "app/front_end/render/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace app::front_end::render {

namespace {

// Maps logical units to GL's -1..1 range and flips y, since GL's y grows upwards. On a 1280x720
// canvas the point (320, 180) becomes (-0.5, 0.5).
constexpr const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 size;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = uv;
  v_colour = colour;
  gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kCanvasFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D image;
out vec4 colour;
void main() { colour = texture(image, v_uv) * v_colour; }
)";

GLuint make_texture(int w, int h, const void* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are read as following each other without padding, whatever alignment was set before.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering at an edge from blending in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

Colour shade(Colour c, float k) {
  auto ch = [k](std::uint8_t v) {
    // Clamped before the cast, because a float beyond the byte's range has no defined conversion:
    // 200 at k = 1.5 is 300 and becomes 255. Alpha is left as it was.
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// ---- textures ------------------------------------------------------------------------------

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}
// The source is left with id 0, so its destructor does not delete the texture that moved here.
Texture::Texture(Texture&& o) noexcept
    : id_(std::exchange(o.id_, 0)), width_(o.width_), height_(o.height_) {}
Texture& Texture::operator=(Texture&& o) noexcept {
  // Without this test, assigning a texture to itself would delete the GL texture it holds.
  if (this != &o) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(o.id_, 0);
    width_ = o.width_;
    height_ = o.height_;
  }
  return *this;
}

Texture Texture::from_rgba(int width, int height, const void* pixels) {
  Texture t;
  t.id_ = make_texture(width, height, pixels);
  t.width_ = width;
  t.height_ = height;
  return t;
}

// The caller keeps ownership of the surface; only the converted copy is freed here. A null surface
// or a failed conversion gives an empty texture.
Texture Texture::from_surface(SDL_Surface* surface) {
  if (!surface) return {};
  // Bytes R, G, B, A in memory, whatever the machine's byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  // A surface's pitch may be larger than width * 4, while the upload expects rows packed tightly,
  // so they are copied one by one without the padding.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    const auto row = static_cast<std::ptrdiff_t>(rgba->w) * 4;
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(src, src + row, rows.begin() + static_cast<std::ptrdiff_t>(y) * row);
  }
  Texture t = from_rgba(rgba->w, rgba->h, rows.data());
  SDL_FreeSurface(rgba);
  return t;
}

// ---- the canvas ----------------------------------------------------------------------------

Canvas::~Canvas() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool Canvas::init(std::string& why) {
  program_ = build_program(kCanvasVertex, kCanvasFragment, why);
  if (!program_) return false;
  u_size_ = glGetUniformLocation(program_, "size");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so both must be bound before the
  // attributes are described. The offsets follow Vertex, and the locations match those in the
  // vertex shader.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, x)));  // NOLINT
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, u)));  // NOLINT
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, r)));  // NOLINT
  glBindVertexArray(0);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = make_texture(1, 1, white);
  return true;
}

void Canvas::begin(float width, float height) {
  width_ = width;
  height_ = height;
  // Clipping converts to pixels with this copy, so the viewport must be set before begin and stay
  // the same until end.
  glGetIntegerv(GL_VIEWPORT, viewport_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that translucent drawing keeps an opaque target opaque: 0.5 over
  // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(u_size_, width_, height_);
  glActiveTexture(GL_TEXTURE0);
  texture_ = white_;
  vertices_.clear();
}

void Canvas::end() {
  // Pending triangles must be drawn while the clip they were added under is still in force.
  flush();
  unclip();
  glUseProgram(0);
}

void Canvas::use(GLuint texture) {
  if (texture != texture_) {
    // The waiting vertices were meant for the old texture, so they are drawn before the switch.
    // Calls that share a texture stay in one batch, and the drawing order is kept.
    flush();
    texture_ = texture;
  }
}

void Canvas::flush() {
  if (vertices_.empty()) return;
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

Canvas::Vertex Canvas::at(float x, float y, Colour c, float u, float v) const {
  return {x, y, u, v, c.r, c.g, c.b, c.a};
}

void Canvas::tri(Vertex a, Vertex b, Vertex c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void Canvas::fill(const Rect& r, Colour c) {
  if (r.empty()) return;
  use(white_);
  Vertex a = at(r.x, r.y, c), b = at(r.x + r.w, r.y, c), d = at(r.x, r.y + r.h, c),
         e = at(r.x + r.w, r.y + r.h, c);
  tri(a, b, e);
  tri(a, e, d);
}

void Canvas::rounded(const Rect& r, float radius, Colour c) {
  if (r.empty()) return;
  // A radius over half the shorter side would make the corners overlap; a 100x20 box asked for 30
  // gets 10.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 0.5f) {
    fill(r, c);
    return;
  }
  constexpr int kSteps = 6;  // per corner
  std::vector<std::pair<float, float>> pts;
  // Clockwise on screen from the top right, matching the quarter turns below: k = 0 sweeps from
  // straight up to the right. Both ends of each arc are included, giving 4 * 7 = 28 points, and
  // the straight sides come from joining one arc to the next.
  const std::array<std::pair<float, float>, 4> centres{{{r.x + r.w - radius, r.y + radius},
                                                        {r.x + r.w - radius, r.y + r.h - radius},
                                                        {r.x + radius, r.y + r.h - radius},
                                                        {r.x + radius, r.y + radius}}};
  for (std::size_t k = 0; k < 4; ++k) {
    float start =
        -std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / 2;
    for (int i = 0; i <= kSteps; ++i) {
      float a = start + static_cast<float>(i) / kSteps * std::numbers::pi_v<float> / 2;
      pts.emplace_back(centres[k].first + std::cos(a) * radius,
                       centres[k].second + std::sin(a) * radius);
    }
  }
  polygon(pts, c);
}

void Canvas::outline(const Rect& r, Colour c, float width) {
  if (r.empty()) return;
  fill({r.x, r.y, r.w, width}, c);
  fill({r.x, r.y + r.h - width, r.w, width}, c);
  // The side bars start below the top bar and stop above the bottom one, so a translucent colour
  // is not blended twice in the corners.
  fill({r.x, r.y + width, width, r.h - 2 * width}, c);
  fill({r.x + r.w - width, r.y + width, width, r.h - 2 * width}, c);
}

void Canvas::polygon(const std::vector<std::pair<float, float>>& points, Colour c) {
  if (points.size() < 3) return;
  use(white_);
  Vertex first = at(points[0].first, points[0].second, c);
  // A fan around the first point, n points giving n - 2 triangles. It fills convex outlines
  // correctly, so a concave one has to be split by the caller.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    tri(first, at(points[i].first, points[i].second, c),
        at(points[i + 1].first, points[i + 1].second, c));
  }
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, Colour c) {
  float dx = x1 - x0, dy = y1 - y0;
  float len = std::sqrt(dx * dx + dy * dy);
  // A line this short has no usable direction, and a length of 0 would be divided by below.
  if (len < 1e-4f) return;
  // The line's normal, scaled to half the width. From (0, 0) to (10, 0) at width 2 it is (0, 1),
  // so the corners lie at y = 1 and y = -1.
  float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void Canvas::image(const Texture& t, const Rect& r, Colour tint) {
  if (!t || r.empty()) return;
  use(t.id());
  Vertex a = at(r.x, r.y, tint, 0, 0), b = at(r.x + r.w, r.y, tint, 1, 0),
         d = at(r.x, r.y + r.h, tint, 0, 1), e = at(r.x + r.w, r.y + r.h, tint, 1, 1);
  tri(a, b, e);
  tri(a, e, d);
}

void Canvas::clip(const Rect& r) {
  // The scissor acts when GL draws, so shapes added earlier must go out before it changes.
  flush();
  // Logical units to the viewport's pixels; GL counts rows from the bottom.
  float sx = static_cast<float>(viewport_[2]) / width_,
        sy = static_cast<float>(viewport_[3]) / height_;
  glEnable(GL_SCISSOR_TEST);
  // With a 1280x720 canvas on a 2560x1440 viewport at the origin, {100, 50, 200, 100} becomes x
  // 200, y (720 - 50 - 100) * 2 = 1140, width 400 and height 200.
  glScissor(viewport_[0] + static_cast<GLint>(std::lround(r.x * sx)),
            viewport_[1] + static_cast<GLint>(std::lround((height_ - r.y - r.h) * sy)),
            static_cast<GLsizei>(std::lround(r.w * sx)),
            static_cast<GLsizei>(std::lround(r.h * sy)));
}

void Canvas::unclip() {
  flush();
  glDisable(GL_SCISSOR_TEST);
}

// ---- texts ---------------------------------------------------------------------------------

const TextCache::Entry& TextCache::get(const std::string& text, FontSize size, int wrap,
                                       bool centred) {
  // Colour is not part of the key, because the text is rendered white and tinted when drawn.
  auto key = std::make_tuple(text, static_cast<int>(size), wrap, centred);
  auto it = entries_.find(key);
  if (it != entries_.end()) return it->second;
  // The whole cache is dropped at once, so a reference returned by an earlier call must not be
  // kept across another get.
  if (entries_.size() > 800) {
    canvas_.end();  // nothing drawn may still use a texture about to go
    entries_.clear();
    canvas_.resume();
  }
  Entry e;
  if (!text.empty()) {
    TTF_Font* font = fonts_[static_cast<std::size_t>(size)];
    // The alignment is a setting of the font that outlasts the call, so it is set before every
    // rendering.
    TTF_SetFontWrappedAlign(font, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = wrap > 0
                         ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                                          static_cast<Uint32>(wrap))
                         : TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (s) {
      e.texture = Texture::from_surface(s);
      e.w = s->w;
      e.h = s->h;
      SDL_FreeSurface(s);
    }
  }
  // Empty text and failed renderings are stored too, with no texture, so they are not tried again
  // on each frame.
  return entries_.emplace(key, std::move(e)).first->second;
}

float TextCache::height(const std::string& text, FontSize size, float wrap) {
  // At least 1, because a wrap of 0 selects the single-line rendering.
  return static_cast<float>(get(text, size, std::max(static_cast<int>(wrap), 1), false).h);
}

int TextCache::line_width(const std::string& text, FontSize size) {
  return get(text, size, 0, false).w;
}

void TextCache::draw(const std::string& text, FontSize size, const Rect& box, Colour c,
                     bool centred) {
  const Entry& e = get(text, size, std::max(static_cast<int>(box.w), 1), centred);
  if (!e.texture) return;
  float x = centred ? box.x + (box.w - static_cast<float>(e.w)) / 2 : box.x;
  float y = centred ? box.y + (box.h - static_cast<float>(e.h)) / 2 : box.y;
  canvas_.image(e.texture,
                {std::round(x), std::round(y), static_cast<float>(e.w), static_cast<float>(e.h)},
                c);
}

void TextCache::draw_line(const std::string& text, FontSize size, float x, float y, Colour c) {
  const Entry& e = get(text, size, 0, false);
  if (!e.texture) return;
  canvas_.image(e.texture,
                {std::round(x), std::round(y), static_cast<float>(e.w), static_cast<float>(e.h)},
                c);
}

}  // namespace app::front_end::render
