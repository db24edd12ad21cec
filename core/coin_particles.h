// Collectibles on the player's vehicle: a coin, heart or star met on the way adds 20 to the
// stored balance at once, flashes its pick-up effect, plays a voice clip, and a second later the
// coin labels count up to the new balance one coin at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host/describe.h"
#include "platform/host/sequence.h"

class Coin_Particles : public host::Component {
 public:
  HOST_COMPONENT(Coin_Particles)
  static void describe(host::Describer<Coin_Particles>& d) {
    d.field("currentcoins", &Coin_Particles::currentcoins);
    d.sequence("coinadder", &Coin_Particles::coinadder);
  }

  // What one collectible is worth.
  static constexpr int kPickUpValue = 20;

  int currentcoins = 0;  // the balance the coin labels show at the moment

  void on_start() override;
  void on_trigger_enter(const host::Contact& contact) override;

  // Counts the labels up from `currentcoins` to the stored balance, a second after a pick-up.
  host::Sequence coinadder();

 private:
  // Index of the pick-up effect for a collectible's tag (coin, heart, star), or -1.
  static int effect_of(std::string_view tag);
  int stored_balance() const;
  void write_labels(std::int64_t coins) const;
  void hide_effects() const;
};
