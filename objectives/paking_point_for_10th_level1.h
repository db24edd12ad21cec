// The tenth level's dirty car: it drives into the car wash ("ParkPointTruck"), comes out clean,
// parks on its "ParkPoint" spot, and the player takes over `Nextcar` and the final marker.
#pragma once

#include <string>

#include "platform/host/describe.h"
#include "platform/host/material.h"

class PakingPointfor10thLevel1 : public host::Component {
 public:
  HOST_COMPONENT(PakingPointfor10thLevel1)
  static void describe(host::Describer<PakingPointfor10thLevel1>& d) {
    d.field("Cube", &PakingPointfor10thLevel1::Cube);
    d.field("Camera", &PakingPointfor10thLevel1::Camera);
    d.field("CarWashMachine", &PakingPointfor10thLevel1::CarWashMachine);
    d.field("Water1", &PakingPointfor10thLevel1::Water1);
    d.field("Water2", &PakingPointfor10thLevel1::Water2);
    d.field("shine", &PakingPointfor10thLevel1::shine);
    d.field("Nextcar", &PakingPointfor10thLevel1::Nextcar);
    d.field("Next_ParkingPoint", &PakingPointfor10thLevel1::Next_ParkingPoint);
    d.field("FinalParkPoint", &PakingPointfor10thLevel1::FinalParkPoint);
    d.field("carmat", &PakingPointfor10thLevel1::carmat);
    d.field("dirty", &PakingPointfor10thLevel1::dirty);
    d.field("clearTex", &PakingPointfor10thLevel1::clearTex);
    d.op("CarWashMachine_Anim", &PakingPointfor10thLevel1::CarWashMachine_Anim);
    d.op("Car_Anim", &PakingPointfor10thLevel1::Car_Anim);
    d.op("disableshine", &PakingPointfor10thLevel1::disableshine);
    d.op("Img_false", &PakingPointfor10thLevel1::Img_false);
  }

  host::Ref<host::GameObject> Cube;            // the car's pose inside the wash
  host::Ref<host::GameObject> Camera;          // the car-wash scene's camera
  host::Ref<host::GameObject> CarWashMachine;  // its Animator runs only while washing
  host::Ref<host::GameObject> Water1;
  host::Ref<host::GameObject> Water2;
  host::Ref<host::GameObject> shine;  // sparkle on the clean car
  host::Ref<host::GameObject> Nextcar;
  host::Ref<host::GameObject> Next_ParkingPoint;  // the parking spot, shown after the wash
  host::Ref<host::GameObject> FinalParkPoint;     // the marker for Nextcar
  host::Ref<host::Material> carmat;               // the washed car's body material
  std::string dirty;                              // main textures of carmat
  std::string clearTex;

  void on_start() override;
  void on_trigger_enter(const host::Contact& contact) override;

  void CarWashMachine_Anim();
  void Car_Anim();
  void disableshine();
  void Img_false();
};
