/*
 * Adds the parking, carrier and scenery component classes to the registry it is given, one call
 * per class. Each call names its class as a template argument, so the class's header has to be
 * included above. A new script therefore needs two edits here, an include and an add line. An
 * include alone compiles but registers nothing.
 */
#include "objectives/register.h"

#include "objectives/airoplane_load_point.h"
#include "objectives/barrier_open.h"
#include "objectives/boat_destroy.h"
#include "objectives/door_open_script.h"
#include "objectives/fuel_level_script.h"
#include "objectives/level6_cinematics.h"
#include "objectives/level8_fork_set.h"
#include "objectives/level_arrow_off.h"
#include "objectives/pak_point_1st_vehcile.h"
#include "objectives/pak_point_2nd_vehcile.h"
#include "objectives/paking_point_for_10th_level1.h"
#include "objectives/paking_point_for_1st_level.h"
#include "objectives/paking_point_for_2nd_vehcile.h"
#include "objectives/paking_point_for_4th_level.h"
#include "objectives/paking_point_for_8th_level.h"
#include "objectives/park_car_second.h"
#include "objectives/pick_trailer_script.h"
#include "objectives/police_car_unload.h"
#include "objectives/ramp_script.h"
#include "objectives/scenery/camrotate.h"
#include "objectives/scenery/instenciat.h"
#include "objectives/scenery/reset.h"
#include "objectives/scenery/shining_item.h"
#include "objectives/scenery/tirerotate.h"
#include "objectives/scenery/truck_brake.h"
#include "objectives/scenery/water_particles.h"
#include "objectives/ship_collider.h"
#include "objectives/speed_truck_slow.h"
#include "objectives/train_animation.h"
#include "objectives/truck_loading.h"
#include "objectives/truck_un_load.h"
#include "objectives/vehicle_load_point.h"
#include "objectives/wood_down_script.h"
#include "objectives/wood_load_point.h"

// The registry belongs to the caller and is only filled here. The 34 script headers yield 35
// classes, because DoorOpenScript and DoorOpenScript1 share the one door header in the list.
void register_objectives_components(host::ClassRegistry& registry) {
  registry.add<PakingPointfor1stLevel>();
  registry.add<PakPoint_1stVehcile>();
  registry.add<PakPoint_2ndVehcile>();
  registry.add<PakingPointfor2ndVehcile>();
  // The names a class gives its ops in describe are the ones its invoke calls use, as with
  // "CutSceneDelay" here, so rename both together.
  registry.add<ParkCarSecond>();
  registry.add<PakingPointfor4thLevel>();
  registry.add<PakingPointfor8thLevel>();
  registry.add<PakingPointfor10thLevel1>();
  registry.add<VehicleLoadPoint>();
  registry.add<AiroplaneLoadPoint>();
  registry.add<TruckLoading>();
  registry.add<WoodLoadPoint>();
  registry.add<Level6Cinematics>();
  registry.add<BarrierOpen>();
  registry.add<DoorOpenScript>();
  registry.add<DoorOpenScript1>();
  registry.add<RampScript>();
  registry.add<ShipCollider>();
  registry.add<FuelLevelScript>();
  registry.add<Train_Animation>();
  registry.add<SpeedTruckSlow>();
  registry.add<LevelArrowOff>();
  registry.add<BoatDestroy>();
  registry.add<TruckBrake>();
  registry.add<WaterParticles>();
  registry.add<tirerotate>();
  registry.add<camrotate>();
  registry.add<instenciat>();
  registry.add<ShiningItem>();
  // Reset describes no fields or ops, but it still needs registering for content to name it.
  registry.add<Reset>();
  registry.add<WoodDownScript>();
  registry.add<TruckUnLoad>();
  registry.add<PoliceCarUnload>();
  registry.add<PickTrailerScript>();
  registry.add<Level8ForkSet>();
}
