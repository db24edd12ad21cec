// Cost of the host's frame loop and of its delayed calls.
//   BM_Frame/N: one frame of N objects that each have a frame step (the aim: 1,000 well under
//     50 us).
//   BM_ScheduleAndCancel/N: N delayed calls scheduled at scattered delays, then each cancelled by
//     name; the fitted complexity should come out no worse than N log N.
//   BM_DueCallsRun/N: a frame in which N delayed calls fall due and run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace {

class Spinner : public host::Component {
 public:
  HOST_COMPONENT(Spinner)
  static void describe(host::Describer<Spinner>&) {}
  float angle = 0;
  void on_frame() override { angle += static_cast<float>(world().time().delta) * 90.0f; }
};

class Ticker : public host::Component {
 public:
  HOST_COMPONENT(Ticker)
  static void describe(host::Describer<Ticker>& d) { d.op("Tick", &Ticker::Tick); }
  int ticks = 0;
  void Tick() { ++ticks; }
};

constexpr double kFrame = 1.0 / 60.0;

void BM_Frame(benchmark::State& state) {
  host::World world;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.create_object("Spinner").add_component<Spinner>();
  world.step(kFrame);  // the starts
  for (auto _ : state) world.step(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::vector<Ticker*> make_tickers(host::World& world, int n) {
  std::vector<Ticker*> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(&world.create_object("Ticker").add_component<Ticker>());
  return out;
}

std::vector<double> scattered_delays(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> delay(0.1, 100.0);
  std::vector<double> out(static_cast<std::size_t>(n));
  for (auto& d : out) d = delay(rng);
  return out;
}

void BM_ScheduleAndCancel(benchmark::State& state) {
  host::World world;
  const auto n = static_cast<int>(state.range(0));
  std::vector<Ticker*> tickers = make_tickers(world, n);
  std::vector<double> delays = scattered_delays(n);
  for (auto _ : state) {
    for (std::size_t i = 0; i < tickers.size(); ++i) tickers[i]->invoke("Tick", delays[i]);
    for (Ticker* t : tickers) t->cancel_invoke("Tick");
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScheduleAndCancel)
    ->RangeMultiplier(2)
    ->Range(1250, 20000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

void BM_DueCallsRun(benchmark::State& state) {
  host::World world;
  const auto n = static_cast<int>(state.range(0));
  std::vector<Ticker*> tickers = make_tickers(world, n);
  world.step(kFrame);
  for (auto _ : state) {
    state.PauseTiming();
    for (Ticker* t : tickers) t->invoke("Tick", kFrame / 2);
    state.ResumeTiming();
    world.step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DueCallsRun)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
