/*
 * Debug and error lines go through one append that echoes and stores under a single mutex, so both
 * outputs keep the same order across threads.
 */
#include "platform/host/log.h"

namespace host {

void Log::debug(std::string text) {
  add(LogLine::Level::kDebug, std::move(text));
}
void Log::error(std::string text) {
  add(LogLine::Level::kError, std::move(text));
}

void Log::add(LogLine::Level level, std::string text) {
  std::lock_guard lock(mutex_);
  if (echo_) {
    // Echo before storing, because the push below moves the text away.
    std::fprintf(echo_, "%s%s\n", level == LogLine::Level::kError ? "error: " : "", text.c_str());
  }
  lines_.push_back({level, std::move(text)});
}

std::vector<LogLine> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool Log::contains(std::string_view fragment) const {
  return count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
std::size_t Log::count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (auto& l : lines_) n += l.text.find(fragment) != std::string::npos;
  return n;
}

std::size_t Log::error_count() const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (auto& l : lines_) n += l.level == LogLine::Level::kError;
  return n;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

// The stream is borrowed and not closed here, so it must stay open until another call replaces it.
void Log::set_echo(std::FILE* stream) {
  std::lock_guard lock(mutex_);
  echo_ = stream;
}

}  // namespace host
