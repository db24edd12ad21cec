// A store that cannot be used for a reason other than damage is left alone, the player is told,
// and the game plays on; a second running copy on one store is refused.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/host/progress_store.h"
#include "tests/platform/temp_dir.h"

namespace fs = std::filesystem;
using host::SqliteStore;
using host::StoreOpenReport;

namespace {

using test_support::read_bytes;

// A temporary folder of this file's tests.
class UnavailableDir : public test_support::TempDir {
 public:
  UnavailableDir() : test_support::TempDir("velmora-unavailable") {}
};

// Every file in `dir` that holds data, with the size and a digest of its bytes: what a failed
// open must leave as it was. The lock file, the -shm index (rebuilt by whoever opens the store)
// and an empty journal hold nothing of the player's.
std::map<std::string, std::string> files_in(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.size() >= 5 && name.compare(name.size() - 5, 5, ".lock") == 0) continue;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, "-shm") == 0) continue;
    const std::string bytes = read_bytes(e.path());
    if (bytes.empty()) continue;
    out[name] = std::to_string(bytes.size()) + " bytes, digest " +
                std::to_string(std::hash<std::string>{}(bytes));
  }
  return out;
}

void make_store(const std::string& path) {
  auto store = SqliteStore::open(path);
  for (int i = 0; i < 200; ++i) store->set_int("Level " + std::to_string(i), i);
  store->set_int("TotalCoins", 4321);
}

// Runs `body` in a child process and returns its exit code; gtest failures in the child come back
// as exit code 1. The child is where limits and mounts that must not touch the test runner go.
int in_child(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    int code = 3;
    try {
      code = body();
    } catch (...) {
      code = 4;
    }
    if (::testing::Test::HasFailure()) code = 1;
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Writes past `bytes` in any file fail the way a full disk does.
void limit_file_size(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Makes `dir` read-only for this process, whoever runs it (root ignores file modes): a read-only
// bind mount in a mount namespace of its own. False where the machine does not allow that.
bool make_read_only(const fs::path& dir) {
  if (geteuid() != 0) {
    for (const auto& e : fs::directory_iterator(dir)) chmod(e.path().c_str(), 0444);
    return chmod(dir.c_str(), 0555) == 0;
  }
  if (unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

constexpr int kSkipped = 77;

}  // namespace

TEST(StoreUnavailable, AFullDiskAtLaunchKeepsTheStoreAndPlaysOnWithItsValues) {
  UnavailableDir dir;
  const std::string path = (dir.path() / "progress.db").string();
  make_store(path);
  const auto before = files_in(dir.path());

  const int code = in_child([&] {
    // Nothing can grow: opening for writing needs a journal, and that cannot be written.
    limit_file_size(0);
    EXPECT_THROW(SqliteStore::open(path), host::StoreUnavailable);
    StoreOpenReport report;
    auto store = host::open_store_for_play(path, &report);
    EXPECT_FALSE(report.moved_aside_to);
    EXPECT_NE(report.message.find(path), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("not saved"), std::string::npos) << report.message;
    EXPECT_EQ(report.message.find('\n'), std::string::npos);
    EXPECT_FALSE(store->unsaved().empty());
    EXPECT_EQ(store->get_int("TotalCoins"), 4321);
    EXPECT_EQ(store->get_int("Level 150"), 150);
    store->set_int("TotalCoins", 5000);  // kept for this run
    EXPECT_EQ(store->get_int("TotalCoins"), 5000);
    return 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(files_in(dir.path()), before);
  EXPECT_EQ(SqliteStore::open(path)->get_int("TotalCoins"), 4321);
}

TEST(StoreUnavailable, AReadOnlyFolderIsNeverMovedAsideAndPlaysOnInMemory) {
  UnavailableDir dir;
  const std::string path = (dir.path() / "progress.db").string();
  make_store(path);
  const auto before = files_in(dir.path());

  const int code = in_child([&] {
    if (!make_read_only(dir.path())) return kSkipped;
    StoreOpenReport report;
    auto store = host::open_store_for_play(path, &report);
    EXPECT_FALSE(report.moved_aside_to);
    EXPECT_NE(report.message.find(path), std::string::npos) << report.message;
    EXPECT_EQ(store->get_int("TotalCoins"), 4321);
    store->set_int("Level 3", 99);
    EXPECT_EQ(store->get_int("Level 3"), 99);
    return 0;
  });
  if (code == kSkipped) GTEST_SKIP() << "no read-only mount can be made on this machine";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(files_in(dir.path()), before);
  EXPECT_EQ(SqliteStore::open(path)->get_int("Level 3"), 3);
}

// The store's folder cannot be made (here a file stands where it goes, as a read-only home
// would refuse it): the player is told why and plays on in memory, as with any unwritable store.
TEST(StoreUnavailable, AFolderThatCannotBeMadePlaysOnInMemory) {
  UnavailableDir dir;
  std::ofstream(dir.path() / "velmora") << "a file, not a folder";
  const std::string path = (dir.path() / "velmora" / "progress.db").string();
  EXPECT_THROW(SqliteStore::open(path), host::StoreUnavailable);
  StoreOpenReport report;
  auto store = host::open_store_for_play(path, &report);
  EXPECT_NE(report.message.find("could not create the folder"), std::string::npos)
      << report.message;
  EXPECT_NE(report.message.find("the game plays on"), std::string::npos) << report.message;
  EXPECT_FALSE(store->unsaved().empty());
  store->set_int("TotalCoins", 25);
  EXPECT_EQ(store->get_int("TotalCoins"), 25);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "velmora"));
}

TEST(StoreUnavailable, AWriteThatFailsMidGameIsKeptForTheRunAndReportedOnce) {
  UnavailableDir dir;
  const std::string path = (dir.path() / "progress.db").string();
  make_store(path);

  const int code = in_child([&] {
    auto store = host::open_store_for_play(path);
    EXPECT_TRUE(store->unsaved().empty());
    int told = 0;
    store->on_unsaved([&](const std::string& reason) {
      ++told;
      EXPECT_FALSE(reason.empty());
    });
    store->set_int("TotalCoins", 10);  // still saved
    // The disk fills up: no file may grow by a byte any more.
    limit_file_size(static_cast<rlim_t>(fs::file_size(path + "-wal")));
    for (int i = 0; i < 2000 && store->unsaved().empty(); ++i) {
      store->set_int("Filler " + std::to_string(i), i);
    }
    EXPECT_FALSE(store->unsaved().empty());
    store->set_int("TotalCoins", 20);
    store->set_int("TotalCoins", 30);
    EXPECT_EQ(store->get_int("TotalCoins"), 30);
    EXPECT_EQ(told, 1);
    return 0;
  });
  ASSERT_EQ(code, 0);
  StoreOpenReport report;
  auto reopened = SqliteStore::open(path, &report);
  EXPECT_FALSE(report.moved_aside_to) << report.message;
  EXPECT_EQ(reopened->get_int("TotalCoins"), 10);
}

TEST(StoreInUse, ASecondCopyOnOneStoreIsRefusedUntilTheFirstCloses) {
  UnavailableDir dir;
  const std::string path = (dir.path() / "progress.db").string();
  auto first = SqliteStore::open(path);
  first->set_int("Level", 1);
  EXPECT_THROW(SqliteStore::open(path), host::StoreInUse);
  EXPECT_THROW(host::open_store_for_play(path), host::StoreInUse);
  // Another process is refused just the same.
  EXPECT_EQ(in_child([&] {
              try {
                SqliteStore::open(path);
              } catch (const host::StoreInUse& e) {
                return std::string(e.what()).find(path) != std::string::npos ? 0 : 5;
              }
              return 6;
            }),
            0);
  first->set_int("Level", 2);
  first.reset();
  EXPECT_EQ(SqliteStore::open(path)->get_int("Level"), 2);
}

TEST(StoreFiles, ANewStoreIsReadableByItsOwnerOnly) {
  UnavailableDir dir;
  const std::string path = (dir.path() / "progress.db").string();
  SqliteStore::open(path)->set_int("Level", 1);
  for (const std::string& file : {path, path + "-wal"}) {
    if (!fs::exists(file)) continue;
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
}
