// Settings read at start (outside addresses, ad identifiers, debug switches): names to text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Keeps settings as plain text in one map; typed reading happens at the call, and a missing key is
// an ordinary result.
class Settings {
 public:
  std::optional<std::string> get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  std::string get_or(std::string_view key, std::string fallback) const {
    // A key stored with empty text counts as present, so the fallback is not used for it.
    if (auto v = get(key)) return *v;
    return fallback;
  }
  // The match is exact: "TRUE", "yes" and a missing key all read as false.
  bool flag(std::string_view key) const {
    auto v = get(key);
    return v && (*v == "true" || *v == "1");
  }
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  const std::map<std::string, std::string, std::less<>>& all() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace host
