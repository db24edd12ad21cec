/*
 * Draws a list of coloured, patterned solids as one lit and hazed frame. init builds the shader
 * program, a noise texture and one unit-sized mesh for each shape kind, and must succeed before
 * draw. Each frame, draw sets the state and uniforms common to all solids, then draw_solid
 * stretches the mesh of each solid's kind into place. The order is opaque solids from near to far,
 * the land around them, then see-through shadows and markers, which rely on the depth the earlier
 * passes left behind.
 */
#include "app/front_end/render/world_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <utility>

namespace app::front_end::render {

namespace {

// `position` runs from -0.5 to 0.5 in the unit mesh. v_local multiplies it by the size but leaves
// out rotation and place, so a pattern sticks to its shape when the shape moves, and is not
// stretched when it is scaled.
constexpr const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
uniform mat4 model;
uniform mat3 normal_matrix;
uniform vec3 size;
out vec3 v_normal;
out vec3 v_local;
out vec3 v_world;
void main() {
  v_normal = normal_matrix * normal;
  v_local = position * size;
  v_world = (model * vec4(position, 1.0)).xyz;
  gl_Position = mvp * vec4(position, 1.0);
}
)";

// Patterns are drawn in the shape's own metres, so a long road has as many stripes as metres.
constexpr const char* kWorldFragment = R"(#version 330 core
in vec3 v_normal;
in vec3 v_local;
in vec3 v_world;
uniform vec3 colour;
uniform int pattern;
uniform int glow;
uniform float alpha;
uniform vec3 eye;
uniform vec2 haze;  // where the haze starts and where it is complete, metres
uniform vec3 sky;
uniform vec3 sun;   // towards the sun, unit
out vec4 out_colour;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// Smooth noise with features a unit apart, read from a tiling texture of 16 by 16 units: a
// software renderer samples a texture far faster than it computes the noise.
uniform sampler2D noise_map;
// Its red channel has features a unit apart, its green channel features an eighth of a unit
// apart, so one look-up gives two scales.
vec2 noise2(vec2 p) { return texture(noise_map, p / 16.0).rg; }
float noise(vec2 p) { return noise2(p).r; }

// The share of [t - w/2, t + w/2] where fract is below `duty`: a band of width `duty` in each unit
// averaged over what one pixel covers (w), so thin lines and stripes neither flicker nor break
// into moire when far or seen along a wall.
float band_integral(float t, float duty) { return floor(t) * duty + min(fract(t), duty); }
float band(float t, float duty, float w) {
  w = max(w, 1e-4);
  return (band_integral(t + w * 0.5, duty) - band_integral(t - w * 0.5, duty)) / w;
}

vec3 patterned(vec3 c) {
  vec3 p = v_local;
  vec2 ground = abs(v_normal.y) > 0.5 ? p.xz : (abs(v_normal.x) > 0.5 ? p.zy : p.xy);
  vec2 w = fwidth(ground);
  if (pattern == 1) {  // checker, 1 m squares
    // +1 on even metres, -1 on odd ones, filtered; a square is light where the two differ.
    vec2 s = vec2(band(ground.x * 0.5, 0.5, w.x * 0.5), band(ground.y * 0.5, 0.5, w.y * 0.5)) * 2.0 - 1.0;
    return c * (0.78 + 0.22 * (0.5 - 0.5 * s.x * s.y));
  } else if (pattern == 2) {  // stripes across x, half a metre each
    return c * mix(0.72, 1.0, band(ground.x, 0.5, w.x));
  } else if (pattern == 3) {  // grid lines every metre
    vec2 l = vec2(band(ground.x + 0.04, 0.08, w.x), band(ground.y + 0.04, 0.08, w.y));
    return c * mix(1.0, 0.6, 1.0 - (1.0 - l.x) * (1.0 - l.y));
  } else if (pattern == 4) {  // asphalt
    vec2 n = noise2(ground * 0.4);
    return c * (0.84 + 0.1 * n.r + 0.16 * n.g);
  } else if (pattern == 5) {  // grass
    vec2 n = noise2(ground * 0.7);
    return c * (0.8 + 0.3 * n.r + 0.12 * n.g);
  } else if (pattern == 6) {  // water
    float w = sin(ground.x * 1.3 + sin(ground.y * 0.7) * 2.0) * 0.5 + 0.5;
    return mix(c * 0.85, c * 1.2, w * noise(ground * 0.5));
  } else if (pattern == 7) {  // brick, 0.5 by 0.25 m
    vec2 b = ground / vec2(0.5, 0.25);
    b.x += mod(floor(b.y), 2.0) * 0.5;
    vec2 wb = w / vec2(0.5, 0.25);
    float joint = 1.0 - (1.0 - band(b.x, 0.06, wb.x)) * (1.0 - band(b.y, 0.1, wb.y));
    return mix(c * (0.9 + 0.2 * hash(floor(b))), vec3(0.75, 0.73, 0.7), joint);
  } else if (pattern == 8) {  // wood grain
    return c * (0.8 + 0.2 * sin(ground.y * 18.0 + noise(ground * 2.0) * 6.0));
  }
  return c;
}

// Fine patterns far away shimmer: where a pixel covers more than about a metre of the shape they
// fade to their average shade.
vec3 shaded_pattern() {
  vec3 p = patterned(colour);
  if (pattern == 0) return p;
  vec3 q = v_local;
  float across = max(length(fwidth(q.xz)), length(fwidth(q.xy)));
  float fade = clamp(across * 1.5 - 0.4, 0.0, 1.0);
  float mean = pattern == 1 ? 0.89 : pattern == 2 ? 0.86 : pattern == 3 ? 0.95 : pattern == 7 ? 0.9 : 1.0;
  return mix(p, colour * mean, fade);
}

void main() {
  vec3 c = shaded_pattern();
  vec3 lit = c;
  if (glow == 0) {
    vec3 n = normalize(v_normal);
    float d = max(dot(n, sun), 0.0);
    float up = 0.5 + 0.5 * n.y;  // the sky lights what faces up a little more
    lit = c * (0.42 + 0.16 * up + 0.55 * d);
  }
  float f = smoothstep(haze.x, haze.y, distance(eye, v_world));
  out_colour = vec4(mix(lit, sky, f), alpha);
}
)";

using V = std::vector<float>;

// The corners go round the edge in order, and a-c is the diagonal the two triangles share. Each
// vertex is six floats, position then normal, the layout build_mesh describes to GL. The normal is
// taken as given, not worked out from the corners.
void quad(V& v, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  for (glm::vec3 p : {a, b, c, a, c, d}) v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}
void triangle(V& v, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) {
  for (glm::vec3 p : {a, b, c}) v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// A cube of side 1 about the origin, so a solid's scale is its size in metres. Corners are
// repeated for each face because each face needs its own normal: 6 faces of 6 vertices make 36.
V box_mesh() {
  V v;
  const float h = 0.5f;
  quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  quad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  quad(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  quad(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  quad(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return v;
}

// Diameter 1 and height 1 about the y axis. Each of the 20 sides spans 18 degrees and adds 12
// vertices, six for the wall and three for each cap, 240 in all.
V cylinder_mesh() {
  V v;
  constexpr int kSides = 20;
  const float h = 0.5f;
  for (int i = 0; i < kSides; ++i) {
    float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSides;
    glm::vec3 p0{std::cos(a0) * h, 0, std::sin(a0) * h}, p1{std::cos(a1) * h, 0, std::sin(a1) * h};
    glm::vec3 n0 = glm::normalize(glm::vec3{p0.x, 0, p0.z}),
              n1 = glm::normalize(glm::vec3{p1.x, 0, p1.z});
    glm::vec3 lo0 = p0 + glm::vec3{0, -h, 0}, lo1 = p1 + glm::vec3{0, -h, 0};
    glm::vec3 hi0 = p0 + glm::vec3{0, h, 0}, hi1 = p1 + glm::vec3{0, h, 0};
    // Smooth sides: each vertex keeps its own normal.
    for (auto [p, n] :
         {std::pair{lo0, n0}, {lo1, n1}, {hi1, n1}, {lo0, n0}, {hi1, n1}, {hi0, n0}}) {
      v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // The caps repeat the rim points with a straight up or down normal, which keeps the edge
    // between wall and cap sharp.
    triangle(v, {0, h, 0}, hi1, hi0, {0, 1, 0});
    triangle(v, {0, -h, 0}, lo0, lo1, {0, -1, 0});
  }
  return v;
}

// A wedge that fills the unit cube's footprint. The sloping face rises along (0, 1, 1), and its
// normal (0, 1, -1) is at right angles to that: 1 - 1 = 0.
V ramp_mesh() {
  V v;
  const float h = 0.5f;
  // Low edge at -z, full height at +z.
  glm::vec3 slope = glm::normalize(glm::vec3{0, 1, -1});
  quad(v, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
  quad(v, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  triangle(v, {h, -h, -h}, {h, -h, h}, {h, h, h}, {1, 0, 0});
  triangle(v, {-h, -h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0});
  return v;
}

// A flat unit square at y = 0, facing up.
V plane_mesh() {
  V v;
  const float h = 0.5f;
  quad(v, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {0, 1, 0});
  return v;
}

// Ten rings from pole to pole by 18 segments, 1080 vertices in all.
V sphere_mesh() {
  V v;
  constexpr int kRings = 10, kSegments = 18;
  // Gives a point on a sphere of radius 1, which is also the unit normal there; the vertex
  // position is half of it, for a diameter of 1. Ring 0 is the top pole, where the points of all
  // segments meet and one triangle of each quad has no area.
  auto point = [](int ring, int seg) {
    float t = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
    float p = 2 * std::numbers::pi_v<float> * static_cast<float>(seg) / kSegments;
    return glm::vec3{std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
  };
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
      for (glm::vec3 n : {a, b, c, a, c, d}) {
        glm::vec3 p = n * 0.5f;
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
      }
    }
  }
  return v;
}

// Value noise that wraps every 256 texels: in red on a 16 x 16 lattice (16 texels a cell), in
// green on a 128 x 128 one (2 texels a cell), each cell smoothly filled in.
GLuint noise_texture() {
  constexpr int kTexels = 256;
  std::uint32_t seed = 0x9e3779b9u;
  // `seed` is captured by reference, so the second call carries on the sequence where the first
  // stopped. Calling for the channels in another order would change the picture.
  auto channel = [&seed](int cells) {
    std::vector<float> lattice(static_cast<std::size_t>(cells) * cells);
    for (float& v : lattice) {
      seed = seed * 1664525u + 1013904223u;  // a fixed sequence: every run draws the same
      // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1, and 24
      // bits fit a float exactly.
      v = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
    // The remainder makes the lattice wrap: with 16 cells, column 16 reads column 0, so the right
    // and bottom edges run on into the left and top ones without a seam.
    auto at = [&](int x, int y) {
      return lattice[static_cast<std::size_t>(y % cells) * static_cast<std::size_t>(cells) +
                     static_cast<std::size_t>(x % cells)];
    };
    const int per = kTexels / cells;
    std::vector<float> out(static_cast<std::size_t>(kTexels) * kTexels);
    for (int y = 0; y < kTexels; ++y) {
      for (int x = 0; x < kTexels; ++x) {
        int cx = x / per, cy = y / per;
        float fx = static_cast<float>(x % per) / static_cast<float>(per);
        float fy = static_cast<float>(y % per) / static_cast<float>(per);
        // Eases the blend so that its slope is zero at the cell borders and no creases show. In
        // the coarse channel x = 20 lies in cell 1 with fx = 4 / 16 = 0.25, and ux = 0.0625 * 2.5
        // = 0.156.
        float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
        float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * ux;
        float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * ux;
        out[static_cast<std::size_t>(y) * kTexels + x] = top + (bottom - top) * uy;
      }
    }
    return out;
  };
  std::vector<float> coarse = channel(16), fine = channel(128);
  std::vector<std::uint8_t> texels(coarse.size() * 2);
  for (std::size_t i = 0; i < coarse.size(); ++i) {
    texels[2 * i] = static_cast<std::uint8_t>(std::lround(coarse[i] * 255));
    texels[2 * i + 1] = static_cast<std::uint8_t>(std::lround(fine[i] * 255));
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kTexels, kTexels, 0, GL_RG, GL_UNSIGNED_BYTE,
               texels.data());
  // There are no mipmaps, and GL's default minifying filter needs them; without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The shader looks up at metres / 16, far outside 0 to 1 on large shapes, so the texture has to
  // repeat.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

// glm's constructor takes w first.
glm::quat to_glm(host::Quat q) {
  return {q.w, q.x, q.y, q.z};
}
glm::vec3 to_glm(host::Vec3 v) {
  return {v.x, v.y, v.z};
}

// Both the clear colour and the colour the haze fades to, so that distant shapes melt into the
// background.
constexpr glm::vec3 kSky{0.62f, 0.76f, 0.9f};
constexpr glm::vec3 kFarGround{0.36f, 0.45f, 0.3f};

}  // namespace

// Needs the context that made these objects to be current, so the renderer must be destroyed
// before its context. Zero names are skipped, which covers a renderer whose init never ran or
// failed.
WorldRenderer::~WorldRenderer() {
  for (Mesh& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
  if (noise_) glDeleteTextures(1, &noise_);
  if (program_) glDeleteProgram(program_);
}

// Stores the vertices in a buffer and records their layout in a vertex array, so drawing later
// only has to bind the array. A vertex takes 24 bytes, with the normal 12 bytes in; attributes 0
// and 1 match the locations in the vertex shader. The box's 216 floats give a count of 36.
void WorldRenderer::build_mesh(Mesh& m, const std::vector<float>& vertices) {
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));  // NOLINT
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(vertices.size() / 6);
}

// Needs a current context. If the program does not build, it returns before making the texture and
// meshes.
bool WorldRenderer::init(std::string& why) {
  program_ = build_program(kWorldVertex, kWorldFragment, why);
  if (!program_) return false;
  auto loc = [this](const char* n) { return glGetUniformLocation(program_, n); };
  u_mvp_ = loc("mvp");
  u_model_ = loc("model");
  u_normal_ = loc("normal_matrix");
  u_size_ = loc("size");
  u_colour_ = loc("colour");
  u_pattern_ = loc("pattern");
  u_glow_ = loc("glow");
  u_alpha_ = loc("alpha");
  u_eye_ = loc("eye");
  u_haze_ = loc("haze");
  u_sky_ = loc("sky");
  u_sun_ = loc("sun");
  u_noise_ = loc("noise_map");
  noise_ = noise_texture();
  // Meshes are stored under the number of their shape kind, and draw_solid looks them up the same
  // way, so a new kind needs its mesh built here too.
  build_mesh(meshes_[static_cast<std::size_t>(host::ShapeKind::kBox)], box_mesh());
  build_mesh(meshes_[static_cast<std::size_t>(host::ShapeKind::kCylinder)], cylinder_mesh());
  build_mesh(meshes_[static_cast<std::size_t>(host::ShapeKind::kRamp)], ramp_mesh());
  build_mesh(meshes_[static_cast<std::size_t>(host::ShapeKind::kPlane)], plane_mesh());
  build_mesh(meshes_[static_cast<std::size_t>(host::ShapeKind::kSphere)], sphere_mesh());
  return true;
}

// Relies on draw having bound the program and set the uniforms shared by the frame; only those
// that differ between solids are set here. `view_projection` points to 16 floats, column by
// column. The solid's role is not looked at, so the caller picks the pass and the alpha.
void WorldRenderer::draw_solid(const Solid& s, const float* view_projection, float alpha) {
  glm::vec3 size = to_glm(s.scale);
  // A flat shape still needs a little thickness for its normals to survive the scale.
  size = glm::max(size, glm::vec3(1e-3f));
  // Applied from right to left: scale the unit mesh, turn it, then move it. Another order would
  // shear turned shapes or shift their positions.
  glm::mat4 model = glm::translate(glm::mat4(1), to_glm(s.position)) *
                    glm::mat4_cast(to_glm(s.rotation)) * glm::scale(glm::mat4(1), size);
  glm::mat4 mvp = glm::make_mat4(view_projection) * model;
  // Uneven scales tilt normals the wrong way unless the inverse transpose is used. A ramp scaled
  // to (1, 1, 4) slopes along (0, 1, 4); its normal (0, 1, -1) becomes (0, 1, -0.25), still at
  // right angles: 1 - 1 = 0.
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u_normal_, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform3f(u_size_, size.x, size.y, size.z);
  glUniform3f(u_colour_, s.colour.x, s.colour.y, s.colour.z);
  glUniform1i(u_pattern_, static_cast<GLint>(s.pattern));
  glUniform1i(u_glow_, s.glow ? 1 : 0);
  glUniform1f(u_alpha_, alpha);
  const Mesh& m = meshes_[static_cast<std::size_t>(s.kind)];
  glBindVertexArray(m.vao);
  glDrawArrays(GL_TRIANGLES, 0, m.count);
}

// Draws into whatever framebuffer and viewport are bound; `width` and `height` only set the aspect
// ratio. On return blending is off and depth writes are on, but the depth test stays enabled.
void WorldRenderer::draw(const std::vector<Solid>& solids, const CameraView& camera, int width,
                         int height, double time) {
  glClearColor(kSky.r, kSky.g, kSky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // the world's axes turn the other way round than GL's
  glDisable(GL_BLEND);

  // The limits keep the projection valid for odd cameras. The near plane is 0.3 or a tenth of the
  // far one, whichever is less: a far clip of 500 gives 0.3, one of 1 gives 0.1, so near stays
  // below far. A height of 0 counts as 1 in the aspect ratio.
  const float far_clip = std::max(camera.far_clip, 1.0f);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  glm::mat4 projection =
      glm::perspective(glm::radians(std::clamp(camera.field_of_view, 1.0f, 170.0f)), aspect,
                       std::min(0.3f, far_clip / 10), far_clip);
  // The view's rows: the camera's right, up and backward axes in the world.
  glm::quat q = to_glm(camera.rotation);
  glm::vec3 r = q * glm::vec3(1, 0, 0), u = q * glm::vec3(0, 1, 0), f = q * glm::vec3(0, 0, 1);
  glm::vec3 eye = to_glm(camera.eye);
  glm::mat4 view(1);
  // glm indexes the column first, so view[i][0] runs along the top row. The camera looks along its
  // +z while GL looks along -z, hence the minus on `f`.
  for (int i = 0; i < 3; ++i) {
    view[i][0] = r[i];
    view[i][1] = u[i];
    view[i][2] = -f[i];
  }
  // Moves the eye to the origin, measured along the camera's axes. With no rotation and the eye at
  // z = 5, a point at z = 15 gets -15 + 5 = -10, ten units in front.
  view[3][0] = -glm::dot(r, eye);
  view[3][1] = -glm::dot(u, eye);
  view[3][2] = glm::dot(f, eye);
  glm::mat4 vp = projection * view;

  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, noise_);
  // The sampler takes the number of the texture unit, not the texture's name.
  glUniform1i(u_noise_, 0);
  glUniform3f(u_eye_, eye.x, eye.y, eye.z);
  // With a far clip of 1000 the haze starts at 550 and is complete at 980, so shapes have faded
  // into the sky before the far plane cuts them.
  glUniform2f(u_haze_, far_clip * 0.55f, far_clip * 0.98f);
  glUniform3f(u_sky_, kSky.r, kSky.g, kSky.b);
  glm::vec3 sun =
      glm::normalize(glm::vec3(0.4f, 1.0f, -0.55f));  // behind a camera looking along +z
  glUniform3f(u_sun_, sun.x, sun.y, sun.z);

  // Nearest first: the depth test then spares the shading of what is hidden behind. On a
  // software renderer the pixels are the cost, not the calls.
  std::vector<std::pair<float, const Solid*>> order;
  // Holds pointers into `solids`, which stays unchanged during the call. Squared distances sort
  // the same as real ones and save the root. They are measured to a solid's position and not its
  // nearest face, which is enough for an order that only saves work.
  order.reserve(solids.size());
  for (const Solid& s : solids) {
    if (s.role == Solid::Role::kMarker || s.role == Solid::Role::kShadow) continue;
    host::Vec3 d = s.position - camera.eye;
    order.emplace_back(host::Vec3::dot(d, d), &s);
  }
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, s] : order) draw_solid(*s, glm::value_ptr(vp), 1);
  // The land beyond the level, a little below everything on it, under the camera to the horizon;
  // drawn after the level so that the depth test spares the pixels the level covers.
  Solid land;
  // The plane's half side is 0.5, so a scale of twice the far clip reaches exactly the far clip
  // each way: 500 gives a square 1000 wide. It moves with the camera in x and z, so its edge is
  // never approached.
  land.kind = host::ShapeKind::kPlane;
  land.position = {camera.eye.x, -0.05f, camera.eye.z};
  land.scale = {far_clip * 2, 1, far_clip * 2};
  land.colour = {kFarGround.r, kFarGround.g, kFarGround.b};
  draw_solid(land, glm::value_ptr(vp), 1);

  // Shadows darken the ground under the vehicles; markers glow over it, pulsing. Both are seen
  // through.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through shapes are still tested against the level's depth but leave none of their own, so
  // overlapping ones do not cut each other out.
  glDepthMask(GL_FALSE);
  for (const Solid& s : solids) {
    if (s.role == Solid::Role::kShadow) draw_solid(s, glm::value_ptr(vp), kShadowAlpha);
  }
  // Swings between 0.35 and 0.75, repeating whenever `time` has grown by about 1.57.
  auto pulse = static_cast<float>(0.55 + 0.2 * std::sin(time * 4));
  // A separate pass after the shadows, so a marker blends over a shadow wherever they overlap in
  // the list's order or not.
  for (const Solid& s : solids) {
    if (s.role == Solid::Role::kMarker) draw_solid(s, glm::value_ptr(vp), pulse);
  }
  // The next frame clears before it sets the depth mask, and glClear leaves the depth buffer
  // untouched while depth writes are off, so they must be on again here.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace app::front_end::render
