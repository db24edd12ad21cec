// The world in 3D as a camera sees it: every solid of the world model, flat shaded under one sun
// and an ambient light, with a distance haze up to the camera's far clip, over a ground that
// reaches the horizon and a sky. Reads the model; changes nothing in the world.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/front_end/render/gl.h"
#include "app/front_end/world_model.h"

namespace app::front_end::render {

class WorldRenderer {
 public:
  WorldRenderer() = default;
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool init(std::string& why);
  // Clears the current viewport (`width` by `height` pixels) and draws into it. `time` (scaled
  // seconds) makes the markers pulse.
  void draw(const std::vector<Solid>& solids, const CameraView& camera, int width, int height,
            double time);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  void build_mesh(Mesh& m, const std::vector<float>& vertices);  // x y z nx ny nz
  void draw_solid(const Solid& s, const float* view_projection, float alpha);

  GLuint program_ = 0;
  GLint u_mvp_ = -1, u_model_ = -1, u_normal_ = -1, u_size_ = -1, u_colour_ = -1, u_pattern_ = -1,
        u_glow_ = -1, u_alpha_ = -1, u_eye_ = -1, u_haze_ = -1, u_sky_ = -1, u_sun_ = -1,
        u_noise_ = -1;
  GLuint noise_ = 0;              // the patterns' noise
  std::array<Mesh, 5> meshes_{};  // by ShapeKind
};

}  // namespace app::front_end::render
