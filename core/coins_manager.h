// Coins flying across the screen to a counter: a preparation makes a stock of hidden coin images
// under this object, and a burst sends them from a start position to the counter, each over its
// own flight time, counting every one that lands.
#pragma once

#include <vector>

#include "platform/host/audio.h"
#include "platform/host/describe.h"
#include "platform/tween/tween.h"

class CoinsManager : public host::Component {
 public:
  HOST_COMPONENT(CoinsManager)
  static void describe(host::Describer<CoinsManager>& d) {
    d.field("animatedCoinTemplate", &CoinsManager::animatedCoinTemplate);
    d.field("target", &CoinsManager::target);
    d.field("maxCoins", &CoinsManager::maxCoins);
    d.field("coinsQueue", &CoinsManager::coinsQueue);
    d.field("minAnimDuration", &CoinsManager::minAnimDuration);
    d.field("maxAnimDuration", &CoinsManager::maxAnimDuration);
    d.field("easeType", &CoinsManager::easeType);
    d.field("spread", &CoinsManager::spread);
    d.field("targetPosition", &CoinsManager::targetPosition);
    d.field("CoinAudio", &CoinsManager::CoinAudio);
    d.field("Coins", &CoinsManager::Coins);
    d.op("PrepareCoins", &CoinsManager::PrepareCoins);
    d.op("PickCoins", &CoinsManager::PickCoins);
    d.op("AddCoins", &CoinsManager::AddCoins);
    d.op("CountCoins", &CoinsManager::CountCoins);
  }

  // How many coins the scheduled burst asks for.
  static constexpr int kBurstAmount = 100;

  host::Ref<host::GameObject> animatedCoinTemplate;     // one flying coin
  host::Ref<host::GameObject> target;                   // where the coins fly to
  int maxCoins = 0;                                     // coins one preparation makes
  std::vector<host::Ref<host::GameObject>> coinsQueue;  // prepared coins, oldest first
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 1;
  tween::Ease easeType = tween::kDefaultEase;
  float spread = 0;             // horizontal scatter of the start positions
  host::Vec3 targetPosition{};  // the target's world position when this was created
  host::Ref<host::AudioSource> CoinAudio;
  int Coins = 0;  // coins that have landed

  void on_created() override;

  void PrepareCoins();
  void PickCoins();
  void CountCoins();
  void AddCoins(host::Vec3 position, int amount);

 private:
  void prepare(double burst_delay);
  void Animate(host::Vec3 from, int amount);
  // The next prepared coin still there, or null when none is left.
  host::GameObject* take_coin();
};
