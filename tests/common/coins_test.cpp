// The one coin balance change: sums that fit are exact, sums past either end stop there.
#include "common/coins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int kTop = std::numeric_limits<int>::max();
constexpr int kBottom = std::numeric_limits<int>::min();

struct Sum {
  int balance;
  std::int64_t amount;
  int want;
};

TEST(Coins, SaturatingAddStopsAtEitherEndInsteadOfWrapping) {
  const Sum cases[] = {
      {50, 200, 250},
      {300, -300, 0},
      {kTop - 100, 200, kTop},
      {kTop, kTop, kTop},
      {kBottom + 5, -10, kBottom},
      {kTop, -1, kTop - 1},
      {-20, 500, 480},
      {0, std::int64_t{kTop} * 4, kTop},
  };
  for (const Sum& c : cases) {
    EXPECT_EQ(coins::saturating_add(c.balance, c.amount), c.want) << c.balance << " + " << c.amount;
  }
}

TEST(Coins, AddWritesTheNewBalanceUnderItsKey) {
  host::MemoryStore store;
  EXPECT_EQ(coins::add(store, "coinsreward", 200), 200);  // absent reads 0
  store.set_int("coinsreward", kTop - 1);
  EXPECT_EQ(coins::add(store, "coinsreward", 1000), kTop);
  EXPECT_EQ(store.get_int("coinsreward"), kTop);
  EXPECT_EQ(store.get_int("Score_Coins", -7), -7);  // other keys untouched
}

}  // namespace
