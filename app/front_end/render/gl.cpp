/*
 * Wraps the OpenGL, SDL and libpng calls that the renderers share. Shaders, framebuffers and pixel
 * reads need a current context, which open_gl_window makes, so it comes first. A screenshot binds
 * a Target, draws, then hands the bytes of read_rgb to write_png; the two agree on tightly packed
 * RGB rows, top row first. Steps that can report a failure return false, 0 or null and put the
 * reason in `why`.
 */
#include "app/front_end/render/gl.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace app::front_end::render {

namespace {

// The log is copied into `why` before the shader is deleted, since it goes with it; text beyond
// the 4096 bytes is cut off.
GLuint compile(GLenum type, const char* source, std::string& why) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(4096);
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    why = std::string("a shader does not compile: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// The caller owns the program returned. Each failure path deletes what was made before it, so a
// failed build leaves no GL objects behind.
GLuint build_program(const char* vertex, const char* fragment, std::string& why) {
  GLuint v = compile(GL_VERTEX_SHADER, vertex, why);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fragment, why);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Shaders attached to a program are only marked for deletion here; they go when the program
  // goes.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(4096);
    glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
    why = std::string("a shader program does not link: ") + log.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Needs the context that made these objects to be current still. A name of 0 was never made.
Target::~Target() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Leaves framebuffer 0 bound whether it succeeds or not, so call bind before drawing. After a
// failure the names stay set and the destructor frees them.
bool Target::create(int width, int height, std::string& why) {
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) why = "an off-screen picture cannot be made";
  return ok;
}

void Target::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The viewport is not part of a framebuffer's state, so it is set along with it; code that goes
  // back to the window has to set its own.
  glViewport(0, 0, width_, height_);
}

std::string read_rgb(int width, int height) {
  const auto row = static_cast<std::size_t>(width) * 3;
  std::string up(row * static_cast<std::size_t>(height), '\0');
  // Rows are packed without padding. With GL's default alignment of 4, a picture 5 pixels wide
  // would take 16 bytes a row instead of 15 and overrun `up`.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, up.data());
  // GL's rows run bottom up.
  std::string out(up.size(), '\0');
  // With a height of 720, output row 0 is copied from GL's row 719 and output row 719 from GL's
  // row 0.
  for (int y = 0; y < height; ++y) {
    out.replace(static_cast<std::size_t>(y) * row, row, up,
                static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  return out;
}

bool write_png(const std::string& path, int width, int height, const std::string& rgb,
               std::string& why) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    why = "the picture " + path + " cannot be written";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    why = "no memory for the picture";
    return false;
  }
  // `rows` and `file` are built before setjmp, so a longjmp from libpng skips no constructor or
  // destructor, and both are released on return.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // libpng takes rows as non-const pointers but only reads them when writing.
    rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(
        const_cast<char*>(rgb.data()) + static_cast<std::size_t>(y) * width * 3);
  }
  if (setjmp(png_jmpbuf(png))) {  // NOLINT: libpng reports errors by longjmp
    png_destroy_write_struct(&png, &info);
    why = "the picture " + path + " cannot be written";
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace app::front_end::render

namespace app::front_end::render {

SDL_Window* open_gl_window(const char* title, int width, int height, Uint32 flags,
                           SDL_GLContext& context, std::string& why) {
  // SDL reads these attributes when the window and context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags | SDL_WINDOW_OPENGL);
  if (!w) {
    why = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  context = SDL_GL_CreateContext(w);
  if (!context) {
    why = std::string("no OpenGL 3.3 in the window: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w, context);
  // epoxy gives the version as ten times the major plus the minor, so 3.3 is 33. It asks the
  // current context, hence the call above.
  if (epoxy_gl_version() < 33) {
    why = "the display's OpenGL is older than 3.3";
    SDL_GL_DeleteContext(context);
    context = nullptr;
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return w;
}

}  // namespace app::front_end::render
