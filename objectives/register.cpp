#include "objectives/register.h"

#include "objectives/airoplane_load_point.h"
#include "objectives/pak_point_1st_vehcile.h"
#include "objectives/pak_point_2nd_vehcile.h"
#include "objectives/paking_point_for_10th_level1.h"
#include "objectives/paking_point_for_1st_level.h"
#include "objectives/paking_point_for_2nd_vehcile.h"
#include "objectives/paking_point_for_4th_level.h"
#include "objectives/paking_point_for_8th_level.h"
#include "objectives/park_car_second.h"
#include "objectives/truck_loading.h"
#include "objectives/vehicle_load_point.h"
#include "objectives/wood_load_point.h"

void register_objectives_components(host::ClassRegistry& registry) {
  registry.add<PakingPointfor1stLevel>();
  registry.add<PakPoint_1stVehcile>();
  registry.add<PakPoint_2ndVehcile>();
  registry.add<PakingPointfor2ndVehcile>();
  registry.add<ParkCarSecond>();
  registry.add<PakingPointfor4thLevel>();
  registry.add<PakingPointfor8thLevel>();
  registry.add<PakingPointfor10thLevel1>();
  registry.add<VehicleLoadPoint>();
  registry.add<AiroplaneLoadPoint>();
  registry.add<TruckLoading>();
  registry.add<WoodLoadPoint>();
}
