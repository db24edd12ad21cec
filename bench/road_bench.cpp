// The whole road played by the autopilot, side by side with the same worlds' physics alone.
//
//   build/default/bench/velmora_road_bench [RUNS]
//
// The road: every level from the first scene, headless at 1/60 s a frame, as
// `velmora play --autopilot` plays it. Physics alone: for each level, a fresh world played to the
// start of its route (its bodies all there, the player's vehicle on the road), then only its
// physics simulation stepped, 0.02 s a step, for as much game time as the level took on the
// road. Both are given in game seconds per real second, best of RUNS (default 3); the ratio says
// what the game costs on top of its physics. Peak memory is the process's largest resident size.
// What we aim for: the road at least 500x real time, within 1.5x of its physics alone, peak
// under 64 MB.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/autopilot/autopilot.h"
#include "app/modules.h"
#include "platform/host/describe.h"
#include "platform/host/world.h"
#include "platform/physics/physics_world.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStep = host::Time::kFixedStep;

double seconds_since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

struct Road {
  bool won = false;
  double game = 0, real = 0;
  std::vector<double> level_game;  // game seconds of each level
};

Road play_road() {
  Road road;
  auto world = app::autopilot::new_player_world(VELMORA_BENCH_CONTENT_DIR, 1);
  app::autopilot::Driver driver(*world, VELMORA_BENCH_CONTENT_DIR, {});
  const auto start = Clock::now();
  while (!driver.done()) {
    driver.before_frame();
    if (!driver.done()) world->step(kFrame);
  }
  road.real = seconds_since(start);
  road.game = world->time().time;
  road.won = driver.results().size() == 20 &&
             std::all_of(driver.results().begin(), driver.results().end(),
                         [](const app::autopilot::LevelResult& r) { return r.won; });
  for (const auto& r : driver.results()) road.level_game.push_back(r.game_seconds);
  return road;
}

// Level `level`'s world at the start of its route, its physics stepped alone for `game` seconds;
// the real seconds that took.
double physics_alone(int level, double game) {
  auto world = app::autopilot::new_player_world(VELMORA_BENCH_CONTENT_DIR, level);
  app::autopilot::Options o;
  o.from = o.to = level;
  app::autopilot::Driver driver(*world, VELMORA_BENCH_CONTENT_DIR, o);
  while (!driver.on_route() && !driver.done()) {
    driver.before_frame();
    world->step(kFrame);
  }
  auto* physics = world->find_service<physics::PhysicsWorld>();
  if (!physics) return 0;
  const int steps = static_cast<int>(std::lround(game / kStep));
  const auto start = Clock::now();
  for (int i = 0; i < steps; ++i) physics->fixed_step(kStep);
  return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  app::register_all_components(host::ClassRegistry::global());

  double road_rate = 0, physics_rate = 0, road_game = 0;
  bool won = true;
  std::vector<double> level_game;
  for (int r = 0; r < runs; ++r) {
    Road road = play_road();
    won = won && road.won;
    road_game = road.game;
    level_game = road.level_game;
    road_rate = std::max(road_rate, road.game / road.real);
  }
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const double peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;

  double physics_game = 0;
  for (double g : level_game) physics_game += g;
  for (int r = 0; r < runs; ++r) {
    double real = 0;
    for (std::size_t i = 0; i < level_game.size(); ++i) {
      real += physics_alone(static_cast<int>(i) + 1, level_game[i]);
    }
    if (real > 0) physics_rate = std::max(physics_rate, physics_game / real);
  }

  std::printf("whole road (%s): %.1f s of game time, %.0f game s per real s (%.0fx real time)\n",
              won ? "every level won" : "NOT every level won", road_game, road_rate, road_rate);
  std::printf("physics alone:   %.1f s of game time, %.0f game s per real s\n", physics_game,
              physics_rate);
  std::printf("ratio:           the road takes %.2fx the time of its physics alone\n",
              physics_rate / road_rate);
  std::printf("peak memory:     %.1f MB (resident, the road's run)\n", peak_mb);
  return won ? 0 : 1;
}
