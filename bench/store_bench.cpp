// Cost of the progress store: one write in each sync mode, against rewriting a settings file with
// a sync, and one read. The file lives in $VELMORA_BENCH_DIR if set, else the system temp folder;
// on tmpfs a sync costs nothing, so the write figures say little there (the label says so).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/host/progress_store.h"

namespace fs = std::filesystem;

namespace {

constexpr long kTmpfsMagic = 0x01021994;

class BenchDir {
 public:
  BenchDir() {
    const char* env = std::getenv("VELMORA_BENCH_DIR");
    fs::path base = env && env[0] ? fs::path(env) : fs::temp_directory_path();
    std::string templ = (base / "velmora-store-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed in " + base.string());
    path_ = templ;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  std::string store_path() const { return (path_ / "progress.db").string(); }
  std::string label() const {
    struct statfs info {};
    if (statfs(path_.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kTmpfsMagic) {
      return "on tmpfs: syncs are free, set VELMORA_BENCH_DIR to a disk folder";
    }
    return path_.parent_path().string();
  }

 private:
  fs::path path_;
};

// A store the size of a played-through game: levels, stars, times, unlocked cars, settings.
void fill_like_a_player(host::ProgressStore& store) {
  for (int level = 1; level <= 60; ++level) {
    const std::string prefix = "Level " + std::to_string(level);
    store.set_int(prefix + " stars", level % 4);
    store.set_int(prefix + " best time", 1000 + level);
  }
}

// One write in each sync mode: 0 committed to the journal (safe against a killed game, the
// default), 1 synced to the disk as well (safe against a power cut).
void BM_SqliteStoreWrite(benchmark::State& state) {
  BenchDir dir;
  const auto sync = state.range(0) ? host::StoreSync::kEachWrite : host::StoreSync::kOnCommit;
  auto store = host::SqliteStore::open(dir.store_path(), nullptr, sync);
  fill_like_a_player(*store);
  int value = 0;
  for (auto _ : state) {
    // A new value each time: writing the stored value again is skipped and would cost nothing.
    store->set_int("Coins", ++value);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(state.range(0) ? "sync each write, " : "on commit, ") + dir.label());
}
// Real time, not CPU time: a write mostly waits for the disk.
BENCHMARK(BM_SqliteStoreWrite)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What a game that keeps its progress in a settings file pays for one durable save: the whole file
// written anew and synced (the yardstick for the store's write).
void BM_SettingsFileRewriteWithSync(benchmark::State& state) {
  BenchDir dir;
  const std::string path = dir.store_path() + ".settings";
  std::string text;
  for (int level = 1; level <= 100; ++level) {
    text += "Level " + std::to_string(level) + " stars=" + std::to_string(level % 4) + "\n";
  }
  int value = 0;
  for (auto _ : state) {
    const std::string body = text + "Coins=" + std::to_string(++value) + "\n";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, body.data(), body.size()) != static_cast<ssize_t>(body.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("the settings file could not be written");
    }
    if (fd >= 0) ::close(fd);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsFileRewriteWithSync)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SqliteStoreRead(benchmark::State& state) {
  BenchDir dir;
  auto store = host::SqliteStore::open(dir.store_path());
  fill_like_a_player(*store);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->get_int("Level 37 best time", -1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteStoreRead);

}  // namespace
