// Pictures of the world without a window on screen: a hidden window's OpenGL context draws into
// an off-screen picture of a fixed size. For tests and benchmarks; needs a display (Xvfb will do).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/front_end/render/gl.h"
#include "app/front_end/render/world_renderer.h"

namespace app::front_end::render {

class Offscreen {
 public:
  Offscreen() = default;
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool open(int width, int height, std::string& why);
  // Draws one frame and waits until it is complete.
  void draw(const std::vector<Solid>& solids, const CameraView& camera, double time);
  // The last frame's pixels, 8-bit RGB, top row first.
  std::string pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  bool sdl_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  std::unique_ptr<Target> target_;
  std::unique_ptr<WorldRenderer> renderer_;
};

}  // namespace app::front_end::render
