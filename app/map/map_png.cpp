// The map as a picture: SDL2's software renderer draws into a surface, SDL2_ttf writes the
// labels, SDL2_image saves the PNG. No display is needed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/map/level_map.h"

namespace app::map {

namespace {

using host::Vec3;

struct Colour {
  Uint8 r, g, b, a;
};

constexpr Colour kOutside{30, 34, 40, 255};
constexpr Colour kGround{92, 108, 86, 255};
constexpr Colour kGridMetre{255, 255, 255, 28};
constexpr Colour kGridTen{255, 255, 255, 90};
constexpr Colour kVehicle{232, 120, 40, 255};
constexpr Colour kBody{70, 120, 200, 255};
constexpr Colour kTrigger{250, 210, 60, 255};
constexpr Colour kTriggerHidden{190, 160, 120, 255};
constexpr Colour kCamera{90, 220, 230, 255};
constexpr Colour kText{245, 245, 240, 255};
constexpr Colour kShadow{0, 0, 0, 200};

// Pixels kept free around the map for the title, the grid's numbers and the key. Painter::at adds
// the left and top ones to each point, and write_png adds all four to the size.
constexpr int kMarginLeft = 70, kMarginTop = 56, kMarginRight = 30, kMarginBottom = 96;
// Added on each side of the extent. It also keeps the span at 8 m or more when the extent is a
// single point, so the scale is never divided by zero.
constexpr float kPadMetres = 4;
constexpr float kTargetPixels = 1800;

Colour with_alpha(Colour c, Uint8 a) {
  return {c.r, c.g, c.b, a};
}

// Each channel is clamped before the conversion, since a value outside 0..1 would not fit a byte:
// 0.5 gives 128, 1.4 gives 255.
Colour from_unit(host::Vec3 c) {
  auto ch = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {ch(c.x), ch(c.y), ch(c.z), 255};
}

// Solids are greys, lighter the higher their top: kerbs dark, buildings light.
Colour solid_colour(float top) {
  // Tops from 0 to 10 m run from 120 to 230: a top of 5 gives (175, 169, 161). Heights beyond
  // either end are clamped, so the subtractions cannot go below zero.
  float k = std::clamp(top / 10.0f, 0.0f, 1.0f);
  auto v = static_cast<Uint8>(120 + 110 * k);
  return {v, static_cast<Uint8>(v - 6), static_cast<Uint8>(v - 14), 255};
}

Colour collectible_colour(const std::string& tag) {
  if (tag == "Heart") return {230, 60, 80, 255};
  if (tag == "Star") return {250, 250, 250, 255};
  return {255, 196, 30, 255};
}

// Owns the SDL objects and releases whichever were made, so write_png can return at any step. The
// order matters: fonts close before TTF_Quit, and the renderer goes before the surface it draws
// into. A copy would free them twice, so it is passed by reference.
struct Picture {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  TTF_Font* title_font = nullptr;
  bool ttf = false;
  ~Picture() {
    if (font) TTF_CloseFont(font);
    if (title_font) TTF_CloseFont(title_font);
    if (ttf) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Draws in world metres on a Picture, which must outlive it and already have its renderer. x0 and
// z1 are the world's left and top edges, the point that lands at the top-left margin.
class Painter {
 public:
  Painter(Picture& p, float ppm, float x0, float z1) : p_(p), ppm_(ppm), x0_(x0), z1_(z1) {}

  SDL_FPoint at(Vec3 w) const {
    // z grows up the picture but pixels grow down, so it is measured from z1. With x0 = -10, z1 =
    // 20 and 10 pixels a metre, the point x = 0, z = 15 is drawn at (170, 106).
    return {kMarginLeft + (w.x - x0_) * ppm_, kMarginTop + (z1_ - w.z) * ppm_};
  }

  void colour(Colour c) { SDL_SetRenderDrawColor(p_.renderer, c.r, c.g, c.b, c.a); }

  void quad(const std::array<Vec3, 4>& corners, Colour c) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].position = at(corners[static_cast<std::size_t>(i)]);
      v[i].color = {c.r, c.g, c.b, c.a};
      v[i].tex_coord = {0, 0};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. The corners must go round the
    // shape in order; a crossed order would fill a bow tie.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(p_.renderer, nullptr, v, 4, idx, 6);
  }

  void outline(const std::array<Vec3, 4>& corners, Colour c, bool dashed = false) {
    colour(c);
    for (std::size_t i = 0; i < 4; ++i) {
      SDL_FPoint a = at(corners[i]), b = at(corners[(i + 1) % 4]);
      if (!dashed) {
        SDL_RenderDrawLineF(p_.renderer, a.x, a.y, b.x, b.y);
        continue;
      }
      float len = std::hypot(b.x - a.x, b.y - a.y);
      constexpr float kDash = 6;
      // Dashes and gaps are 6 pixels each, and the last dash is cut at the corner: a 15-pixel edge
      // gets 0 to 6 and 12 to 15. An edge of no length skips the loop, so s / len never divides by
      // zero.
      for (float s = 0; s < len; s += 2 * kDash) {
        float t0 = s / len, t1 = std::min(len, s + kDash) / len;
        SDL_RenderDrawLineF(p_.renderer, a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0,
                            a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1);
      }
    }
  }

  // Text with its top-left at (x, y), or centred there; returns its width.
  int text(const std::string& s, float x, float y, bool centred = false, Colour c = kText,
           TTF_Font* font = nullptr) {
    font = font ? font : p_.font;
    // Without a font nothing is drawn and the width is 0, which lets the rest of the picture be
    // made without labels.
    if (!font || s.empty()) return 0;
    SDL_Surface* fg = TTF_RenderUTF8_Blended(font, s.c_str(), {c.r, c.g, c.b, c.a});
    SDL_Surface* bg =
        TTF_RenderUTF8_Blended(font, s.c_str(), {kShadow.r, kShadow.g, kShadow.b, kShadow.a});
    int w = fg ? fg->w : 0;
    // The dark copy goes first, one pixel right and down, so the text lies over its own shadow and
    // stays readable on light ground.
    for (auto [surf, off] : {std::pair{bg, 1.0f}, std::pair{fg, 0.0f}}) {
      if (!surf) continue;
      SDL_Texture* t = SDL_CreateTextureFromSurface(p_.renderer, surf);
      auto sw = static_cast<float>(surf->w), sh = static_cast<float>(surf->h);
      SDL_FRect dst{x + off - (centred ? sw / 2 : 0), y + off - (centred ? sh / 2 : 0), sw, sh};
      if (t) {
        SDL_RenderCopyF(p_.renderer, t, nullptr, &dst);
        SDL_DestroyTexture(t);
      }
      // Freed even when no texture could be made from it.
      SDL_FreeSurface(surf);
    }
    return w;
  }

  int text_width(const std::string& s) {
    int w = 0, h = 0;
    if (p_.font) TTF_SizeUTF8(p_.font, s.c_str(), &w, &h);
    return w;
  }

  void grid(float x0, float x1, float z0, float z1) {
    auto line_x = [&](float x, Colour c) {
      colour(c);
      SDL_FPoint a = at({x, 0, z0}), b = at({x, 0, z1});
      SDL_RenderDrawLineF(p_.renderer, a.x, a.y, b.x, b.y);
    };
    auto line_z = [&](float z, Colour c) {
      colour(c);
      SDL_FPoint a = at({x0, 0, z}), b = at({x1, 0, z});
      SDL_RenderDrawLineF(p_.renderer, a.x, a.y, b.x, b.y);
    };
    // Starts at the first whole metre inside the edge, so lines fall on whole coordinates: an x0
    // of -13.4 starts at -13.
    for (float x = std::ceil(x0); x <= x1; x += 1) {
      // abs is needed because fmod keeps the sign: -13 would give -3, which is below 0.5 and would
      // pass for a ten.
      bool ten = std::fmod(std::abs(x), 10.0f) < 0.5f;
      // Below 3 pixels a metre the single-metre lines would run together, so just the tens are
      // drawn.
      if (ten || ppm_ >= 3) line_x(x, ten ? kGridTen : kGridMetre);
      if (ten) text(std::to_string(static_cast<int>(x)), at({x, 0, z1}).x, kMarginTop - 12, true);
    }
    for (float z = std::ceil(z0); z <= z1; z += 1) {
      bool ten = std::fmod(std::abs(z), 10.0f) < 0.5f;
      if (ten || ppm_ >= 3) line_z(z, ten ? kGridTen : kGridMetre);
      if (ten) {
        std::string s = std::to_string(static_cast<int>(z));
        // The text starts its own width to the left, so numbers of different lengths all end 8
        // pixels short of the map.
        text(s, kMarginLeft - 8 - static_cast<float>(text_width(s)), at({x0, 0, z}).y - 8);
      }
    }
  }

  void item(const MapItem& i) {
    switch (i.kind) {
      case MapItem::Kind::kGround:
      case MapItem::Kind::kFloor: {
        Colour c = i.colour ? from_unit(*i.colour) : kGround;
        quad(i.corners, i.shown ? c : with_alpha(c, 120));
        break;
      }
      case MapItem::Kind::kSolid: {
        Colour c = solid_colour(i.top);
        quad(i.corners, i.shown ? c : with_alpha(c, 90));
        outline(i.corners, {40, 40, 44, 255}, !i.shown);
        break;
      }
      case MapItem::Kind::kVehicle:
        quad(i.corners, i.shown ? kVehicle : with_alpha(kVehicle, 90));
        outline(i.corners, {90, 40, 10, 255}, !i.shown);
        break;
      case MapItem::Kind::kBody:
        quad(i.corners, i.shown ? kBody : with_alpha(kBody, 90));
        outline(i.corners, {20, 40, 90, 255}, !i.shown);
        break;
      case MapItem::Kind::kTrigger: {
        Colour c = i.shown ? kTrigger : kTriggerHidden;
        // The faint fill leaves what lies under the trigger visible.
        quad(i.corners, with_alpha(c, 50));
        outline(i.corners, c, !i.shown);
        break;
      }
      case MapItem::Kind::kCollectible: {
        // A diamond around the centre, not the collider's box, so that small pickups stay visible.
        // The radius is in pixels, and dividing by the scale gives the metres quad expects: at 2
        // pixels a metre it is 3 pixels or 1.5 m, at 10 it is 6 pixels or 0.6 m.
        float r = std::max(3.0f, ppm_ * 0.6f);
        quad(
            {Vec3{i.centre.x - r / ppm_, 0, i.centre.z}, Vec3{i.centre.x, 0, i.centre.z + r / ppm_},
             Vec3{i.centre.x + r / ppm_, 0, i.centre.z},
             Vec3{i.centre.x, 0, i.centre.z - r / ppm_}},
            collectible_colour(i.tag));
        break;
      }
    }
  }

  void label(const MapItem& i) {
    std::string s;
    switch (i.kind) {
      case MapItem::Kind::kTrigger:
        // The default tag is left out as it says nothing; a hidden trigger reads like "Spot
        // [ParkPoint] (hidden)".
        s = i.name + (i.tag != "Untagged" ? " [" + i.tag + "]" : "") + (i.shown ? "" : " (hidden)");
        break;
      case MapItem::Kind::kVehicle:
        s = i.name + (i.shown ? "" : " (hidden)");
        break;
      case MapItem::Kind::kSolid:
      case MapItem::Kind::kBody: {
        // Only where the name fits inside the box.
        SDL_FPoint a = at(i.corners[0]), b = at(i.corners[2]);
        float w = std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
        if (static_cast<float>(text_width(i.name)) + 6 > w) return;
        s = i.name;
        break;
      }
      default:
        return;
    }
    SDL_FPoint c = at(i.centre);
    text(s, c.x, c.y, true);
  }

  void camera(const MapCamera& c) {
    SDL_FPoint p = at(c.position);
    Vec3 f = c.forward, r{f.z, 0, -f.x};
    // Nine pixels in metres, so the marker has the same size on the picture at any scale.
    float s = 9 / ppm_;
    // An arrowhead: tip, right wing, notch, left wing. quad splits it between corners 0 and 2,
    // from tip to notch, which keeps the hollow back open; starting at a wing would fill it
    // wrongly.
    std::array<Vec3, 4> tri{c.position + f * (1.6f * s), c.position + r * s - f * s,
                            c.position - f * (0.4f * s), c.position - r * s - f * s};
    quad(tri, c.shown ? kCamera : with_alpha(kCamera, 110));
    std::string name =
        c.path.substr(c.path.rfind('/') == std::string::npos ? 0 : c.path.rfind('/') + 1);
    text(name, p.x + 10, p.y + 4, false, kCamera);
  }

 private:
  Picture& p_;
  float ppm_, x0_, z1_;
};

}  // namespace

bool png_built() {
  return true;
}

std::string write_png(const LevelMap& map, const std::string& file, const PngOptions& options) {
  float x0 = map.min_x - kPadMetres, x1 = map.max_x + kPadMetres;
  float z0 = map.min_z - kPadMetres, z1 = map.max_z + kPadMetres;
  float span = std::max(x1 - x0, z1 - z0);
  float ppm = options.pixels_per_metre;
  // A given scale is used as it is. Otherwise it is rounded down to half a pixel and held to
  // 1..16: a span of 250 m gives 7.2, so 7, and one of 100 m gives 18, so 16.
  if (ppm <= 0) ppm = std::clamp(std::floor(kTargetPixels / span * 2) / 2, 1.0f, 16.0f);
  int w = kMarginLeft + kMarginRight + static_cast<int>(std::ceil((x1 - x0) * ppm));
  int h = kMarginTop + kMarginBottom + static_cast<int>(std::ceil((z1 - z0) * ppm));
  // Checked before anything is allocated: at four bytes a pixel, 16384 by 16384 already takes 1
  // GiB.
  if (w > 16384 || h > 16384) return "the picture would be too large; give a smaller scale";

  Picture pic;
  pic.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!pic.surface) return std::string("no picture: ") + SDL_GetError();
  pic.renderer = SDL_CreateSoftwareRenderer(pic.surface);
  if (!pic.renderer) return std::string("no renderer: ") + SDL_GetError();
  // The faded items, trigger fills and grid lines depend on their alpha; without blending they
  // would overwrite what is under them.
  SDL_SetRenderDrawBlendMode(pic.renderer, SDL_BLENDMODE_BLEND);
  if (!options.font.empty()) {
    if (TTF_Init() != 0) return std::string("no labels: ") + TTF_GetError();
    // Set as soon as TTF_Init succeeds, so that a font failure just below still ends in TTF_Quit.
    pic.ttf = true;
    pic.font = TTF_OpenFont(options.font.c_str(), 12);
    pic.title_font = TTF_OpenFont(options.font.c_str(), 18);
    if (!pic.font || !pic.title_font) {
      return "the font " + options.font + " cannot be read: " + TTF_GetError();
    }
  }

  Painter paint(pic, ppm, x0, z1);
  SDL_SetRenderDrawColor(pic.renderer, kOutside.r, kOutside.g, kOutside.b, kOutside.a);
  SDL_RenderClear(pic.renderer);
  auto on_ground = [](const MapItem& i) {
    return i.kind == MapItem::Kind::kGround || i.kind == MapItem::Kind::kFloor;
  };
  // Two passes over the items, so the grid lies on the ground and floors but under what stands on
  // them. Within each pass the map's own order is kept.
  for (const MapItem& i : map.items) {
    if (on_ground(i)) paint.item(i);
  }
  paint.grid(x0, x1, z0, z1);
  for (const MapItem& i : map.items) {
    if (!on_ground(i)) paint.item(i);
  }
  for (const MapCamera& c : map.cameras) paint.camera(c);
  // Labels come after the shapes so that no box or camera covers them.
  for (const MapItem& i : map.items) paint.label(i);

  char size[96];
  // The size printed includes the padding: an extent of 92 m reads as 100 m.
  std::snprintf(size, sizeof size, "%s   %.0f x %.0f m", map.level.c_str(), x1 - x0, z1 - z0);
  paint.text(size, kMarginLeft, 4, false, kText, pic.title_font);
  char scale[128];
  std::snprintf(scale, sizeof scale,
                "%.1f px a metre; grid 1 m, bold every 10 m; x to the right, z up",
                static_cast<double>(ppm));
  paint.text(scale, kMarginLeft, 26, false, kText);
  // The key, along the bottom, on as many lines as the width needs.
  float y = static_cast<float>(h - kMarginBottom + 24);
  float x = kMarginLeft;
  auto key = [&](Colour c, const std::string& s, bool outline_only) {
    // An entry takes 42 pixels besides its text: 20 for the box and its gap, 22 before the next.
    // The first test keeps an entry too wide for the picture from leaving an empty line.
    if (x > kMarginLeft && x + 42 + static_cast<float>(paint.text_width(s)) > w - kMarginRight) {
      x = kMarginLeft;
      y += 22;
    }
    SDL_FRect r{x, y, 14, 14};
    SDL_SetRenderDrawColor(pic.renderer, c.r, c.g, c.b, outline_only ? 60 : 255);
    SDL_RenderFillRectF(pic.renderer, &r);
    SDL_SetRenderDrawColor(pic.renderer, c.r, c.g, c.b, 255);
    SDL_RenderDrawRectF(pic.renderer, &r);
    x += 20;
    x += static_cast<float>(paint.text(s, x, y - 1)) + 22;
  };
  key(kGround, "ground, roads, water (their colours)", false);
  key(solid_colour(1), "low solid", false);
  key(solid_colour(9), "high solid", false);
  key(kVehicle, "vehicle", false);
  key(kBody, "loose body", false);
  key(kTrigger, "trigger [tag]", true);
  key(kTriggerHidden, "trigger shown later (dashed)", true);
  key({255, 196, 30, 255}, "coin / heart / star", false);
  key(kCamera, "camera", false);

  // SDL may hold drawing calls back in a batch; presenting carries them out, so the surface is
  // complete before it is saved.
  SDL_RenderPresent(pic.renderer);
  if (IMG_SavePNG(pic.surface, file.c_str()) != 0) {
    return "cannot write " + file + ": " + IMG_GetError();
  }
  return "";
}

}  // namespace app::map
