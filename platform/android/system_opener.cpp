#include "platform/android/system_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace android {

SystemOpener::SystemOpener(std::string program, std::vector<std::string> schemes)
    : program_(std::move(program)), schemes_(std::move(schemes)) {}

SystemOpener::~SystemOpener() {
  // Openers hand over to a browser or mail app and end; a slow one is not waited for here, and
  // one that is still running when the game ends is adopted by the system.
  reap_finished();
}

namespace {

// Unicode format characters (and the C1 controls) in `text`, or text that is no valid UTF-8: such
// an address may show as something else than it opens (a right-to-left override turns
// "evil.com/gpj.exe" around), so it is refused like a control character.
bool has_hidden_characters(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (c > 0xF4 || length == 0 || i + length > text.size()) return true;
    char32_t cp = c & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return true;
      cp = (cp << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return true;
    const bool format = (cp >= 0x80 && cp <= 0x9F) || cp == 0xAD || (cp >= 0x600 && cp <= 0x605) ||
                        cp == 0x61C || cp == 0x6DD || cp == 0x70F || cp == 0x180E ||
                        (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
                        (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
                        (cp >= 0xFFF9 && cp <= 0xFFFB) || cp == 0x110BD ||
                        (cp >= 0x1D173 && cp <= 0x1D17A) || (cp >= 0xE0000 && cp <= 0xE007F);
    if (format) return true;
    i += length;
  }
  return false;
}

}  // namespace

bool SystemOpener::accepts(const std::string& address, std::string_view only_scheme) const {
  auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) return false;
  if (!only_scheme.empty() && scheme != only_scheme) return false;
  const bool blank_or_control = std::any_of(address.begin(), address.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f;
  });
  return !blank_or_control && !has_hidden_characters(address);
}

void SystemOpener::open(const std::string& address, std::string_view only_scheme) {
  if (!accepts(address, only_scheme)) {
    throw OpenError("not an address the game opens: \"" + address + "\"");
  }
  reap_finished();
  std::string program = program_;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // What the opener prints is no part of the game's screen: its output goes nowhere, and a
  // failure is told in one line through the report.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  int rc = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (rc != 0) {
    std::string why = "cannot start \"" + program_ + "\": " + std::strerror(rc);
    if (report_) report_("could not open " + address + ": " + why);
    throw OpenError(why);
  }
  children_.push_back({pid, address});
}

std::vector<int> SystemOpener::wait_for_children() {
  std::vector<int> codes;
  for (const auto& [pid, address] : children_) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
      codes.push_back(-1);
    } else if (WIFEXITED(status)) {
      codes.push_back(WEXITSTATUS(status));
      if (report_ && WEXITSTATUS(status) != 0) {
        report_("could not open " + address + ": \"" + program_ + "\" exited with " +
                std::to_string(WEXITSTATUS(status)));
      }
    } else {
      codes.push_back(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    }
  }
  children_.clear();
  return codes;
}

void SystemOpener::reap_finished() {
  std::erase_if(children_, [this](const Child& c) {
    int status = 0;
    pid_t r = waitpid(c.pid, &status, WNOHANG);
    if (r == c.pid && report_ && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      report_("could not open " + c.address + ": \"" + program_ + "\" exited with " +
              std::to_string(WEXITSTATUS(status)));
    }
    return r != 0;  // ended (reaped) or not ours any more
  });
}

}  // namespace android
