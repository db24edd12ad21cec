/*
 * Goes through the drawing commands in order, scales each rectangle and paints it on the canvas as
 * a sprite, a rounded or plain box, or a texture of rendered words. Fonts, texts and sprites are
 * made on first use and kept, failures included, so a missing file is not looked for again on each
 * frame. Fonts stay open until the painter is destroyed, while the texts are dropped all together
 * when they grow too many. The canvas is held by reference and must outlive the painting.
 */
#include "app/front_end/screen_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace app::front_end {

namespace {

render::Colour to8(const host::Colour& c) {
  // Clamped first, since a value outside 0 to 1 would not fit eight bits; 0.5 gives lround(127.5)
  // = 128.
  auto ch = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

std::string bold_sibling(const std::string& regular) {
  namespace fs = std::filesystem;
  fs::path p(regular);
  fs::path bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
  // With an error code a failed look-up does not throw; it counts as no bold file, and the regular
  // face serves for both.
  std::error_code ec;
  return fs::is_regular_file(bold, ec) ? bold.string() : regular;
}

}  // namespace

// `font` is copied into font_path_ and not moved, because bold_sibling still reads it afterwards.
ScreenPainter::ScreenPainter(render::Canvas& canvas, std::string font, std::string sprites_dir)
    : canvas_(canvas),
      font_path_(font),
      bold_path_(bold_sibling(font)),
      sprites_dir_(std::move(sprites_dir)) {}

ScreenPainter::~ScreenPainter() {
  // Fonts that failed to open are kept as null and skipped. SDL_ttf must still be running here, so
  // the painter has to go before TTF_Quit.
  for (auto& [key, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
}

TTF_Font* ScreenPainter::font(int pixels, bool bold) {
  auto key = std::make_pair(pixels, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? bold_path_ : font_path_).c_str(), pixels);
  return fonts_.emplace(key, f).first->second;
}

const ScreenPainter::Text& ScreenPainter::text(const std::string& words, int pixels, bool bold,
                                               int wrap, int align) {
  // The key holds what shapes the texture but not the colour: words are rendered white and tinted
  // when drawn, so one texture serves them all. The reference returned may be gone after the next
  // call, which can clear the map.
  auto key = std::make_tuple(words, pixels, bold, wrap, align);
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  if (texts_.size() > 1500) texts_.clear();  // a countdown makes a new text every second
  Text t;
  if (TTF_Font* f = font(pixels, bold)) {
    // The alignment is state of the shared font, so it is set again before each rendering.
    TTF_SetFontWrappedAlign(f, align);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, words.c_str(), {255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(wrap, 1)));
    if (s) {
      t.texture = render::Texture::from_surface(s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
    }
  }
  return texts_.emplace(key, std::move(t)).first->second;
}

const render::Texture* ScreenPainter::sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return &it->second;
  if (missing_.count(name)) return nullptr;
  // Names are content's: only plain names of files in the sprites folder.
  bool plain = !name.empty() && name.find("..") == std::string::npos;
  SDL_Surface* s =
      plain ? IMG_Load((std::filesystem::path(sprites_dir_) / (name + ".png")).c_str()) : nullptr;
  if (!s) {
    missing_[name] = true;
    return nullptr;
  }
  render::Texture t = render::Texture::from_surface(s);
  SDL_FreeSurface(s);
  // A std::map does not move its entries and none is erased here, so the pointer stays good while
  // the painter lives.
  return &sprites_.emplace(name, std::move(t)).first->second;
}

void ScreenPainter::draw_image(const DrawCommand& d, const Rect& r, float scale) {
  render::Colour c = to8(d.colour);
  if (c.a == 0) return;
  const render::Texture* t = d.sprite.empty() ? nullptr : sprite(d.sprite);
  // A sprite that could not be loaded falls through to the box, in the same colour.
  auto shape = [&](const Rect& box, render::Colour colour) {
    if (t && *t) {
      // Kept in its own shape, as large as the rectangle holds it, centred.
      float k =
          std::min(box.w / static_cast<float>(t->width()), box.h / static_cast<float>(t->height()));
      // A 200 by 100 sprite in a 100 by 100 box gets k = 0.5 and is drawn 100 by 50, 25 below the
      // top.
      float w = static_cast<float>(t->width()) * k, h = static_cast<float>(t->height()) * k;
      canvas_.image(*t, {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h}, colour);
    } else if (d.radius > 0) {
      canvas_.rounded(box, std::min({d.radius * scale, box.w / 2, box.h / 2}), colour);
    } else {
      canvas_.fill(box, colour);
    }
  };
  if (d.fill >= 1) {
    shape(r, c);
    return;
  }
  // A bar: the empty part faintly, the filled share from the left.
  render::Colour faint = c;
  faint.a = static_cast<std::uint8_t>(c.a / 4);
  shape(r, faint);
  if (d.fill <= 0) return;
  // The whole shape is drawn again under a clip, so its corners and sprite keep their form: at
  // fill 0.25 a bar 200 wide shows its first 50 in full colour. Without the unclip, later commands
  // would be cut too.
  canvas_.clip({r.x, r.y, r.w * d.fill, r.h});
  shape(r, c);
  canvas_.unclip();
}

void ScreenPainter::draw_text(const DrawCommand& d, const Rect& r, float scale) {
  const int pixels = std::max(6, static_cast<int>(std::lround(d.font_size * scale)));
  const bool top = d.alignment.rfind("top", 0) == 0;
  const bool left = d.alignment.find("left") != std::string::npos;
  const bool right = d.alignment.find("right") != std::string::npos;
  const int align = left    ? TTF_WRAPPED_ALIGN_LEFT
                    : right ? TTF_WRAPPED_ALIGN_RIGHT
                            : TTF_WRAPPED_ALIGN_CENTER;
  // A text at a side gives up one font size of width, half for its margin and as much at the far
  // end: size 36 in a width of 300 wraps at 264.
  const int wrap = static_cast<int>(r.w) - ((left || right) ? pixels : 0);
  const Text& t = text(d.text, pixels, d.bold, wrap, align);
  if (!t.texture) return;
  const float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
  // A text at an edge keeps half its size clear of it.
  const float margin = static_cast<float>(pixels) / 2;
  float x = left ? r.x + margin : right ? r.x + r.w - w - margin : r.x + (r.w - w) / 2;
  float y = top ? r.y + margin : r.y + (r.h - h) / 2;
  canvas_.image(t.texture, {std::round(x), std::round(y), w, h}, to8(d.colour));
}

void ScreenPainter::paint(const std::vector<DrawCommand>& commands, float scale,
                          const host::CanvasRect* hover) {
  for (const DrawCommand& d : commands) {
    const Rect r{d.rect.x * scale, d.rect.y * scale, d.rect.w * scale, d.rect.h * scale};
    if (d.kind == DrawCommand::Kind::kImage) {
      draw_image(d, r, scale);
      // Matched by equal rectangle in canvas units, not by object, so every image command with
      // that rectangle is lightened, a button's background and a slider bar on it alike.
      if (hover && d.rect == *hover && d.sprite.empty()) {
        canvas_.rounded(r, std::min({d.radius * scale, r.w / 2, r.h / 2}), {255, 255, 255, 40});
      }
    } else {
      draw_text(d, r, scale);
    }
  }
}

}  // namespace app::front_end
