#include "platform/host/progress_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace host {

namespace fs = std::filesystem;

// ---- MemoryStore ------------------------------------------------------------------------------

int MemoryStore::get_int(std::string_view key, int fallback) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? fallback : it->second;
}

void MemoryStore::set_int(std::string_view key, int value) {
  values_[std::string(key)] = value;
}

bool MemoryStore::has_key(std::string_view key) const {
  return values_.find(std::string(key)) != values_.end();
}

// ---- SqliteStore ------------------------------------------------------------------------------

namespace {

// Why opening a file failed, so the caller can tell a damaged file (move it aside) from a healthy
// one we merely could not use right now (leave it alone and give up).
struct OpenFailure {
  bool damaged = false;
  std::string reason;
};

// Without a rowid the key is the b-tree's own key: a new key writes one page, not two (table and
// index), and every page written is a page synced.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS progress (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO progress (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kLoadAll = "SELECT key, value FROM progress";

// A store written by someone else (or by hand) may hold a value that does not fit an int; clamp
// rather than wrap, so a huge count stays huge.
int clamp_to_int(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Only a file that is not a database, or whose pages do not hold together, is damaged. Anything
// else that stops us (a read-only file or folder, no permission, a full disk, an I/O error, a
// lock) says nothing about the file, and moving it aside would lose a healthy store.
bool is_damage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text.empty() ? sqlite3_errstr(rc) : text;
}

// The report is one sentence: keep the first line of the integrity check that names a fault,
// without SQLite's "*** in database main ***" heading.
std::string first_finding(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    size_t start = 0;
    while (start < row.size()) {
      size_t end = row.find('\n', start);
      if (end == std::string::npos) end = row.size();
      std::string line = row.substr(start, end - start);
      if (!line.empty() && line.rfind("***", 0) != 0) return line;
      start = end + 1;
    }
  }
  return "no details";
}

// Makes renames and newly created files in `dir` survive a power cut, not only a crash.
void sync_dir(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool exists_nofollow(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

uintmax_t size_or_zero(const fs::path& p) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(p, ec);
  return ec ? 0 : size;
}

std::string timestamp_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Renames the file at `path` and its -wal/-shm side files to a name not taken yet, so that a
// second damaged file in the same second never replaces the first one. The side files keep their
// suffixes, so the moved database can still be opened with its journal to recover what it held.
std::string move_aside(const std::string& path) {
  const std::string base = path + ".damaged-" + timestamp_now();
  std::string target = base;
  for (int n = 2; exists_nofollow(target) || exists_nofollow(target + "-wal") ||
                  exists_nofollow(target + "-shm");
       ++n) {
    target = base + "-" + std::to_string(n);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (!exists_nofollow(from)) continue;
    std::error_code ec;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      throw std::runtime_error("progress store: could not move the damaged file " + from + " to " +
                               target + suffix + ": " + ec.message());
    }
  }
  sync_dir(fs::path(path).parent_path());
  return target;
}

// `path` as the path of a file: URI, with the characters a URI gives a meaning escaped.
std::string uri_path(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* kHex = "0123456789ABCDEF";
      out += '%';
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// Takes the store's lock file beside it, so a second store object on the same file (another
// running copy of the game) is refused instead of overwriting this one's progress. A folder where
// not even the lock file can be made cannot hold a writable store either; opening then fails on
// its own, with the real reason.
int lock_store(const std::string& path) {
  const std::string lock_path = path + ".lock";
  int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) throw StoreInUse(path);
    return -1;
  }
  return fd;
}

}  // namespace

struct SqliteStore::Impl {
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ValueMap = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // Write-through copy of the table: reads never touch the disk, and a value enters it only
  // after its write has been committed.
  ValueMap values;

  // Held for the store's lifetime: one store object per file, in this process or any other.
  int lock_fd = -1;

  ~Impl() {
    close();
    if (lock_fd >= 0) ::close(lock_fd);
  }

  // Runs `sql` and collects the first column of every row.
  int exec_rows(const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      if (rows) rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Reads every row into `values`.
  int load_all() {
    sqlite3_stmt* load = nullptr;
    int rc = sqlite3_prepare_v2(db, kLoadAll, -1, &load, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(load)) == SQLITE_ROW) {
      const unsigned char* key = sqlite3_column_text(load, 0);
      int size = sqlite3_column_bytes(load, 0);
      values[std::string(key ? reinterpret_cast<const char*>(key) : "",
                         static_cast<size_t>(size))] = clamp_to_int(sqlite3_column_int64(load, 1));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(load);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Opens an existing file read-only, checks the whole of it and reads its rows. Nothing is
  // written to a file before it is known to be a healthy store, so a damaged file and its journal
  // keep their bytes (SQLite may rebuild the -shm index, which holds nothing of its own).
  std::optional<OpenFailure> check(const std::string& path) {
    // Without a journal to fold in, the file alone is the store: read it as immutable, which
    // needs neither locks nor the -shm index, so a full disk or a read-only folder still reads.
    const bool file_alone = size_or_zero(path + "-wal") == 0;
    const std::string name = file_alone ? "file:" + uri_path(path) + "?immutable=1" : path;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    auto fail = [&](int code) { return OpenFailure{is_damage(code), describe(db, code)}; };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Closing a damaged file must not fold its journal into it (and delete the journal).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::vector<std::string> found;
    rc = exec_rows("PRAGMA integrity_check", &found);
    if (rc != SQLITE_OK) return fail(rc);
    if (found.size() != 1 || found[0] != "ok") {
      return OpenFailure{true, "integrity check failed: " + first_finding(found)};
    }
    // A healthy database that never got our table (made by someone else) reads as empty.
    std::vector<std::string> tables;
    rc = exec_rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'progress'",
                   &tables);
    if (rc != SQLITE_OK) return fail(rc);
    if (!tables.empty() && (rc = load_all()) != SQLITE_OK) return fail(rc);
    return std::nullopt;
  }

  // Opens `path` (known healthy, or new) for writing and readies it for use. Every failure here
  // is one of a file we may not or cannot write, never damage.
  std::optional<std::string> open_for_writing(const std::string& path, StoreSync sync) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return describe(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // SQLite opens a file it may not write read-only without a word; every write would fail.
    if (sqlite3_db_readonly(db, "main") == 1) return std::string("the file is read-only");

    // WAL: a commit is in the journal when set_int returns, so a killed process loses nothing
    // and a kill at any point leaves either the old or the new value, never a broken file.
    // NORMAL syncs only at checkpoints (the journal's order keeps the file whole on a power cut);
    // FULL syncs every commit, for those who want a power cut to lose nothing either. Where the
    // file system cannot do WAL, SQLite stays with its rollback journal, which only FULL makes
    // just as durable.
    std::vector<std::string> mode;
    rc = exec_rows("PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return describe(db, rc);
    const bool wal = !mode.empty() && mode[0] == "wal";
    const char* synchronous = sync == StoreSync::kEachWrite || !wal ? "PRAGMA synchronous = FULL"
                                                                    : "PRAGMA synchronous = NORMAL";
    for (const char* sql : {synchronous, kSchema}) {
      rc = exec_rows(sql, nullptr);
      if (rc != SQLITE_OK) return describe(db, rc);
    }
    rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc != SQLITE_OK) return describe(db, rc);
    values.clear();
    rc = load_all();
    if (rc != SQLITE_OK) return describe(db, rc);
    return std::nullopt;
  }

  void close() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
  }
};

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, StoreOpenReport* report,
                                               StoreSync sync) {
  if (report) *report = StoreOpenReport{path, std::nullopt, ""};
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      // Nothing stored to read (a read-only home, a file where the folder goes): unavailable,
      // so a player plays on in memory as with any store that cannot be written.
      throw StoreUnavailable(
          path, "could not create the folder " + folder.string() + ": " + ec.message(), {});
    }
  }

  auto impl = std::make_unique<Impl>();
  impl->lock_fd = lock_store(path);
  const bool existed = exists_nofollow(path);
  // The player's progress is theirs alone: a new store (and the journal SQLite gives the same
  // mode) is readable by its owner only.
  if (!existed) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  std::optional<OpenFailure> failure;
  // SQLite takes an empty database file as a new database and deletes the journal beside it.
  // Our files are never empty once written, so an empty (or missing) file next to a journal is
  // a damaged one, and the journal may hold the only copy of the progress.
  if (size_or_zero(path) == 0 && size_or_zero(path + "-wal") > 0) {
    failure = OpenFailure{true, "the database is empty but its journal is not"};
  } else if (existed && size_or_zero(path) > 0) {
    failure = impl->check(path);
  }
  if (failure && !failure->damaged) {
    throw StoreUnavailable(path, failure->reason,
                           StoredValues(impl->values.begin(), impl->values.end()));
  }
  impl->close();

  if (failure) {
    const std::string aside = move_aside(path);
    if (report) {
      report->moved_aside_to = aside;
      report->message = "The progress store " + path + " could not be read (" + failure->reason +
                        "), so it was moved to " + aside + " and a fresh store was started.";
    }
    impl->values.clear();
  }
  StoredValues read(impl->values.begin(), impl->values.end());
  if (auto reason = impl->open_for_writing(path, sync)) {
    impl->close();
    throw StoreUnavailable(path, *reason, std::move(read));
  }
  if (!existed || failure) sync_dir(folder.empty() ? fs::path(".") : folder);
  return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
}

int SqliteStore::get_int(std::string_view key, int fallback) const {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? fallback : it->second;
}

bool SqliteStore::has_key(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

void SqliteStore::set_int(std::string_view key, int value) {
  auto it = impl_->values.find(key);
  // The stored value is already on disk: writing it again would only cost a sync.
  if (it != impl_->values.end() && it->second == value) return;

  sqlite3_stmt* stmt = impl_->upsert;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(stmt, 2, value);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) {
    throw std::runtime_error("progress store: could not save \"" + std::string(key) +
                             "\": " + describe(impl_->db, rc));
  }
  if (it != impl_->values.end()) {
    it->second = value;
  } else {
    impl_->values.emplace(std::string(key), value);
  }
}

// ---- Playing on when the store cannot be written ---------------------------------------------

UnsavedOverlay::UnsavedOverlay(std::unique_ptr<ProgressStore> base, StoredValues values,
                               std::string reason)
    : base_(std::move(base)), overlay_(std::move(values)), reason_(std::move(reason)) {}

int UnsavedOverlay::get_int(std::string_view key, int fallback) const {
  auto it = overlay_.find(std::string(key));
  if (it != overlay_.end()) return it->second;
  return base_ ? base_->get_int(key, fallback) : fallback;
}

bool UnsavedOverlay::has_key(std::string_view key) const {
  return overlay_.count(std::string(key)) > 0 || (base_ && base_->has_key(key));
}

void UnsavedOverlay::set_int(std::string_view key, int value) {
  if (base_ && reason_.empty()) {
    try {
      base_->set_int(key, value);
      return;
    } catch (const std::exception& e) {
      reason_ = e.what();
      if (on_unsaved_) on_unsaved_(reason_);
    }
  }
  overlay_[std::string(key)] = value;
}

std::unique_ptr<UnsavedOverlay> open_store_for_play(const std::string& path,
                                                    StoreOpenReport* report, StoreSync sync) {
  try {
    return std::make_unique<UnsavedOverlay>(SqliteStore::open(path, report, sync));
  } catch (const StoreUnavailable& e) {
    if (report) {
      report->message = "The progress store " + path + " cannot be written (" + e.reason() +
                        "): the game plays on, but progress made now is not saved.";
    }
    return std::make_unique<UnsavedOverlay>(nullptr, e.values(), e.reason());
  }
}

// ---- Paths ------------------------------------------------------------------------------------

std::string default_store_path() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  // Relative values are invalid for XDG variables and must be ignored.
  if (xdg && xdg[0] == '/') {
    base = fs::path(xdg);
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) {
      throw std::runtime_error("progress store: neither XDG_DATA_HOME nor HOME is set");
    }
    base = fs::path(home) / ".local" / "share";
  }
  return (base.lexically_normal() / "velmora" / "progress.db").string();
}

std::string default_data_dir() {
  return fs::path(default_store_path()).parent_path().string();
}

}  // namespace host
