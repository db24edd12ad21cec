// Cost of a frame of the 3D view, drawn off-screen at 1280x720 with whatever OpenGL the display
// offers (llvmpipe, Mesa's software renderer, under Xvfb):
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/velmora_render_bench
//   BM_RenderLevel/N: level N after its opening, through the camera it shows then: reading the
//     world (collect_solids, choose_camera) and drawing until the picture is complete. The aim
//     is 60 frames a second (16.7 ms) for the largest level; "solids" says how much each draws.
//   BM_RenderLargestLevel: the level with the most solids, found at start.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/front_end/render/offscreen.h"
#include "app/front_end/world_model.h"
#include "app/modules.h"
#include "common/progress_keys.h"
#include "platform/content/content_loader.h"
#include "platform/host/world.h"

namespace {

std::unique_ptr<host::World> level_world(int level) {
  auto world = std::make_unique<host::World>(std::make_unique<host::MemoryStore>());
  content::load_content(*world, VELMORA_BENCH_CONTENT_DIR);
  world->store().set_int(keys::kSelectedLevelIndex, level - 1);
  world->load_scene(scenes::kGamePlay);
  // Past the longest opening (32 s): the mission content is shown, the follow camera on.
  while (world->time().time < 34) world->step(0.02);
  return world;
}

app::front_end::render::Offscreen& offscreen() {
  static app::front_end::render::Offscreen o;
  static bool open = [] {
    std::string why;
    if (!o.open(1280, 720, why)) std::cerr << "render bench: " << why << "\n";
    return why.empty();
  }();
  if (!open) std::exit(1);
  return o;
}

void render_frames(benchmark::State& state, int level) {
  auto& off = offscreen();
  auto world = level_world(level);
  std::size_t solids = 0;
  for (auto _ : state) {
    auto s = app::front_end::collect_solids(*world);
    solids = s.size();
    off.draw(s, app::front_end::choose_camera(*world), world->time().time);
  }
  state.counters["solids"] = static_cast<double>(solids);
  state.counters["level"] = level;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderLevel(benchmark::State& state) {
  render_frames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RenderLevel)->DenseRange(1, 20, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderLargestLevel(benchmark::State& state) {
  static int largest = [] {
    int best = 1;
    std::size_t most = 0;
    for (int n = 1; n <= 20; ++n) {
      std::size_t count = app::front_end::collect_solids(*level_world(n)).size();
      if (count > most) {
        most = count;
        best = n;
      }
    }
    return best;
  }();
  render_frames(state, largest);
}
BENCHMARK(BM_RenderLargestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  app::register_all_components(host::ClassRegistry::global());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
