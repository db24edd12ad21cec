// The progress store: string keys to integers, every write durable when the call returns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {

class ProgressStore {
 public:
  virtual ~ProgressStore() = default;
  // The stored value, or `fallback` for a key that was never written.
  virtual int get_int(std::string_view key, int fallback = 0) const = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  virtual bool has_key(std::string_view key) const = 0;
};

// For tests and scenario runs: nothing leaves the process.
class MemoryStore final : public ProgressStore {
 public:
  int get_int(std::string_view key, int fallback = 0) const override;
  void set_int(std::string_view key, int value) override;
  bool has_key(std::string_view key) const override;

 private:
  std::unordered_map<std::string, int> values_;
};

// Every key and value a store held when it was read, for a store that can no longer be written.
using StoredValues = std::unordered_map<std::string, int>;

// A store that keeps what the game writes in memory for this run, on top of another store whose
// writes may fail (a full disk, a file that became read-only). The first failed write is kept
// here and `unsaved()` tells why, so the game plays on and the player is told that nothing more
// is saved.
class UnsavedOverlay final : public ProgressStore {
 public:
  // `base` may be null: everything is then in memory, starting from `values`.
  UnsavedOverlay(std::unique_ptr<ProgressStore> base, StoredValues values = {},
                 std::string reason = "");
  int get_int(std::string_view key, int fallback = 0) const override;
  void set_int(std::string_view key, int value) override;
  bool has_key(std::string_view key) const override;
  // Why writes no longer reach the disk; empty while they do.
  const std::string& unsaved() const { return reason_; }
  // Called once, with the reason, when a write first fails.
  void on_unsaved(std::function<void(const std::string&)> fn) { on_unsaved_ = std::move(fn); }

 private:
  std::unique_ptr<ProgressStore> base_;
  std::function<void(const std::string&)> on_unsaved_;
  StoredValues overlay_;
  std::string reason_;
};

// The store at `path` is healthy but cannot be used for writing now (a read-only file or folder,
// no permission, a full disk, an I/O error). The file is left where it is, untouched; `values`
// holds what could be read of it (empty when nothing could).
class StoreUnavailable : public std::runtime_error {
 public:
  StoreUnavailable(std::string path, std::string reason, StoredValues values)
      : std::runtime_error("progress store " + path + ": " + reason),
        path_(std::move(path)),
        reason_(std::move(reason)),
        values_(std::move(values)) {}
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  const StoredValues& values() const { return values_; }

 private:
  std::string path_;
  std::string reason_;
  StoredValues values_;
};

// Another running copy of the game holds the store: two copies on one store would each keep the
// table they read and overwrite each other's progress.
class StoreInUse : public std::runtime_error {
 public:
  explicit StoreInUse(const std::string& path)
      : std::runtime_error("the progress store " + path +
                           " is in use by another running copy of the game") {}
};

// What opening the on-disk store did, for the caller to tell the player.
struct StoreOpenReport {
  std::string path;
  // Set when the file at `path` could not be opened or failed its integrity check and was moved
  // here; the store then starts fresh.
  std::optional<std::string> moved_aside_to;
  std::string message;  // one clear sentence naming both paths, empty when nothing happened
};

// How far a write is on its way when set_int returns.
enum class StoreSync {
  // Committed to the journal: a killed or crashed game loses nothing, and no write waits for the
  // disk. A power cut may lose the last writes (never the store itself). The default.
  kOnCommit,
  // Also synced to the disk on every write: a power cut loses nothing either, at a disk sync a
  // write (a fraction of a millisecond here, milliseconds on phone storage).
  kEachWrite,
};

// The embedded default: one SQLite database in WAL mode.
class SqliteStore final : public ProgressStore {
 public:
  // Opens (or creates) the store at `path`, creating its folder. Only a file that is not a
  // database or fails its integrity check is damaged: it is moved aside, never deleted, and a
  // fresh store starts. Throws StoreInUse while another store object (in this process or
  // another) has the same path open, StoreUnavailable when a healthy or missing file cannot be
  // opened for writing (nothing is moved or written then), and std::runtime_error when even a
  // fresh store cannot be made.
  static std::unique_ptr<SqliteStore> open(const std::string& path,
                                           StoreOpenReport* report = nullptr,
                                           StoreSync sync = StoreSync::kOnCommit);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Reads come from memory; the table is loaded once, at open. Use from one thread.
  int get_int(std::string_view key, int fallback = 0) const override;
  // Returns once the value is committed (and synced to disk with StoreSync::kEachWrite). Throws
  // std::runtime_error when it could not be (disk full, I/O error); the stored value is then the
  // old one.
  void set_int(std::string_view key, int value) override;
  bool has_key(std::string_view key) const override;

 private:
  struct Impl;
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Opens the store at `path` for a player: a store that cannot be written is read as far as it
// can be and the game plays on in memory (`report->message` says so); a store in use by another
// copy of the game still throws StoreInUse.
std::unique_ptr<UnsavedOverlay> open_store_for_play(const std::string& path,
                                                    StoreOpenReport* report = nullptr,
                                                    StoreSync sync = StoreSync::kOnCommit);

// $XDG_DATA_HOME/velmora/progress.db, else ~/.local/share/velmora/progress.db.
std::string default_store_path();
// The folder of the player's data (the store, analytics): the folder of default_store_path().
std::string default_data_dir();

}  // namespace host
