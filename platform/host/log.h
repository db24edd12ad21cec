// The debug and error logs. Lines are kept for checks and, when asked, echoed to a stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct LogLine {
  enum class Level { kDebug, kError };
  Level level;
  std::string text;
};

class Log {
 public:
  void debug(std::string text);
  void error(std::string text);
  // Every line so far (a copy: other threads may write while a check reads).
  std::vector<LogLine> lines() const;
  bool contains(std::string_view fragment) const;
  std::size_t count(std::string_view fragment) const;
  std::size_t error_count() const;
  void clear();
  // Echo lines as they are written ("error: " before error lines); null for none.
  void set_echo(std::FILE* stream);

 private:
  void add(LogLine::Level level, std::string text);
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  std::FILE* echo_ = nullptr;
};

}  // namespace host
