// The progress store: string keys to integers, every write durable when the call returns.
#pragma once

#include <memory>
#include <optional>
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

// What opening the on-disk store did, for the caller to tell the player.
struct StoreOpenReport {
  std::string path;
  // Set when the file at `path` could not be opened or failed its integrity check and was moved
  // here; the store then starts fresh.
  std::optional<std::string> moved_aside_to;
  std::string message;  // one clear sentence naming both paths, empty when nothing happened
};

// The embedded default: one SQLite database, synchronous writes in WAL mode.
class SqliteStore final : public ProgressStore {
 public:
  // Opens (or creates) the store at `path`, creating its folder. A damaged file is moved aside,
  // never deleted. Throws std::runtime_error only when even a fresh store cannot be made, or when
  // the file is healthy but held busy by another process (it is then left where it is).
  static std::unique_ptr<SqliteStore> open(const std::string& path,
                                           StoreOpenReport* report = nullptr);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Reads come from memory; the table is loaded once, at open. Use from one thread.
  int get_int(std::string_view key, int fallback = 0) const override;
  // Returns once the value is committed and synced to disk. Throws std::runtime_error when it
  // could not be (disk full, I/O error); the stored value is then the old one.
  void set_int(std::string_view key, int value) override;
  bool has_key(std::string_view key) const override;

 private:
  struct Impl;
  explicit SqliteStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// $XDG_DATA_HOME/velmora/progress.db, else ~/.local/share/velmora/progress.db.
std::string default_store_path();
// The folder of the player's data (the store, analytics): the folder of default_store_path().
std::string default_data_dir();

}  // namespace host
