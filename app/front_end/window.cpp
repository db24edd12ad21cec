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

#include "app/front_end/ad_view.h"
#include "app/front_end/driving.h"
#include "app/front_end/gamepad_sdl.h"
#include "app/front_end/play_frame.h"
#include "app/front_end/render/canvas.h"
#include "app/front_end/render/gl.h"
#include "app/front_end/render/world_renderer.h"
#include "app/front_end/screen_draw.h"
#include "app/front_end/screen_layout.h"
#include "app/front_end/screen_painter.h"
#if VELMORA_HAS_SOUND
#include "app/front_end/sound.h"
#endif
#include "app/front_end/screen_view.h"
#include "app/front_end/world_model.h"
#include "app/front_end/world_view.h"
#include "app/version.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/host/hit_test.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace app::front_end {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kBottomBar = 28;
// Canvas units to the picture's logical units.
constexpr float kCanvasScale = kWidth / host::kCanvasWidth;
// How long the keys are hinted at the bottom after the window opens, in seconds played.
constexpr double kHintSeconds = 8;

using render::Colour;
using render::FontSize;
using render::kHuge;
using render::kLarge;
using render::kNormal;
using render::kSmall;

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
constexpr Colour kShine{255, 255, 240, 110};
constexpr Colour kButton{46, 104, 186, 235};
constexpr Colour kButtonHover{70, 134, 222, 245};
constexpr Colour kButtonOff{70, 72, 78, 220};
constexpr Colour kText{240, 242, 245, 255};
constexpr Colour kTextDim{160, 166, 176, 255};
constexpr Colour kHeader{150, 190, 240, 255};
// The test ads: light paper, dark ink, a yellow "Test ad" mark.
constexpr Colour kAdPaper{246, 246, 242, 255};
constexpr Colour kAdEdge{120, 120, 120, 255};
constexpr Colour kAdInk{30, 34, 40, 255};
constexpr Colour kAdInkDim{100, 106, 116, 255};
constexpr Colour kAdBadge{255, 200, 40, 255};
constexpr Colour kAdCover{8, 10, 14, 235};
constexpr Colour kAdTrack{210, 212, 216, 255};
constexpr Colour kAdProgress{46, 160, 90, 255};

// The map in the corner: today's top view of the world around the vehicle, heading up.
constexpr Rect kMap{12, kHeight - kBottomBar - 12 - 210, 210, 210};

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
#if VELMORA_HAS_SOUND
    sound_.reset();
#endif
    // GL objects go while their context is current.
    text_.reset();
    painter_.reset();
    canvas_.reset();
    world_renderer_.reset();
    target_.reset();
    pads_.reset();  // before SDL goes
    for (TTF_Font* f : fonts_) {
      if (f) TTF_CloseFont(f);
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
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
    // Gamepads come and go while the window is open; without SDL's support for them the
    // keyboard and the mouse still play.
    if (options_.screenshot.empty()) {
      pads_ = std::make_unique<Gamepads>();
      if (!pads_->start()) pads_.reset();
    }
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      fonts_[i] = TTF_OpenFont(options_.font.c_str(), render::kPoints[i]);
      if (!fonts_[i]) {
        why = "the font " + options_.font + " cannot be read: " + TTF_GetError();
        return false;
      }
    }
    const bool shot = !options_.screenshot.empty();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (shot) flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    window_ = render::open_gl_window(version_line().c_str(), kWidth, kHeight, flags, gl_, why);
    if (!window_) return false;
    SDL_GL_SetSwapInterval(1);
    canvas_ = std::make_unique<render::Canvas>();
    world_renderer_ = std::make_unique<render::WorldRenderer>();
    if (!canvas_->init(why) || !world_renderer_->init(why)) return false;
    text_ = std::make_unique<render::TextCache>(*canvas_, fonts_);
    painter_ = std::make_unique<ScreenPainter>(*canvas_, options_.font, options_.sprites);
#if VELMORA_HAS_SOUND
    if (!shot && !options_.sounds.empty()) {
      // No sound device is no reason not to play: the game goes on silent, and says so once.
      sound_ = std::make_unique<SoundPlayer>();
      std::string silent;
      if (!sound_->open(options_.sounds, silent)) {
        SDL_Log("velmora: %s; playing silent", silent.c_str());
        sound_.reset();
      }
    }
#endif
    if (shot) {
      // A screenshot is the same size whatever the screen: drawn off-screen at 1280x720.
      target_ = std::make_unique<render::Target>();
      if (!target_->create(kWidth, kHeight, why)) return false;
    }
    return true;
  }

  // The world as it is now, drawn once into `file`, no frame played.
  int shoot(const std::string& file) {
    options_.screenshot = file;
    place_viewport();
    return save_screenshot();
  }

  int run() {
    using Clock = std::chrono::steady_clock;
    const bool shot = !options_.screenshot.empty();
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options_.frame_time));
    auto next = Clock::now();
    double played = 0;
    // A driver (the autopilot) plays in place of the keys, looking before each frame.
    auto step = [&] {
      if (options_.driver && !options_.driver()) quit_ = true;
      if (!quit_) play_frame(world_, options_.frame_time);
    };
    while (!quit_ && !world_.device().quit_requested()) {
      handle_events();
      if (!options_.driver) read_driving_keys();
      if (shot) {
        step();
        played += options_.frame_time;
        if (played + options_.frame_time / 2 >= options_.seconds) return save_screenshot();
        continue;  // only the last frame is drawn
      }
      auto now = Clock::now();
      // A slow frame is caught up a few steps at a time; after a long stall the clock resets.
      for (int steps = 0; next <= now && steps < 4; ++steps) {
        step();
        next += frame;
      }
      if (now - next > std::chrono::milliseconds(250)) next = now;
      place_viewport();
      render();
#if VELMORA_HAS_SOUND
      if (sound_) sound_->update(world_);
#endif
      SDL_GL_SwapWindow(window_);
      auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
      if (wait.count() > 0) SDL_Delay(static_cast<Uint32>(wait.count()));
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
          if (!e.key.repeat && e.key.keysym.sym >= SDLK_1 && e.key.keysym.sym <= SDLK_9 &&
              !ads_.takes_pointer()) {
            view_.press(static_cast<int>(e.key.keysym.sym - SDLK_0));
          }
          // A forklift's fork, while held. Pressed and let go as they change, so an on-screen
          // fork button's hold is not cut short by a key that is up.
          if (!e.key.repeat && e.key.keysym.sym == SDLK_PAGEUP) {
            world_.input().press_key(host::keys::kPageUp);
          }
          if (!e.key.repeat && e.key.keysym.sym == SDLK_PAGEDOWN) {
            world_.input().press_key(host::keys::kPageDown);
          }
          // R restarts a scene that carries the reset component.
          if (!e.key.repeat && e.key.keysym.sym == SDLK_r) world_.input().press_key("R");
          break;
        case SDL_KEYUP:
          if (e.key.keysym.sym == SDLK_r) world_.input().release_key("R");
          if (e.key.keysym.sym == SDLK_PAGEUP) world_.input().release_key(host::keys::kPageUp);
          if (e.key.keysym.sym == SDLK_PAGEDOWN) world_.input().release_key(host::keys::kPageDown);
          break;
        case SDL_MOUSEMOTION:
          std::tie(mouse_x_, mouse_y_) =
              logical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) held_.reset();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            auto [x, y] = logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            click(x, y);
          }
          break;
        case SDL_MOUSEWHEEL:
          scroll(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
          break;
        default:
          if (pads_) pads_->handle(e);  // a gamepad plugged in or pulled out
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
    const PadState pad = pads_ ? pads_->state() : PadState{};
    d = merge_drive(d, pad_drive(pad));
    // A full-screen ad covers the controls: nothing drives or presses under it.
    const bool covered = ads_.takes_pointer();
    if (covered) {
      d = DriveInput{};
      held_.reset();
    }
    apply_drive(world_.input(), d);
    if (!covered) pad_focus_.update(pad_before_, pad, view_);  // the d-pad, A and B on buttons
    pad_before_ = pad;
    // A touch control held with the pointer drives as its key would.
    if (auto held = held_.lock(); held && !held->destroyed() && held->is_active_and_enabled()) {
      world_.input().set_axis(held->axis, std::clamp(held->value, -1.0f, 1.0f));
    } else {
      held_.reset();
    }
  }

  // The topmost pressable button without a place of its own under the pointer, in the cards as
  // last drawn (placed buttons are reached through the hit test).
  const ButtonView* button_at(float x, float y) const {
    for (std::size_t i = view_.buttons.size(); i-- > 0;) {
      if (view_.buttons[i].place.placed) continue;
      if (i < layout_.buttons.size() && layout_.buttons[i].contains(x, y)) {
        return view_.buttons[i].pressable() ? &view_.buttons[i] : nullptr;
      }
    }
    return nullptr;
  }

  void click(float x, float y) {
    // A full-screen ad takes the pointer: its close control closes it, the rest goes nowhere.
    if (ads_.takes_pointer()) {
      auto* network = world_.find_service<ads_sdk::SimulatedAdNetwork>();
      if (std::uint64_t id = ads_.close_at(x, y); id != 0 && network) network->close(id);
      return;
    }
    // What lies on the screen's canvas takes the click first, as a touch screen would.
    const float cx = x / kCanvasScale, cy = y / kCanvasScale;
    if (host::GameObject* top = host::target_at(world_, cx, cy)) {
      if (auto* hold = top->get_component<host::HoldControl>(); hold && hold->enabled()) {
        held_ = std::static_pointer_cast<host::HoldControl>(hold->shared_from_this());
        return;
      }
      host::press_at(world_, cx, cy);
      return;
    }
    if (const ButtonView* b = button_at(x, y)) press(*b);
  }

  // The shown scroll views move their content, as a drag would.
  void scroll(float wheel_x, float wheel_y) {
    scroll_views(world_, wheel_x, wheel_y);
  }

  // The 16:9 picture as large as the window holds it, centred; the pointer maps onto it.
  void place_viewport() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    float k = std::min(static_cast<float>(dw) / kWidth, static_cast<float>(dh) / kHeight);
    vw_ = std::max(1, static_cast<int>(kWidth * k));
    vh_ = std::max(1, static_cast<int>(kHeight * k));
    vx_ = (dw - vw_) / 2;
    vy_ = (dh - vh_) / 2;
    pixel_ratio_ = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(vx_, vy_, vw_, vh_);
  }

  // Window coordinates of the pointer to the picture's logical units.
  std::pair<float, float> logical(float x, float y) const {
    float k = static_cast<float>(vw_) / kWidth;
    return {(x * pixel_ratio_ - static_cast<float>(vx_)) / k,
            (y * pixel_ratio_ - static_cast<float>(vy_)) / k};
  }

  void render() {
    PlayerView player = describe_player(world_, 8);
    driving_ = player.present;
    world_renderer_->draw(collect_solids(world_), choose_camera(world_), vw_, vh_,
                          world_.time().time);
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
          return text_->height(text, kNormal, width);
        },
        metrics);
    canvas_->begin(kWidth, kHeight);
    if (player.present) draw_map(player);
    // The screens as laid out on the canvas; the button under the pointer lit.
    std::optional<host::CanvasRect> hover;
    ads_ = describe_ads();
    if (ads_.takes_pointer()) {
      // nothing under a full-screen ad is lit
    } else if (host::GameObject* t =
                   host::target_at(world_, mouse_x_ / kCanvasScale, mouse_y_ / kCanvasScale);
               t && t->get_component<host::Button>() &&
               t->get_component<host::Button>()->interactable) {
      hover = host::canvas_rect(*t);
    }
    painter_->paint(draw_screens(world_), kCanvasScale, hover ? &*hover : nullptr);
    draw_screen();
    if (!ads_.takes_pointer()) draw_pad_focus();
    draw_ads();
    draw_bottom_bar(player);
    canvas_->end();
  }

  // What the simulated network has on the screen now, laid out over the picture.
  AdOverlay describe_ads() const {
    const auto* network = world_.find_service<ads_sdk::SimulatedAdNetwork>();
    if (!network) return {};
    return layout_ads(
        network->on_screen(), kWidth, kHeight,
        static_cast<float>(network->screen_width(ads_sdk::ScreenOrientation::kLandscapeLeft)));
  }

  void draw_badge(const std::string& text, float x, float y) {
    float w = static_cast<float>(text_->line_width(text, kSmall)) + 12;
    canvas_->rounded({x, y, w, 20}, 4, kAdBadge);
    text_->draw(text, kSmall, {x, y, w, 20}, kAdInk, true);
  }

  void draw_ads() {
    for (const AdCard& c : ads_.cards) {
      if (!c.full_screen) {
        // A banner: a light strip of its own size, marked as a test ad.
        canvas_->fill(c.rect, kAdPaper);
        canvas_->outline(c.rect, kAdEdge, 2);
        canvas_->clip(c.rect);
        draw_badge(c.badge, c.rect.x + 6, c.rect.y + 6);
        const bool tall = c.rect.h > 120;
        Rect title{c.rect.x + 8, c.rect.y + (tall ? c.rect.h / 2 - 30 : 4), c.rect.w - 16,
                   tall ? 36.0f : c.rect.h * 0.6f};
        text_->draw(c.title, tall ? kLarge : kNormal, title, kAdInk, true);
        Rect unit{c.rect.x + 8, title.y + title.h, c.rect.w - 16, tall ? 30.0f : c.rect.h * 0.35f};
        text_->draw(c.lines.empty() ? "" : c.lines.front(), kSmall, unit, kAdInkDim, true);
        canvas_->unclip();
        continue;
      }
      // A full-screen ad: the game dimmed under it, its card in the middle, the close control
      // in the top right corner.
      canvas_->fill(c.rect, kAdCover);
      canvas_->rounded(c.panel, 14, kAdPaper);
      draw_badge(c.badge, c.panel.x + 16, c.panel.y + 16);
      Rect title{c.panel.x + 24, c.panel.y + 60, c.panel.w - 48, 56};
      text_->draw(c.title, kHuge, title, kAdInk, true);
      float y = title.y + title.h + 24;
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const bool last = i + 1 == c.lines.size();
        Rect line{c.panel.x + 24, y, c.panel.w - 48, last ? 24.0f : 34.0f};
        text_->draw(c.lines[i], last ? kSmall : (i == 0 ? kLarge : kNormal), line,
                    last ? kAdInkDim : kAdInk, true);
        y += line.h + 8;
      }
      if (!c.bar.empty()) {
        canvas_->rounded(c.bar, 6, kAdTrack);
        canvas_->rounded({c.bar.x, c.bar.y, c.bar.w * c.played, c.bar.h}, 6, kAdProgress);
      }
      const bool hover = c.close.contains(mouse_x_, mouse_y_);
      canvas_->rounded(c.close, 10, hover ? kButtonHover : kButton);
      text_->draw(c.close_text + "  X", kNormal, c.close, kText, true);
    }
  }

  void closed_line(const std::vector<std::pair<float, float>>& points, Colour c) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      auto [x0, y0] = points[i];
      auto [x1, y1] = points[(i + 1) % points.size()];
      canvas_->line(x0, y0, x1, y1, 1, c);
    }
  }

  void draw_map(const PlayerView& player) {
    constexpr float kPixelsPerMetre = 2.2f;
    canvas_->rounded({kMap.x - 3, kMap.y - 3, kMap.w + 6, kMap.h + 6}, 8, Colour{0, 0, 0, 150});
    canvas_->clip(kMap);
    canvas_->fill(kMap, kBackground);
    // The vehicle a little below the middle, so more of the way ahead shows.
    TopDown view =
        TopDown::following(player, kPixelsPerMetre, kMap.x + kMap.w / 2, kMap.y + kMap.h * 0.62f);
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
      if (flat_ground(b)) canvas_->polygon(project(b), kGround);
    }
    draw_grid(view);
    for (const WorldBox& b : boxes) {
      if (flat_ground(b) || b.kind == WorldBox::Kind::kTrigger) continue;
      Colour c = kBody;
      if (b.kind == WorldBox::Kind::kPlayer) c = kPlayer;
      if (b.kind == WorldBox::Kind::kScenery) {
        // Higher scenery is lighter, as if lit from above.
        float k = std::clamp(0.55f + b.top / 12.0f, 0.55f, 1.0f);
        c = render::shade(Colour{170, 160, 150, 255}, k);
      }
      auto pts = project(b);
      canvas_->polygon(pts, c);
      closed_line(pts, render::shade(c, 0.6f));
    }
    for (const WheelMark& w : collect_wheels(world_)) {
      host::Vec3 side{w.forward.z, 0, -w.forward.x};
      host::Vec3 f = w.forward * w.radius, s = side * 0.18f;
      canvas_->polygon({view.to_screen(w.position - s + f), view.to_screen(w.position + s + f),
                        view.to_screen(w.position + s - f), view.to_screen(w.position - s - f)},
                       kWheel);
    }
    for (const WorldBox& b : boxes) {
      if (b.kind != WorldBox::Kind::kTrigger) continue;
      auto pts = project(b);
      canvas_->polygon(pts, Colour{kTrigger.r, kTrigger.g, kTrigger.b, 50});
      closed_line(pts, kTrigger);
    }
    draw_trigger_pointers(player, view, kPixelsPerMetre);
    canvas_->unclip();
  }

  void draw_grid(const TopDown& view) {
    constexpr float kSpacing = 10, kReach = 120;
    host::Vec3 c = view.centre;
    float x0 = std::floor((c.x - kReach) / kSpacing) * kSpacing;
    float z0 = std::floor((c.z - kReach) / kSpacing) * kSpacing;
    for (float x = x0; x <= c.x + kReach; x += kSpacing) {
      auto [ax, ay] = view.to_screen({x, 0, c.z - kReach});
      auto [bx, by] = view.to_screen({x, 0, c.z + kReach});
      canvas_->line(ax, ay, bx, by, 1, kGrid);
    }
    for (float z = z0; z <= c.z + kReach; z += kSpacing) {
      auto [ax, ay] = view.to_screen({c.x - kReach, 0, z});
      auto [bx, by] = view.to_screen({c.x + kReach, 0, z});
      canvas_->line(ax, ay, bx, by, 1, kGrid);
    }
  }

  // Triggers beyond the edge of the map: a pointer at its edge with the distance.
  void draw_trigger_pointers(const PlayerView& player, const TopDown& view, float ppm) {
    const float left = kMap.x + 10, right = kMap.x + kMap.w - 10, top = kMap.y + 10,
                bottom = kMap.y + kMap.h - 10;
    for (const TriggerNear& t : player.triggers) {
      float sx = view.anchor_x + t.right * ppm;
      float sy = view.anchor_y - t.ahead * ppm;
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
      canvas_->polygon(
          {{px + ux * 9, py + uy * 9}, {px - uy * 5, py + ux * 5}, {px + uy * 5, py - ux * 5}},
          kTrigger);
    }
  }

  void draw_screen() {
    for (const Card& card : layout_.cards) {
      canvas_->fill(card.rect, kCard);
      canvas_->outline(card.rect, kCardEdge);
      if (card.panel >= 0) {
        const PanelView& p = view_.panels[static_cast<std::size_t>(card.panel)];
        draw_shine(card.rect, p.shine);  // an image shown as a card carries its shine
        text_->draw(p.name, kSmall, card.header, kHeader, false);
      }
    }
    for (std::size_t i = 0; i < view_.panels.size(); ++i) {
      const PanelView& p = view_.panels[i];
      const Rect& r = layout_.panels[i];
      if (r.empty() || p.place.placed) continue;
      if (p.has_image && p.fill < 1) draw_bar(r, p.fill, {});
      if (p.place.placed) draw_shine(r, p.shine);
    }
    for (std::size_t i = 0; i < view_.labels.size(); ++i) {
      const LabelView& l = view_.labels[i];
      const Rect& r = layout_.labels[i];
      if (r.empty() || l.text.empty() || l.place.placed) continue;
      if (l.is_slider) {
        draw_bar(r, l.value, l.text);
      } else {
        text_->draw(l.text, kNormal, r, kText, l.place.placed);
      }
    }
    const ButtonView* hover = button_at(mouse_x_, mouse_y_);
    for (std::size_t i = 0; i < view_.buttons.size(); ++i) {
      const ButtonView& b = view_.buttons[i];
      const Rect& r = layout_.buttons[i];
      if (r.empty() || b.place.placed) continue;
      Colour c = !b.pressable() ? kButtonOff : (&b == hover ? kButtonHover : kButton);
      canvas_->fill(r, c);
      canvas_->outline(r, render::shade(c, 1.4f));
      Rect inner{r.x + 8, r.y, r.w - 16, r.h};
      draw_shine(r, b.shine);
      text_->draw(button_text(b), kNormal, inner, b.pressable() ? kText : kTextDim, true);
    }
    // The number each key 1 to 9 presses, on a dark spot over the button's top left corner,
    // half outside it, so it reads on any colour and covers none of the caption.
    for (const ButtonNumber& n : button_numbers(view_, layout_, kCanvasScale)) {
      const float x = std::max(0.0f, n.rect.x - 7), y = std::max(0.0f, n.rect.y - 7);
      canvas_->rounded({x, y, 16, 17}, 5, Colour{0, 0, 0, 170});
      text_->draw_line(std::to_string(n.number), kSmall, x + 4, y + 1, kText);
    }
  }

  // A frame around the button the gamepad's d-pad is on.
  void draw_pad_focus() {
    const ButtonView* b = pad_focus_.focused(view_);
    if (!b) return;
    Rect r = button_rect(view_, layout_, *b, kCanvasScale);
    if (!r.empty()) canvas_->outline({r.x - 4, r.y - 4, r.w + 8, r.h + 8}, kTrigger, 3);
  }

  // A light band across the image, as its material's shine properties place it.
  void draw_shine(const Rect& r, const ShineView& shine) {
    if (shine.width <= 0 || r.empty()) return;
    float half = std::min(shine.width, 1.0f) * r.w / 2;
    float centre = r.x + shine.at * r.w;  // beyond 0..1 the band comes in from the edge
    float left = std::max(r.x, centre - half), right = std::min(r.x + r.w, centre + half);
    if (right > left) canvas_->fill({left, r.y, right - left, r.h}, kShine);
  }

  void draw_bar(const Rect& r, float value, const std::string& text) {
    canvas_->fill(r, Colour{0, 0, 0, 140});
    canvas_->fill({r.x, r.y, r.w * std::clamp(value, 0.0f, 1.0f), r.h}, kFill);
    canvas_->outline(r, kCardEdge);
    if (!text.empty()) text_->draw(text, kSmall, r, kText, true);
  }

  void draw_bottom_bar(const PlayerView& player) {
    Rect bar{0, kHeight - kBottomBar, static_cast<float>(kWidth), kBottomBar};
    if (world_.time().real_time < kHintSeconds) {
      canvas_->fill(bar, Colour{0, 0, 0, 170});
      float y = bar.y + 6;
      std::string hint =
          driving_ ? "Arrows/WASD drive   Space handbrake   Click or 1-9 buttons   Esc quits"
                   : "Click or 1-9 buttons   Wheel or Left/Right scrolls   Esc quits";
      float hw = static_cast<float>(text_->line_width(hint, kSmall));
      text_->draw_line(hint, kSmall, (kWidth - hw) / 2, y, kTextDim);
    }
    // What the player must know above everything else (progress not being saved).
    if (!world_.notice().empty()) {
      Rect top{0, 0, static_cast<float>(kWidth), 34};
      canvas_->fill(top, Colour{150, 40, 40, 220});
      text_->draw(world_.notice(), kSmall, top, kText, true);
    }
    if (!player.present || ads_.takes_pointer()) return;
    // The vehicle's speed at the bottom, under the vehicle, narrow enough to stay between the
    // steering buttons; while the player has no control a small note says so just above it.
    std::string line =
        std::to_string(static_cast<int>(std::lround(std::abs(player.speed_kmh)))) + " km/h";
    float w = static_cast<float>(text_->line_width(line, kLarge));
    Rect box{(kWidth - w) / 2 - 12, bar.y - 40, w + 24, 34};
    canvas_->fill(box, kCard);
    text_->draw(line, kLarge, box, player.controls ? kText : kTextDim, true);
    if (!player.controls) {
      const std::string note = "(no control now)";
      float nw = static_cast<float>(text_->line_width(note, kSmall));
      Rect under{(kWidth - nw) / 2 - 8, box.y - 26, nw + 16, 22};
      canvas_->fill(under, kCard);
      text_->draw(note, kSmall, under, kTextDim, true);
    }
  }

  int save_screenshot() {
    target_->bind();
    vx_ = vy_ = 0;
    vw_ = kWidth;
    vh_ = kHeight;
    render();
    glFinish();
    std::string why;
    std::string rgb = render::read_rgb(kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!render::write_png(options_.screenshot, kWidth, kHeight, rgb, why)) {
      SDL_Log("velmora: %s", why.c_str());
      return 1;
    }
    return 0;
  }

  host::World& world_;
  WindowOptions options_;
  bool sdl_ = false, ttf_ = false, quit_ = false;
  std::array<TTF_Font*, 4> fonts_{};
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  std::unique_ptr<render::Canvas> canvas_;
  std::unique_ptr<render::TextCache> text_;
  std::unique_ptr<ScreenPainter> painter_;
#if VELMORA_HAS_SOUND
  std::unique_ptr<SoundPlayer> sound_;
#endif
  std::weak_ptr<host::HoldControl> held_;  // the touch control the pointer holds down
  std::unique_ptr<render::WorldRenderer> world_renderer_;
  std::unique_ptr<render::Target> target_;            // screenshots are drawn here
  int vx_ = 0, vy_ = 0, vw_ = kWidth, vh_ = kHeight;  // the picture's viewport, pixels
  float pixel_ratio_ = 1;                             // drawable pixels per window unit
  ScreenView view_;
  ScreenLayout layout_;
  AdOverlay ads_;  // the network's ads as last drawn
  float mouse_x_ = -1, mouse_y_ = -1;
  bool driving_ = false;            // a player's vehicle was in the last frame drawn
  std::unique_ptr<Gamepads> pads_;  // none when SDL's controller support did not start
  PadState pad_before_;             // the pads as the last frame read them
  PadFocus pad_focus_;
};

}  // namespace

bool save_picture(host::World& world, const WindowOptions& options, std::string& why) {
  // One hidden window serves every picture of a run: opening the display again and again for
  // each one is slow, and X servers refuse a program that keeps doing it.
  static std::unique_ptr<Window> window;
  static const host::World* drawn = nullptr;
  static std::string font;
  if (!window || drawn != &world || font != options.font) {
    window.reset();
    auto w = std::make_unique<Window>(world, options);
    if (!w->open(why)) return false;
    window = std::move(w);
    drawn = &world;
    font = options.font;
  }
  if (window->shoot(options.screenshot) != 0) {
    why = "the picture " + options.screenshot + " cannot be written";
    return false;
  }
  return true;
}

std::optional<int> run_window(host::World& world, const WindowOptions& options, std::string& why) {
  Window window(world, options);
  if (!window.open(why)) return std::nullopt;
  return window.run();
}

}  // namespace app::front_end
