#include "core/coin_particles.h"

#include <array>
#include <cstdint>
#include <string>

#include "common/coins.h"
#include "common/progress_keys.h"
#include "core/ui_game_manager.h"
#include "platform/host/world.h"

namespace {
// In the order of the manager's effects: CoinPick_Particel, CoinPick_Particel1, CoinPick_Particel2.
constexpr std::array<std::string_view, 3> kCollectibleTags = {"coin", "Heart", "Star"};

host::Ref<host::GameObject>& effect(UIGame_Manager& m, int index) {
  switch (index) {
    case 0:
      return m.CoinPick_Particel;
    case 1:
      return m.CoinPick_Particel1;
    default:
      return m.CoinPick_Particel2;
  }
}
}  // namespace

int Coin_Particles::effect_of(std::string_view tag) {
  for (std::size_t i = 0; i < kCollectibleTags.size(); ++i) {
    if (kCollectibleTags[i] == tag) return static_cast<int>(i);
  }
  return -1;
}

void Coin_Particles::on_start() {
  host::ProgressStore& store = world().store();
  // A balance can only go below zero through a fault elsewhere; it is mended here.
  if (store.get_int(keys::kCoinsReward, 0) < 0) store.set_int(keys::kCoinsReward, 0);
  currentcoins = store.get_int(keys::kCoinsReward, 0);
  write_labels(currentcoins);
}

void Coin_Particles::on_trigger_enter(const host::Contact& contact) {
  host::GameObject* other = contact.object;
  if (!other) return;
  const int kind = effect_of(other->tag());
  if (kind < 0) return;
  // A vehicle with several colliders meets a collectible with each of them, possibly in the same
  // physics step: only the first meeting takes it.
  if (!other->active_in_hierarchy()) return;

  other->set_active(false);
  host::ProgressStore& store = world().store();
  coins::add(store, keys::kCoinsReward, kPickUpValue);
  UIGame_Manager& m = UIGame_Manager::instance.get();
  effect(m, kind)->set_active(true);
  start_sequence("coinadder", coinadder());

  if (m.femaleSsound.empty()) throw host::MissingReference("femaleSsound[0]", "UIGame_Manager");
  const int clip = world().random_range(0, static_cast<int>(m.femaleSsound.size()));
  m.Femaletalk->clip = m.femaleSsound[static_cast<std::size_t>(clip)];
  m.Femaletalk->play();
}

host::Sequence Coin_Particles::coinadder() {
  co_await host::wait_seconds(1);
  if (stored_balance() <= currentcoins) co_return;
  // The bound is read afresh each turn: a pick-up during the count extends it, and the count that
  // pick-up starts a second later finds nothing left.
  // Wide enough to step past a balance at the top of the int range.
  for (std::int64_t i = currentcoins; i <= stored_balance(); ++i) {
    co_await host::wait_seconds(0.02);
    hide_effects();
    write_labels(i);
    currentcoins = stored_balance();
  }
}

int Coin_Particles::stored_balance() const {
  return world().store().get_int(keys::kCoinsReward, 0);
}

void Coin_Particles::write_labels(std::int64_t coins) const {
  UIGame_Manager& m = UIGame_Manager::instance.get();
  const std::string text = std::to_string(coins);
  m.CoinsText->text = text;
  m.victorycoin->text = text;
}

void Coin_Particles::hide_effects() const {
  UIGame_Manager& m = UIGame_Manager::instance.get();
  for (int i = 0; i < static_cast<int>(kCollectibleTags.size()); ++i) {
    effect(m, i)->set_active(false);
  }
}
