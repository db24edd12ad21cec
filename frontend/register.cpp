/*
 * Adds ten component classes to the registry it is given.
 */
#include "frontend/register.h"

#include "frontend/car_selection.h"
#include "frontend/charactor_selection.h"
#include "frontend/dummy_loading.h"
#include "frontend/level_selection.h"
#include "frontend/loading.h"
#include "frontend/menu_manager.h"
#include "frontend/panel_toggle.h"
#include "frontend/rate_us_handler.h"
#include "frontend/vehicle_showroom.h"

void register_frontend_components(host::ClassRegistry& registry) {
  registry.add<Loading>();
  registry.add<MyLoading>();
  registry.add<DummyLoading>();
  registry.add<Menu_Manager>();
  registry.add<Level_Selection>();
  registry.add<Car_Selection>();
  registry.add<Charactor_Selection>();
  // Not the same class as Car_Selection above: this is the showroom with its own ownership keys
  // and balance, so both entries are needed.
  registry.add<CarSelection>();
  registry.add<RateUsHandler>();
  registry.add<PanelToggle>();
}
