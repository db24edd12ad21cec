// Hands an address to the desktop's opener program (xdg-open) as its one argument: the program
// is started directly, never through a shell, and only for the schemes the game uses.
#pragma once

#include <sys/types.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace android {

class OpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SystemOpener {
 public:
  // The store pages and the privacy page are https; the feedback e-mail is mailto.
  static std::vector<std::string> game_schemes() { return {"https", "mailto"}; }

  explicit SystemOpener(std::string program = "xdg-open",
                        std::vector<std::string> schemes = game_schemes());
  ~SystemOpener();
  SystemOpener(const SystemOpener&) = delete;
  SystemOpener& operator=(const SystemOpener&) = delete;

  // Starts the program with `address` and returns without waiting for it. Throws OpenError
  // when the address's scheme is not one of the schemes (or not `only_scheme`, when given), it
  // holds a blank, a control character, a format character (text direction overrides and the
  // like, which make an address read other than it is) or is no valid UTF-8, or the program
  // cannot be started (a desktop without an opener).
  void open(const std::string& address, std::string_view only_scheme = {});
  // Whether open() would accept the address (scheme and characters), without starting anything.
  bool accepts(const std::string& address, std::string_view only_scheme = {}) const;
  // Waits for every program started so far and gives their exit codes, oldest first.
  std::vector<int> wait_for_children();
  const std::string& program() const { return program_; }
  // Where a failure is told, one line each ("could not open ADDRESS: why"): a program that cannot
  // be started at once, one that exited with an error when it is next looked at (the next open,
  // or the end of the game). The program's own output goes nowhere.
  void set_report(std::function<void(const std::string&)> report) { report_ = std::move(report); }

 private:
  struct Child {
    pid_t pid;
    std::string address;
  };
  void reap_finished();

  std::string program_;
  std::vector<std::string> schemes_;
  std::vector<Child> children_;
  std::function<void(const std::string&)> report_;
};

}  // namespace android
