// The one way a coin balance changes: every award, reward, doubling and purchase adds a signed
// amount through here. The store holds 32-bit integers, so a sum beyond them stops at the top
// (or the bottom) instead of wrapping into a balance of the other sign.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/host/progress_store.h"

namespace coins {

constexpr int saturating_add(int balance, std::int64_t amount) {
  const std::int64_t sum = std::int64_t{balance} + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Adds `amount` to the balance stored at `key` (absent reads 0) and returns the new balance.
inline int add(host::ProgressStore& store, std::string_view key, std::int64_t amount) {
  const int balance = saturating_add(store.get_int(key, 0), amount);
  store.set_int(key, balance);
  return balance;
}

}  // namespace coins
