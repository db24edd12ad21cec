// The one room where OpenGL is called (3.3 core, through libepoxy). Everything under
// app/front_end/render/ includes this and nothing outside it calls GL.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace app::front_end::render {

// A linked program from vertex and fragment source; 0 with `why` set when it does not build.
GLuint build_program(const char* vertex, const char* fragment, std::string& why);

// An off-screen picture of a fixed size (colour and depth) that frames are drawn into for
// screenshots and benchmarks.
class Target {
 public:
  Target() = default;
  ~Target();
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  bool create(int width, int height, std::string& why);
  void bind() const;  // draws go here until another target (or 0, the window) is bound
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint framebuffer() const { return fbo_; }

 private:
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

// Reads the bound framebuffer's pixels, top row first, 8-bit RGB.
std::string read_rgb(int width, int height);
// Writes 8-bit RGB rows, top first, as a PNG file; false with `why` set when it cannot.
bool write_png(const std::string& path, int width, int height, const std::string& rgb,
               std::string& why);

}  // namespace app::front_end::render

#include <SDL.h>

namespace app::front_end::render {

// A window with an OpenGL 3.3 core context made current (`context` set), its functions loaded;
// null with `why` set when the display gives none.
SDL_Window* open_gl_window(const char* title, int width, int height, Uint32 flags,
                           SDL_GLContext& context, std::string& why);

}  // namespace app::front_end::render
