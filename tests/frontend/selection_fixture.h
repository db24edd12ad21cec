// The vehicle and character screens built in code, in a chain of stand-in scenes at the build
// indices the screens lead to.
#pragma once

#include <vector>

#include "fixture.h"
#include "frontend/car_selection.h"
#include "frontend/charactor_selection.h"

namespace fixture {

// The screens reach these two scenes by build index, so their place in the list set by open() is
// what counts; the names only let the tests tell which scene is loaded.
inline const char* const kCharacterScene = "Character Selection";
inline const char* const kLoadingScene = "Loading GamePlay";

// One set of pointers and checks for both screens. Screen must offer models(), buy_button() and
// price_tag() as functions whose results can be assigned to or filled, and the other members under
// the field names used in build(). Renaming one of those in a single class stops that
// instantiation from compiling.
template <class Screen>
struct Selection {
  Screen* screen = nullptr;
  std::vector<host::GameObject*> models;
  std::vector<host::GameObject*> specs;
  host::GameObject* buy = nullptr;
  host::GameObject* video = nullptr;
  host::GameObject* select = nullptr;
  host::GameObject* low_cash = nullptr;
  host::GameObject* lock = nullptr;
  host::Text* cash = nullptr;
  host::Text* price = nullptr;
  host::GameObject* loading = nullptr;
  host::GameObject* loading2 = nullptr;
  host::GameObject* tag = nullptr;

  void build(host::World& w, const std::vector<int>& prices) {
    click_sounds(w);
    // The same object is filled again on each load. Without clearing, pointers from the previous
    // scene would stay at the front of the lists, and on_view() would read them.
    models.clear();
    specs.clear();
    auto& stage = object(w, "Models");
    auto& canvas = object(w, "Canvas");
    for (std::size_t k = 0; k < prices.size(); ++k) {
      // As authored: item 0 on view, the others hidden.
      models.push_back(&object(w, "Model " + std::to_string(k), &stage, k == 0));
      specs.push_back(&object(w, "Spec " + std::to_string(k), &canvas, k == 0));
    }
    buy = &object(w, "Buy", &canvas);
    video = &object(w, "WatchVideo", &canvas);
    select = &object(w, "Select", &canvas);
    low_cash = &object(w, "LowCash", &canvas, false);
    lock = &object(w, "Lock", &canvas);
    cash = &text(w, "Cash", &canvas);
    tag = &object(w, "PriceTag", &canvas);
    // The label is a child of the tag, so hiding the tag takes the price off view while its text
    // stays readable to the tests.
    price = &text(w, "Price", tag);
    loading = &object(w, "loading", &canvas, false);
    loading2 = &object(w, "loading2", &canvas, false);

    screen = &object(w, "Showroom").add_component<Screen>();
    // Models and specifications are added in the order of the price list, so index k means the
    // same item in all three.
    for (std::size_t k = 0; k < prices.size(); ++k) {
      screen->models().push_back(models[k]);
      screen->specification.push_back(specs[k]);
    }
    screen->prices = prices;
    screen->buy_button() = buy;
    screen->price_tag() = tag;
    screen->watchVideoToBuy = video;
    screen->Selectbtn = select;
    screen->LowCashText = low_cash;
    screen->LockImage = lock;
    screen->cash = cash;
    screen->CashRequired = price;
    screen->loading = loading;
    screen->loading2 = loading2;
  }

  // The model on view, or -1 when none or more than one is.
  int on_view() const {
    int found = -1;
    for (std::size_t k = 0; k < models.size(); ++k) {
      if (models[k]->active_self()) {
        // A second active model also gives -1, so a test expecting an index fails when browsing
        // leaves the old model showing.
        if (found >= 0) return -1;
        found = static_cast<int>(k);
      }
    }
    return found;
  }
  // Same rule as on_view(), applied to the specification panels; kept separate because the screen
  // tracks the two with separate numbers, c_no and spe_no.
  int spec_on_view() const {
    int found = -1;
    for (std::size_t k = 0; k < specs.size(); ++k) {
      if (specs[k]->active_self()) {
        if (found >= 0) return -1;
        found = static_cast<int>(k);
      }
    }
    return found;
  }
  // Not the opposite of looks_owned(): with only some of the controls switched, both return false.
  // Tests therefore assert the state they expect and do not negate the other one.
  bool looks_locked() const {
    return buy->active_self() && video->active_self() && lock->active_self() &&
           !select->active_self();
  }
  bool looks_owned() const {
    return !buy->active_self() && !video->active_self() && !lock->active_self() &&
           select->active_self();
  }
};

// Build indices 0 to 4, with the two screens at 2 and 3; four vehicles, three characters.
struct Showrooms {
  FakeMediation* ads = nullptr;
  Selection<Car_Selection> cars;
  Selection<Charactor_Selection> characters;
  // The vehicle list is one longer than the character list, so index 3 is an item on one screen
  // and out of range on the other.
  std::vector<int> car_prices{0, 300, 600, 900};
  std::vector<int> character_prices{0, 200, 400};

  // Registers both screens and then loads the scene named by `first`. Coins or flags that the
  // first build should see must be in the store before this call. The builders capture `this`, so
  // the object must not move afterwards.
  void open(host::World& w, const char* first) {
    ads = &fake_mediation(w);
    empty_scene(w, "First");
    empty_scene(w, scenes::kMainMenu);
    empty_scene(w, kLoadingScene);
    w.register_scene(scenes::kVehicleSelection,
                     [this](host::World& world) { cars.build(world, car_prices); });
    w.register_scene(kCharacterScene,
                     [this](host::World& world) { characters.build(world, character_prices); });
    // Order is what the scene tests rely on: forward is one index up and back is one down. From
    // the vehicle screen at 2 that leads to 3 or 1, from the character screen at 3 to 4 or 2.
    w.set_build_list(
        {"First", scenes::kMainMenu, scenes::kVehicleSelection, kCharacterScene, kLoadingScene});
    load(w, first);
  }
};

}  // namespace fixture
