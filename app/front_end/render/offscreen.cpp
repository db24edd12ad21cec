/*
 * Draws frames into a fixed-size Target through a hidden window's context: open comes first, then
 * draw, and pixels reads the frame back.
 */
#include "app/front_end/render/offscreen.h"

namespace app::front_end::render {

// GL objects go before their context, the context before its window and SDL's video last; the
// checks cover an open that stopped halfway.
Offscreen::~Offscreen() {
  renderer_.reset();
  target_.reset();
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Offscreen::open(int width, int height, std::string& why) {
  width_ = width;
  height_ = height;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no display: ") + SDL_GetError();
    return false;
  }
  sdl_ = true;
  // The window's own size does not matter, since drawing goes to the target.
  window_ = open_gl_window("Velmora (off-screen)", 64, 64, SDL_WINDOW_HIDDEN, gl_, why);
  if (!window_) return false;
  target_ = std::make_unique<Target>();
  renderer_ = std::make_unique<WorldRenderer>();
  return target_->create(width, height, why) && renderer_->init(why);
}

void Offscreen::draw(const std::vector<Solid>& solids, const CameraView& camera, double time) {
  target_->bind();
  renderer_->draw(solids, camera, width_, height_, time);
  glFinish();
}

std::string Offscreen::pixels() const {
  target_->bind();
  return read_rgb(width_, height_);
}

}  // namespace app::front_end::render
