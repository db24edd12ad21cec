/*
 * Stocks hidden clones in a queue, then flies them to a point fixed at creation. PrepareCoins and
 * PickCoins differ only in the wait before CountCoins draws on the queue. AddCoins draws on that
 * queue at once, so coins fly only if some were prepared earlier.
 */
#include "core/coins_manager.h"

#include "platform/host/widgets.h"
#include "platform/host/world.h"

void CoinsManager::on_created() {
  targetPosition = target->position();
}

void CoinsManager::PrepareCoins() {
  prepare(0.5);
}

void CoinsManager::PickCoins() {
  prepare(0.1);
}

void CoinsManager::prepare(double burst_delay) {
  host::World& w = world();
  for (int i = 0; i < maxCoins; ++i) {
    host::GameObject& coin = w.instantiate(animatedCoinTemplate.get(), &game_object());
    if (auto* rect = coin.get_component<host::RectTransform>()) rect->anchored_position = {};
    host::Vec3 p = coin.local_position();
    coin.set_local_position({0, 0, p.z});
    coin.set_active(false);
    coinsQueue.emplace_back(&coin);
  }
  invoke("CountCoins", burst_delay);
}

void CoinsManager::CountCoins() {
  // The burst asks for 100 whatever maxCoins is: with 30 queued, 30 fly and 70 turns pass empty;
  // with 120, 20 stay queued for a later burst.
  Animate(game_object().position(), kBurstAmount);
}

void CoinsManager::AddCoins(host::Vec3 position, int amount) {
  Animate(position, amount);
}

host::GameObject* CoinsManager::take_coin() {
  while (!coinsQueue.empty()) {
    host::GameObject* coin = coinsQueue.front().try_get();
    // Removed before the check, so a dead entry is not met again.
    coinsQueue.erase(coinsQueue.begin());
    // A coin removed by something else since its preparation is passed over.
    if (coin && !coin->destroy_pending()) return coin;
  }
  return nullptr;
}

void CoinsManager::Animate(host::Vec3 from, int amount) {
  CoinAudio->play();
  host::World& w = world();
  for (int turn = 0; turn < amount; ++turn) {
    host::GameObject* coin = take_coin();
    if (!coin) continue;  // the stock is used up: this turn flies nothing
    coin->set_active(true);
    coin->set_position(from + host::Vec3{w.random_range(-spread, spread), 0, 0});
    const float seconds = w.random_range(minAnimDuration, maxAnimDuration);
    host::Ref<host::GameObject> landed(coin);
    tween::move(
        *coin, targetPosition, seconds, easeType,
        [this, landed] {
          host::GameObject& c = landed.get();
          c.set_active(false);
          ++Coins;
          world().destroy(c);
        },
        this);
  }
}
