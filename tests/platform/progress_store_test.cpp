#include "platform/host/progress_store.h"
#include "tests/platform/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using host::MemoryStore;
using host::ProgressStore;
using host::SqliteStore;
using host::StoreOpenReport;

namespace {

using test_support::read_bytes;

// A temporary folder of this file's tests.
class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("velmora-store") {}
};

void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// ---- Behaviour shared by every store ----------------------------------------------------------

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<ProgressStore>(const fs::path& dir)> make;
};

const StoreKind kStoreKinds[] = {
    {"Memory", [](const fs::path&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite",
     [](const fs::path& dir) -> std::unique_ptr<ProgressStore> {
       return SqliteStore::open((dir / "progress.db").string());
     }},
    {"SqliteSyncEachWrite",
     [](const fs::path& dir) -> std::unique_ptr<ProgressStore> {
       return SqliteStore::open((dir / "progress.db").string(), nullptr,
                                host::StoreSync::kEachWrite);
     }},
};

class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  TempDir dir_;
  std::unique_ptr<ProgressStore> store_ = GetParam().make(dir_.path());
};

TEST_P(StoreContract, AbsentKeyReadsTheCallersDefault) {
  EXPECT_FALSE(store_->has_key("Level"));
  EXPECT_EQ(store_->get_int("Level"), 0);
  EXPECT_EQ(store_->get_int("Level", -7), -7);
  EXPECT_EQ(store_->get_int("", 42), 42);
}

TEST_P(StoreContract, KeysAreExactAndValuesRoundTrip) {
  // Keys that differ only in case, spacing or quoting are different keys; a key that looks like
  // SQL is just a key.
  const std::vector<std::pair<std::string, int>> cases = {
      {"Level", 3},
      {"level", -1},
      {"Level ", 9},
      {"", 5},
      {"Coins", INT_MAX},
      {"Debt", INT_MIN},
      {"Zero", 0},
      {"it's", 11},
      {"x'); DROP TABLE progress; --", 12},
      {"Voiture d\xc3\xa9j\xc3\xa0 achet\xc3\xa9\x65", 13},
      {std::string(300, 'k'), 14},
  };
  for (const auto& [key, value] : cases) store_->set_int(key, value);
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store_->has_key(key));
    EXPECT_EQ(store_->get_int(key, 777), value);
  }
  EXPECT_FALSE(store_->has_key("LEVEL"));
}

TEST_P(StoreContract, OverwriteKeepsTheLastValue) {
  store_->set_int("Stars", 1);
  store_->set_int("Stars", 2);
  store_->set_int("Stars", 2);
  store_->set_int("Stars", 0);
  EXPECT_EQ(store_->get_int("Stars", 9), 0);
  EXPECT_TRUE(store_->has_key("Stars"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(kStoreKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The on-disk store ------------------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string path_ = (dir_.path() / "saves" / "deep" / "progress.db").string();
};

TEST_F(SqliteStoreTest, CreatesItsFolderAndKeepsValuesAcrossReopen) {
  StoreOpenReport report;
  {
    auto store = SqliteStore::open(path_, &report);
    EXPECT_EQ(report.path, path_);
    EXPECT_FALSE(report.moved_aside_to);
    EXPECT_EQ(report.message, "");
    store->set_int("Level", 4);
    store->set_int("Coins", 100);
    store->set_int("Coins", 250);
    store->set_int("x'); DROP TABLE progress; --", 1);
  }
  ASSERT_TRUE(fs::is_regular_file(path_));
  {
    auto store = SqliteStore::open(path_, &report);
    EXPECT_FALSE(report.moved_aside_to);
    EXPECT_EQ(store->get_int("Level"), 4);
    EXPECT_EQ(store->get_int("Coins"), 250);
    EXPECT_EQ(store->get_int("x'); DROP TABLE progress; --"), 1);
    EXPECT_FALSE(store->has_key("Stars"));
    store->set_int("Level", 5);
  }
  EXPECT_EQ(SqliteStore::open(path_)->get_int("Level"), 5);
}

TEST_F(SqliteStoreTest, ThrowsWhenNoStoreCanBeMade) {
  // The folder the store should live in is a plain file: nothing can be created there.
  fs::create_directories(dir_.path() / "saves");
  write_bytes(dir_.path() / "saves" / "deep", "not a folder");
  EXPECT_THROW(SqliteStore::open(path_), std::runtime_error);
  EXPECT_EQ(read_bytes(dir_.path() / "saves" / "deep"), "not a folder");
}

// Writes `rows` keys so the database spans many pages, then closes it.
void fill_store(const std::string& path, int rows) {
  auto store = SqliteStore::open(path);
  for (int i = 0; i < rows; ++i) store->set_int("Level " + std::to_string(i) + " best time", i);
}

struct Damage {
  const char* name;
  // Damages (or replaces) the file at the path; the database may already hold data there.
  std::function<void(const std::string& path)> apply;
};

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::string& path) {
       std::string junk;
       for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919 + 13) % 251));
       write_bytes(path, junk);
     }},
    {"TextFile", [](const std::string& path) { write_bytes(path, "Level=3\nCoins=120\n"); }},
    {"TruncatedDatabase",
     [](const std::string& path) {
       fill_store(path, 3000);
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"ScribbledPage",
     [](const std::string& path) {
       // The header stays valid, so only the integrity check can tell.
       fill_store(path, 3000);
       std::string bytes = read_bytes(path);
       ASSERT_GT(bytes.size(), 8u * 4096);
       for (size_t i = 5 * 4096 + 8; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
       write_bytes(path, bytes);
     }},
};

class SqliteStoreDamage : public ::testing::TestWithParam<Damage> {
 protected:
  TempDir dir_;
  std::string path_ = (dir_.path() / "progress.db").string();
};

TEST_P(SqliteStoreDamage, MovesTheFileAsideAndStartsFresh) {
  GetParam().apply(path_);
  const std::string damaged_bytes = read_bytes(path_);
  ASSERT_FALSE(damaged_bytes.empty());

  StoreOpenReport report;
  auto store = SqliteStore::open(path_, &report);

  EXPECT_EQ(report.path, path_);
  ASSERT_TRUE(report.moved_aside_to);
  const std::string aside = *report.moved_aside_to;
  EXPECT_EQ(aside.rfind(path_ + ".damaged-", 0), 0u) << aside;
  EXPECT_EQ(read_bytes(aside), damaged_bytes);
  EXPECT_NE(report.message.find(path_ + " "), std::string::npos) << report.message;
  EXPECT_NE(report.message.find(aside), std::string::npos) << report.message;
  EXPECT_EQ(report.message.find('\n'), std::string::npos) << report.message;

  EXPECT_FALSE(store->has_key("Level 0 best time"));
  store->set_int("Level", 2);
  store.reset();

  auto reopened = SqliteStore::open(path_, &report);
  EXPECT_FALSE(report.moved_aside_to);
  EXPECT_EQ(report.message, "");
  EXPECT_EQ(reopened->get_int("Level"), 2);
  EXPECT_EQ(read_bytes(aside), damaged_bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStoreDamageSideFiles, JournalMovesWithItsDatabaseAndNothingIsOverwritten) {
  TempDir dir;
  const std::string path = (dir.path() / "progress.db").string();
  // A main file that is not a database, then an empty one beside a journal (SQLite alone would
  // delete that journal). Both within the same second: the second move must not replace the
  // first.
  const std::string main_files[] = {"broken main file", ""};
  std::vector<std::string> asides;
  for (const std::string& main_file : main_files) {
    const std::string journal = "stale journal " + std::to_string(asides.size());
    write_bytes(path, main_file);
    write_bytes(path + "-wal", journal);
    write_bytes(path + "-shm", "stale index");

    StoreOpenReport report;
    auto store = SqliteStore::open(path, &report);
    ASSERT_TRUE(report.moved_aside_to) << "main file \"" << main_file << "\"";
    const std::string aside = *report.moved_aside_to;
    EXPECT_EQ(read_bytes(aside), main_file);
    EXPECT_EQ(read_bytes(aside + "-wal"), journal);
    // The index is rebuilt from the journal by whoever opens it; only its place matters.
    EXPECT_TRUE(fs::exists(aside + "-shm"));
    EXPECT_NE(read_bytes(path + "-wal"), journal);

    store->set_int("Round", static_cast<int>(asides.size()));
    EXPECT_EQ(store->get_int("Round", -1), static_cast<int>(asides.size()));
    asides.push_back(aside);
  }
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_EQ(read_bytes(asides[0]), "broken main file");
  EXPECT_EQ(read_bytes(asides[0] + "-wal"), "stale journal 0");
}

// ---- Killed while writing ---------------------------------------------------------------------

// The child writes "Write <i>" = i and overwrites "Last" = i, then tells the parent i through the
// pipe: a number on the pipe is a write set_int has acknowledged.
[[noreturn]] void write_until_killed(const std::string& path, int first, int out_fd) {
  try {
    auto store = SqliteStore::open(path);
    for (int i = first;; ++i) {
      store->set_int("Write " + std::to_string(i), i);
      store->set_int("Last", i);
      const int32_t ack = i;
      if (write(out_fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
}

// A thousand kills in ten chains of a hundred: each chain's store recovers from a kill and is
// then killed again, at many points of the write cycle. A chain's file grows by every round's
// writes and each open reads it all, so one chain of a thousand would cost the square of its
// length (minutes under the address sanitizer); ten chains cover the same kill points.
constexpr int kKillChains = 10;
constexpr int kRoundsPerChain = 100;

class SqliteStoreKill : public ::testing::TestWithParam<int> {};

TEST_P(SqliteStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
  TempDir dir;
  const std::string path = (dir.path() / "progress.db").string();
  int next = 0;
  const int first_round = GetParam() * kRoundsPerChain;
  for (int round = first_round;
       round < first_round + kRoundsPerChain && !::testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      write_until_killed(path, next, fds[1]);
    }
    close(fds[1]);

    // Kill after a number of acknowledgements that differs per round, so the kill lands at
    // different points of the write cycle.
    const int kill_after = 1 + (round * 37) % 29;
    std::vector<int32_t> acked;
    int32_t ack = 0;
    while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
      acked.push_back(ack);
      if (static_cast<int>(acked.size()) == kill_after) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_GE(static_cast<int>(acked.size()), kill_after);

    StoreOpenReport report;
    auto store = SqliteStore::open(path, &report);
    EXPECT_FALSE(report.moved_aside_to) << report.message;
    int lost = 0;
    for (int32_t i : acked) {
      if (store->get_int("Write " + std::to_string(i), -1) != i) ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << acked.size() << " acknowledged writes";
    // The write after the last acknowledgement may or may not have landed; nothing beyond it.
    const int last = store->get_int("Last", -1);
    EXPECT_GE(last, acked.back());
    EXPECT_LE(last, acked.back() + 1);
    EXPECT_FALSE(store->has_key("Write " + std::to_string(acked.back() + 2)));
    next = acked.back() + 2;
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, SqliteStoreKill, ::testing::Range(0, kKillChains));

// ---- Where the player's data lives ------------------------------------------------------------

class DataPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) set(name, value ? value->c_str() : nullptr);
  }
  static void set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DataPathTest, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg_data_home;  // nullptr: unset
    const char* home;
    const char* expected_dir;
  };
  const Case cases[] = {
      {"/srv/data", "/home/ana", "/srv/data/velmora"},
      {"/srv/data/", "/home/ana", "/srv/data/velmora"},
      {nullptr, "/home/ana", "/home/ana/.local/share/velmora"},
      {"", "/home/ana", "/home/ana/.local/share/velmora"},
      {"relative/data", "/home/ana", "/home/ana/.local/share/velmora"},
      {"./data", "/home/ana/", "/home/ana/.local/share/velmora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg_data_home ? c.xdg_data_home : "(unset)") +
                 " HOME=" + c.home);
    set("XDG_DATA_HOME", c.xdg_data_home);
    set("HOME", c.home);
    EXPECT_EQ(host::default_data_dir(), c.expected_dir);
    EXPECT_EQ(host::default_store_path(), std::string(c.expected_dir) + "/progress.db");
  }
}

}  // namespace
