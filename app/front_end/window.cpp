#include "app/front_end/window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "app/front_end/driving.h"
#include "app/front_end/screen_layout.h"
#include "app/front_end/screen_view.h"
#include "app/front_end/world_view.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace app::front_end {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kPixelsPerMetre = 8;
// The vehicle sits below the middle, so more of the road ahead shows.
constexpr float kAnchorY = kHeight * 0.62f;
constexpr float kBottomBar = 28;
constexpr float kScrollStep = 80;

struct Colour {
  Uint8 r, g, b, a;
};

constexpr Colour kBackground{28, 32, 40, 255};
constexpr Colour kGround{62, 74, 60, 255};
constexpr Colour kGrid{255, 255, 255, 20};
constexpr Colour kBody{70, 120, 200, 255};
constexpr Colour kPlayer{232, 120, 40, 255};
constexpr Colour kTrigger{250, 210, 60, 255};
constexpr Colour kWheel{20, 20, 20, 255};
constexpr Colour kCard{16, 20, 28, 175};
constexpr Colour kCardEdge{255, 255, 255, 45};
constexpr Colour kPanel{40, 52, 72, 150};
constexpr Colour kFill{80, 170, 240, 220};
constexpr Colour kButton{46, 104, 186, 235};
constexpr Colour kButtonHover{70, 134, 222, 245};
constexpr Colour kButtonOff{70, 72, 78, 220};
constexpr Colour kText{240, 242, 245, 255};
constexpr Colour kTextDim{160, 166, 176, 255};
constexpr Colour kHeader{150, 190, 240, 255};

enum FontSize { kSmall = 0, kNormal = 1, kLarge = 2 };
constexpr std::array<int, 3> kPoints{13, 17, 22};

void set_colour(SDL_Renderer* r, Colour c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

void fill(SDL_Renderer* r, const Rect& rect, Colour c) {
  if (rect.empty()) return;
  set_colour(r, c);
  SDL_FRect f{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(r, &f);
}

void outline(SDL_Renderer* r, const Rect& rect, Colour c) {
  if (rect.empty()) return;
  set_colour(r, c);
  SDL_FRect f{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderDrawRectF(r, &f);
}

Colour shade(Colour c, float k) {
  auto ch = [k](Uint8 v) { return static_cast<Uint8>(std::clamp(v * k, 0.0f, 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Rendered texts, kept while they are in use: labels change rarely, a countdown once a second.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  TextCache(SDL_Renderer* renderer, std::array<TTF_Font*, 3> fonts)
      : renderer_(renderer), fonts_(fonts) {}
  ~TextCache() { clear(); }
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // White text wrapped to `wrap` pixels (0: one line); tinted when drawn.
  const Entry& get(const std::string& text, FontSize size, int wrap, bool centred) {
    auto key = std::make_tuple(text, static_cast<int>(size), wrap, centred);
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second;
    if (entries_.size() > 800) clear();
    Entry e;
    if (!text.empty()) {
      TTF_Font* font = fonts_[static_cast<std::size_t>(size)];
      TTF_SetFontWrappedAlign(font, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
      SDL_Surface* s =
          wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap))
                   : TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
      if (s) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
      }
    }
    return entries_.emplace(key, e).first->second;
  }

  float height(const std::string& text, FontSize size, float wrap) {
    return static_cast<float>(get(text, size, std::max(static_cast<int>(wrap), 1), false).h);
  }

  // Draws into `box`: left and top, or centred both ways.
  void draw(const std::string& text, FontSize size, const Rect& box, Colour c, bool centred) {
    const Entry& e = get(text, size, std::max(static_cast<int>(box.w), 1), centred);
    if (!e.texture) return;
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    float x = centred ? box.x + (box.w - static_cast<float>(e.w)) / 2 : box.x;
    float y = centred ? box.y + (box.h - static_cast<float>(e.h)) / 2 : box.y;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e.w), static_cast<float>(e.h)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
  }

  void draw_line(const std::string& text, FontSize size, float x, float y, Colour c) {
    const Entry& e = get(text, size, 0, false);
    if (!e.texture) return;
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e.w), static_cast<float>(e.h)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
  }

  int line_width(const std::string& text, FontSize size) { return get(text, size, 0, false).w; }

 private:
  void clear() {
    for (auto& [key, e] : entries_) {
      if (e.texture) SDL_DestroyTexture(e.texture);
    }
    entries_.clear();
  }

  SDL_Renderer* renderer_;
  std::array<TTF_Font*, 3> fonts_;
  std::map<std::tuple<std::string, int, int, bool>, Entry> entries_;
};

bool anything_placed(const ScreenView& v) {
  auto placed = [](const auto& e) { return e.place.placed; };
  return std::any_of(v.panels.begin(), v.panels.end(), placed) ||
         std::any_of(v.labels.begin(), v.labels.end(), placed) ||
         std::any_of(v.buttons.begin(), v.buttons.end(), placed);
}

// A text without a letter ("0", "00:45", "$ 120") says little alone: its name goes before it.
std::string label_text(const LabelView& l) {
  bool letters = std::any_of(l.text.begin(), l.text.end(),
                             [](unsigned char c) { return std::isalpha(c) != 0; });
  return letters ? l.text : l.name + ": " + l.text;
}

class Window {
 public:
  Window(host::World& world, const WindowOptions& options) : world_(world), options_(options) {}
  ~Window() {
    cache_.reset();
    for (TTF_Font* f : fonts_) {
      if (f) TTF_CloseFont(f);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_Quit();
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(std::string& why) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      why = std::string("no window: ") + SDL_GetError();
      return false;
    }
    sdl_ = true;
    // With no display to reach, SDL falls back to drawing nowhere; that is no window for a player
    // unless someone asked for it by name (SDL_VIDEODRIVER).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
      why = "no window: the display cannot be reached";
      return false;
    }
    if (TTF_Init() != 0) {
      why = std::string("no text in a window: ") + TTF_GetError();
      return false;
    }
    ttf_ = true;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      fonts_[i] = TTF_OpenFont(options_.font.c_str(), kPoints[i]);
      if (!fonts_[i]) {
        why = "the font " + options_.font + " cannot be read: " + TTF_GetError();
        return false;
      }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                               kHeight, flags);
    if (!window_) {
      why = std::string("no window: ") + SDL_GetError();
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      why = std::string("no renderer: ") + SDL_GetError();
      return false;
    }
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    cache_ = std::make_unique<TextCache>(renderer_, fonts_);
    return true;
  }

  int run() {
    using Clock = std::chrono::steady_clock;
    const bool shot = !options_.screenshot.empty();
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options_.frame_time));
    auto next = Clock::now();
    double played = 0;
    while (!quit_ && !world_.device().quit_requested()) {
      handle_events();
      read_driving_keys();
      if (shot) {
        world_.step(options_.frame_time);
        played += options_.frame_time;
      } else {
        auto now = Clock::now();
        // A slow frame is caught up a few steps at a time; after a long stall the clock resets.
        for (int steps = 0; next <= now && steps < 4; ++steps) {
          world_.step(options_.frame_time);
          next += frame;
        }
        if (now - next > std::chrono::milliseconds(250)) next = now;
      }
      render();
      if (shot && played + options_.frame_time / 2 >= options_.seconds) return save_screenshot();
      SDL_RenderPresent(renderer_);
      if (!shot) {
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        if (wait.count() > 0) SDL_Delay(static_cast<Uint32>(wait.count()));
      }
    }
    return 0;
  }

 private:
  void handle_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
          // Off the road the arrows are free: left and right scroll, as the wheel does.
          if (!driving_ && e.key.keysym.sym == SDLK_LEFT) scroll(0, 1);
          if (!driving_ && e.key.keysym.sym == SDLK_RIGHT) scroll(0, -1);
          if (!e.key.repeat && e.key.keysym.sym >= SDLK_1 && e.key.keysym.sym <= SDLK_9) {
            view_.press(static_cast<int>(e.key.keysym.sym - SDLK_0));
          }
          // R restarts a scene that carries the reset component.
          if (!e.key.repeat && e.key.keysym.sym == SDLK_r) world_.input().press_key("R");
          break;
        case SDL_KEYUP:
          if (e.key.keysym.sym == SDLK_r) world_.input().release_key("R");
          break;
        case SDL_MOUSEMOTION:
          mouse_x_ = static_cast<float>(e.motion.x);
          mouse_y_ = static_cast<float>(e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            click(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          }
          break;
        case SDL_MOUSEWHEEL:
          scroll(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
          break;
        default:
          break;
      }
    }
  }

  void read_driving_keys() {
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    DriveInput d;
    bool up = k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_W];
    bool down = k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_S];
    bool left = k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_A];
    bool right = k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_D];
    d.throttle = static_cast<float>(up) - static_cast<float>(down);
    d.steer = static_cast<float>(right) - static_cast<float>(left);
    d.handbrake = k[SDL_SCANCODE_SPACE] != 0;
    apply_drive(world_.input(), d);
  }

  // The topmost pressable button under the pointer, as last drawn.
  const ButtonView* button_at(float x, float y) const {
    for (std::size_t i = view_.buttons.size(); i-- > 0;) {
      if (i < layout_.buttons.size() && layout_.buttons[i].contains(x, y)) {
        return view_.buttons[i].interactable ? &view_.buttons[i] : nullptr;
      }
    }
    return nullptr;
  }

  void click(float x, float y) {
    if (const ButtonView* b = button_at(x, y)) press(*b);
  }

  // The shown scroll views move their content, as a drag would.
  void scroll(float wheel_x, float wheel_y) {
    world_.visit([&](host::GameObject& o) {
      if (!o.active_in_hierarchy()) return;
      auto* sr = o.get_component<host::ScrollRect>();
      if (!sr || !sr->is_active_and_enabled()) return;
      host::GameObject* content = sr->content.try_get();
      auto* rt = content ? content->get_component<host::RectTransform>() : nullptr;
      if (!rt) return;
      if (sr->horizontal) {
        rt->anchored_position.x += (wheel_y - wheel_x) * kScrollStep;
      } else {
        rt->anchored_position.y -= wheel_y * kScrollStep;
      }
      host::Vec3 p = content->local_position();
      content->set_local_position({rt->anchored_position.x, rt->anchored_position.y, p.z});
    });
  }

  void render() {
    set_colour(renderer_, kBackground);
    SDL_RenderClear(renderer_);
    PlayerView player = describe_player(world_, 8);
    driving_ = player.present;
    draw_world(player);
    view_ = describe_screen(world_);
    for (LabelView& l : view_.labels) {
      if (!l.is_slider && !l.text.empty()) l.text = label_text(l);
    }
    LayoutMetrics metrics;
    // While driving, or where the screen places elements itself, the middle is not the cards'.
    metrics.edges_first = player.present || anything_placed(view_);
    layout_ = layout_screen(
        view_, kWidth, kHeight - kBottomBar,
        [this](const std::string& text, float width) {
          return cache_->height(text, kNormal, width);
        },
        metrics);
    draw_screen();
    draw_bottom_bar(player);
  }

  void polygon(const std::vector<std::pair<float, float>>& points, Colour c) {
    std::vector<SDL_Vertex> v;
    for (auto [x, y] : points) v.push_back({{x, y}, {c.r, c.g, c.b, c.a}, {0, 0}});
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
      idx.insert(idx.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }

  void closed_line(const std::vector<std::pair<float, float>>& points, Colour c) {
    std::vector<SDL_FPoint> p;
    for (auto [x, y] : points) p.push_back({x, y});
    if (!p.empty()) p.push_back(p.front());
    set_colour(renderer_, c);
    SDL_RenderDrawLinesF(renderer_, p.data(), static_cast<int>(p.size()));
  }

  void draw_world(const PlayerView& player) {
    TopDown view = TopDown::following(player, kPixelsPerMetre, kWidth / 2.0f, kAnchorY);
    auto project = [&](const WorldBox& b) {
      std::vector<std::pair<float, float>> pts;
      for (host::Vec3 c : b.corners()) pts.push_back(view.to_screen(c));
      return pts;
    };
    std::vector<WorldBox> boxes = collect_boxes(world_);
    auto flat_ground = [](const WorldBox& b) {
      return b.kind == WorldBox::Kind::kScenery && b.top <= 0.3f;
    };
    for (const WorldBox& b : boxes) {
      if (flat_ground(b)) polygon(project(b), kGround);
    }
    draw_grid(view);
    for (const WorldBox& b : boxes) {
      if (flat_ground(b) || b.kind == WorldBox::Kind::kTrigger) continue;
      Colour c = kBody;
      if (b.kind == WorldBox::Kind::kPlayer) c = kPlayer;
      if (b.kind == WorldBox::Kind::kScenery) {
        // Higher scenery is lighter, as if lit from above.
        float k = std::clamp(0.55f + b.top / 12.0f, 0.55f, 1.0f);
        c = shade(Colour{170, 160, 150, 255}, k);
      }
      auto pts = project(b);
      polygon(pts, c);
      closed_line(pts, shade(c, 0.6f));
    }
    for (const WheelMark& w : collect_wheels(world_)) {
      host::Vec3 side{w.forward.z, 0, -w.forward.x};
      host::Vec3 f = w.forward * w.radius, s = side * 0.18f;
      polygon({view.to_screen(w.position - s + f), view.to_screen(w.position + s + f),
               view.to_screen(w.position + s - f), view.to_screen(w.position - s - f)},
              kWheel);
    }
    for (const WorldBox& b : boxes) {
      if (b.kind != WorldBox::Kind::kTrigger) continue;
      auto pts = project(b);
      polygon(pts, Colour{kTrigger.r, kTrigger.g, kTrigger.b, 50});
      closed_line(pts, kTrigger);
    }
    if (player.present) draw_trigger_pointers(player, view);
  }

  void draw_grid(const TopDown& view) {
    constexpr float kSpacing = 10, kReach = 120;
    set_colour(renderer_, kGrid);
    host::Vec3 c = view.centre;
    float x0 = std::floor((c.x - kReach) / kSpacing) * kSpacing;
    float z0 = std::floor((c.z - kReach) / kSpacing) * kSpacing;
    for (float x = x0; x <= c.x + kReach; x += kSpacing) {
      auto [ax, ay] = view.to_screen({x, 0, c.z - kReach});
      auto [bx, by] = view.to_screen({x, 0, c.z + kReach});
      SDL_RenderDrawLineF(renderer_, ax, ay, bx, by);
    }
    for (float z = z0; z <= c.z + kReach; z += kSpacing) {
      auto [ax, ay] = view.to_screen({c.x - kReach, 0, z});
      auto [bx, by] = view.to_screen({c.x + kReach, 0, z});
      SDL_RenderDrawLineF(renderer_, ax, ay, bx, by);
    }
  }

  // Triggers beyond the edge of the view: a pointer at the edge with the distance.
  void draw_trigger_pointers(const PlayerView& player, const TopDown& view) {
    const float left = 24, right = kWidth - 24.0f, top = 24, bottom = kHeight - kBottomBar - 24;
    for (const TriggerNear& t : player.triggers) {
      float sx = view.anchor_x + t.right * kPixelsPerMetre;
      float sy = view.anchor_y - t.ahead * kPixelsPerMetre;
      if (sx >= left && sx <= right && sy >= top && sy <= bottom) continue;
      float dx = sx - view.anchor_x, dy = sy - view.anchor_y;
      float k = 1;
      if (dx > 0) k = std::min(k, (right - view.anchor_x) / dx);
      if (dx < 0) k = std::min(k, (left - view.anchor_x) / dx);
      if (dy > 0) k = std::min(k, (bottom - view.anchor_y) / dy);
      if (dy < 0) k = std::min(k, (top - view.anchor_y) / dy);
      float px = view.anchor_x + dx * k, py = view.anchor_y + dy * k;
      float len = std::sqrt(dx * dx + dy * dy);
      float ux = dx / len, uy = dy / len;
      polygon(
          {{px + ux * 14, py + uy * 14}, {px - uy * 8, py + ux * 8}, {px + uy * 8, py - ux * 8}},
          kTrigger);
      std::string text =
          t.name + " " + std::to_string(static_cast<int>(std::lround(t.distance))) + " m";
      float tw = static_cast<float>(cache_->line_width(text, kSmall));
      float tx = std::clamp(px - ux * 20 - tw / 2, 4.0f, kWidth - tw - 4);
      float ty = std::clamp(py - uy * 20 - 8, 4.0f, kHeight - kBottomBar - 20);
      cache_->draw_line(text, kSmall, tx, ty, kTrigger);
    }
  }

  void draw_screen() {
    for (const Card& card : layout_.cards) {
      fill(renderer_, card.rect, kCard);
      outline(renderer_, card.rect, kCardEdge);
      if (card.panel >= 0) {
        cache_->draw(view_.panels[static_cast<std::size_t>(card.panel)].name, kSmall, card.header,
                     kHeader, false);
      }
    }
    for (std::size_t i = 0; i < view_.panels.size(); ++i) {
      const PanelView& p = view_.panels[i];
      const Rect& r = layout_.panels[i];
      if (r.empty()) continue;
      if (p.place.placed) fill(renderer_, r, kPanel);
      if (p.has_image && p.fill < 1) draw_bar(r, p.fill, {});
    }
    for (std::size_t i = 0; i < view_.labels.size(); ++i) {
      const LabelView& l = view_.labels[i];
      const Rect& r = layout_.labels[i];
      if (r.empty() || l.text.empty()) continue;
      if (l.is_slider) {
        draw_bar(r, l.value, l.text);
      } else {
        cache_->draw(l.text, kNormal, r, kText, l.place.placed);
      }
    }
    const ButtonView* hover = button_at(mouse_x_, mouse_y_);
    int number = 0;
    for (std::size_t i = 0; i < view_.buttons.size(); ++i) {
      const ButtonView& b = view_.buttons[i];
      if (b.interactable) ++number;
      const Rect& r = layout_.buttons[i];
      if (r.empty()) continue;
      Colour c = !b.interactable ? kButtonOff : (&b == hover ? kButtonHover : kButton);
      fill(renderer_, r, c);
      outline(renderer_, r, shade(c, 1.4f));
      Rect inner{r.x + 8, r.y, r.w - 16, r.h};
      cache_->draw(button_text(b), kNormal, inner, b.interactable ? kText : kTextDim, true);
      if (b.interactable && number <= 9) {
        cache_->draw_line(std::to_string(number), kSmall, r.x + 4, r.y + 2, kTextDim);
      }
    }
  }

  void draw_bar(const Rect& r, float value, const std::string& text) {
    fill(renderer_, r, Colour{0, 0, 0, 140});
    fill(renderer_, {r.x, r.y, r.w * std::clamp(value, 0.0f, 1.0f), r.h}, kFill);
    outline(renderer_, r, kCardEdge);
    if (!text.empty()) cache_->draw(text, kSmall, r, kText, true);
  }

  void draw_bottom_bar(const PlayerView& player) {
    Rect bar{0, kHeight - kBottomBar, static_cast<float>(kWidth), kBottomBar};
    fill(renderer_, bar, Colour{0, 0, 0, 170});
    float y = bar.y + 6;
    cache_->draw_line(view_.scene, kSmall, 10, y, kTextDim);
    std::string hint =
        driving_ ? "Arrows/WASD drive   Space handbrake   Click or 1-9 buttons   Esc quits"
                 : "Click or 1-9 buttons   Wheel or Left/Right scrolls   Esc quits";
    float hw = static_cast<float>(cache_->line_width(hint, kSmall));
    cache_->draw_line(hint, kSmall, kWidth - hw - 10, y, kTextDim);
    if (!player.present) return;
    // The vehicle's speed over the bar, under the vehicle.
    std::string line = player.name + "   " +
                       std::to_string(static_cast<int>(std::lround(std::abs(player.speed_kmh)))) +
                       " km/h" + (player.controls ? "" : "   (no control now)");
    float w = static_cast<float>(cache_->line_width(line, kLarge));
    Rect box{(kWidth - w) / 2 - 12, bar.y - 40, w + 24, 34};
    fill(renderer_, box, kCard);
    cache_->draw(line, kLarge, box, player.controls ? kText : kTextDim, true);
  }

  int save_screenshot() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    int code = 1;
    if (s &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) ==
            0 &&
        SDL_SaveBMP(s, options_.screenshot.c_str()) == 0) {
      code = 0;
    } else {
      SDL_Log("velmora: the screenshot %s cannot be saved: %s", options_.screenshot.c_str(),
              SDL_GetError());
    }
    if (s) SDL_FreeSurface(s);
    return code;
  }

  host::World& world_;
  WindowOptions options_;
  bool sdl_ = false, ttf_ = false, quit_ = false;
  std::array<TTF_Font*, 3> fonts_{};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextCache> cache_;
  ScreenView view_;
  ScreenLayout layout_;
  float mouse_x_ = -1, mouse_y_ = -1;
  bool driving_ = false;  // a player's vehicle was in the last frame drawn
};

}  // namespace

std::optional<int> run_window(host::World& world, const WindowOptions& options, std::string& why) {
  Window window(world, options);
  if (!window.open(why)) return std::nullopt;
  return window.run();
}

}  // namespace app::front_end
