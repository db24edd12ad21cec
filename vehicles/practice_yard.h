// The practice yard: a small walled yard, reached from the main menu, where the player tries the
// game's own two cars. One car is driven at a time (the kit camera follows it); the other is
// parked with its brakes on. A read-out shows the driven car's speed and, for the arcade car,
// its gear and engine revolutions as NewCarController reports them.
//
// Content: the yard scene "Practice Yard" has one object with PracticeYard; `ArcadeCar` is a car
// with NewCarController and NewCarUserControl, `MinimalCar` one with CarController (each with its
// wheel colliders on child objects); `Readout` is the read-out label. The scene's buttons call
// "DriveArcadeCar", "DriveMinimalCar" and "BackToMenu". The yard starts with the arcade car. The
// main menu's button calls "OpenPracticeYard" on a PracticeYardSign.
#pragma once

#include <string>

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class PracticeYard : public host::Component {
 public:
  HOST_COMPONENT(PracticeYard)
  static void describe(host::Describer<PracticeYard>& d) {
    d.field("ArcadeCar", &PracticeYard::ArcadeCar);
    d.field("MinimalCar", &PracticeYard::MinimalCar);
    d.field("Readout", &PracticeYard::Readout);
    d.op("DriveArcadeCar", &PracticeYard::DriveArcadeCar);
    d.op("DriveMinimalCar", &PracticeYard::DriveMinimalCar);
    d.op("BackToMenu", &PracticeYard::BackToMenu);
  }

  // The brake torque a parked car's wheels hold, newton metres.
  static constexpr float kParkingBrake = 5000;

  host::Ref<host::GameObject> ArcadeCar;
  host::Ref<host::GameObject> MinimalCar;
  host::Ref<host::Text> Readout;

  void DriveArcadeCar();
  void DriveMinimalCar();
  void BackToMenu();
  void on_start() override;
  void on_frame() override;

  // What the read-out says about `car` now: its name, speed, and gear and revs when it has them.
  static std::string readout_for(const host::GameObject& car);

 private:
  void drive(bool arcade);
};

// The main menu's way into the yard.
class PracticeYardSign : public host::Component {
 public:
  HOST_COMPONENT(PracticeYardSign)
  static void describe(host::Describer<PracticeYardSign>& d) {
    d.op("OpenPracticeYard", &PracticeYardSign::OpenPracticeYard);
  }
  static constexpr const char* kScene = "Practice Yard";

  void OpenPracticeYard();
};
