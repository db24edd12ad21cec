// The player's input as the game reads it: axes in -1..1 and keys by name.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace host {

// The names of the held keys the game reads, as the front ends press them.
namespace keys {
inline constexpr std::string_view kSpace = "Space";
inline constexpr std::string_view kPageUp = "PageUp";
inline constexpr std::string_view kPageDown = "PageDown";
}  // namespace keys

class Input {
 public:
  float axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
  }
  void set_axis(std::string_view name, float value) {
    axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
  }
  bool key(std::string_view name) const { return held_.count(name) > 0; }
  // True in the frame the key went down.
  bool key_down(std::string_view name) const { return down_.count(name) > 0; }
  void press_key(std::string_view name) {
    if (!key(name)) down_.emplace(name);
    held_.emplace(name);
  }
  void release_key(std::string_view name) { held_.erase(std::string(name)); }
  // Called by the frame loop at the end of every frame.
  void end_frame() { down_.clear(); }

 private:
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> held_;
  std::set<std::string, std::less<>> down_;
};

}  // namespace host
