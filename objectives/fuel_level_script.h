// A fuel stop on the way: the vehicle carrying this component, entering a "FuelPoint" marker, is
// held there for 5 s under the fuelling overlay; then the level's parking marker appears and the
// vehicle is given back. The marker stays, so leaving and coming back stops the vehicle again.
//
// Content: on the player's vehicle (a RigidBody, the kit's VehicleController and an
// "All Audio Sources" child); the fuel point is a trigger volume tagged "FuelPoint".
//   FuelCanves     the fuelling overlay, shown for the 5 s.
//   MainParkPoint  the parking marker shown after fuelling.
//   fuelfull       hidden after fuelling (the "fuel here" sign).
#pragma once

#include "platform/host/describe.h"

class FuelLevelScript : public host::Component {
 public:
  HOST_COMPONENT(FuelLevelScript)
  static void describe(host::Describer<FuelLevelScript>& d) {
    d.field("FuelCanves", &FuelLevelScript::FuelCanves);
    d.field("MainParkPoint", &FuelLevelScript::MainParkPoint);
    d.field("fuelfull", &FuelLevelScript::fuelfull);
    d.op("DelayFuelOff", &FuelLevelScript::DelayFuelOff);
  }

  host::Ref<host::GameObject> FuelCanves;
  host::Ref<host::GameObject> MainParkPoint;
  host::Ref<host::GameObject> fuelfull;

  void on_trigger_enter(const host::Contact& contact) override;

  void DelayFuelOff();
};
