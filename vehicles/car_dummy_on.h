// Holds a reference to a car dummy (a stand-in model of a vehicle) for the level's content; no
// code reads it and it does nothing by itself.
//
// Content: `CarDummy`, any object of the same scene or resource, or null.
#pragma once

#include "platform/host/describe.h"

class CarDummyOn : public host::Component {
 public:
  HOST_COMPONENT(CarDummyOn)
  static void describe(host::Describer<CarDummyOn>& d) {
    d.field("CarDummy", &CarDummyOn::CarDummy);
  }

  host::Ref<host::GameObject> CarDummy;
};
