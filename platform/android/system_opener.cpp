#include "platform/android/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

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

bool SystemOpener::accepts(const std::string& address) const {
  auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) return false;
  return std::none_of(address.begin(), address.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f;
  });
}

void SystemOpener::open(const std::string& address) {
  if (!accepts(address)) {
    throw OpenError("not an address the game opens: \"" + address + "\"");
  }
  reap_finished();
  std::string program = program_;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    throw OpenError("cannot start \"" + program_ + "\": " + std::strerror(rc));
  }
  children_.push_back(pid);
}

std::vector<int> SystemOpener::wait_for_children() {
  std::vector<int> codes;
  for (pid_t pid : children_) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
      codes.push_back(-1);
    } else if (WIFEXITED(status)) {
      codes.push_back(WEXITSTATUS(status));
    } else {
      codes.push_back(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    }
  }
  children_.clear();
  return codes;
}

void SystemOpener::reap_finished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // ended (reaped) or not ours any more
  });
}

}  // namespace android
