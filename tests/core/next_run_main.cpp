// A second run of the game on the same progress store, for the test that a granted control
// scheme ends with the process. Exit 0: this run starts with the touch buttons and reads the
// first run's store; 1: another scheme; 2: the store is not the first run's.
#include <cstdio>
#include <cstdlib>

#include "common/progress_keys.h"
#include "platform/host/progress_store.h"
#include "platform/vehicle_kit/vehicle_kit.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s STORE COINS\n", argv[0]);
    return 64;
  }
  if (vehicle_kit::control_scheme() != vehicle_kit::ControlScheme::kTouchButtons) return 1;
  auto store = host::SqliteStore::open(argv[1]);
  return store->get_int(keys::kCoinsReward) == std::atoi(argv[2]) ? 0 : 2;
}
