/*
 * Adds the vehicle component classes to the registry it is given, one call per class. A new
 * component needs its header included above and its own `add` line here before content can name it
 * through this registry.
 */
#include "vehicles/register.h"

#include "vehicles/camera_distance.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_dummy_on.h"
#include "vehicles/fork_buttons.h"
#include "vehicles/fork_controller.h"
#include "vehicles/lookat_target.h"
#include "vehicles/new_car_controller.h"
#include "vehicles/new_car_user_control.h"
#include "vehicles/practice_yard.h"

void register_vehicles_components(host::ClassRegistry& registry) {
  registry.add<CarController>();
  registry.add<CameraDistance>();
  registry.add<LookatTarget>();
  registry.add<CarDummyOn>();
  registry.add<ForkController>();
  registry.add<NewCarController>();
  registry.add<NewCarUserControl>();
  registry.add<ForkButtons>();
  registry.add<PracticeYard>();
  registry.add<PracticeYardSign>();
}
