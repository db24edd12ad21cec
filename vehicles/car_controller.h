// The game's own minimal car drive, beside the vehicle kit: every physics step it reads the
// player's input ("Horizontal", "Vertical" and the held Space key), drives the two front wheels,
// brakes all four while Space is held, steers the front wheels and puts the four visible wheel
// models where the simulated wheels are. Throttle and brake are independent.
//
// Content: the car's object carries a RigidBody and this component; its four WheelColliders sit
// on child objects (front wheels ahead, +z) named by the four `...WheelCollider` fields, and the
// four visible wheel models are other objects (not the collider objects, which the wheel models'
// moves would drag along), named by the `...WheelTransform` fields. `motorForce` (newton metres
// per front wheel at full input), `breakForce` (newton metres per wheel) and `maxSteerAngle`
// (degrees) have no defaults: set them. A missing wheel or model stops that step with one logged
// error; what the step wrote before stays, and the next step tries again.
#pragma once

#include "platform/host/describe.h"
#include "platform/physics/wheel_collider.h"

class CarController : public host::Component {
 public:
  HOST_COMPONENT(CarController)
  static void describe(host::Describer<CarController>& d);

  float horizontalInput = 0;
  float verticalInput = 0;
  float currentSteerAngle = 0;
  float currentbreakForce = 0;
  bool isBreaking = false;

  float motorForce = 0;
  float breakForce = 0;
  float maxSteerAngle = 0;

  host::Ref<physics::WheelCollider> frontLeftWheelCollider;
  host::Ref<physics::WheelCollider> frontRightWheelCollider;
  host::Ref<physics::WheelCollider> rearLeftWheelCollider;
  host::Ref<physics::WheelCollider> rearRightWheelCollider;

  host::Ref<host::GameObject> frontLeftWheelTransform;
  host::Ref<host::GameObject> frontRightWheelTransform;
  host::Ref<host::GameObject> rearLeftWheelTransform;
  host::Ref<host::GameObject> rearRightWheelTransform;

  void on_physics_step() override;

 private:
  void GetInput();
  void HandleMotor();
  void HandleSteering();
  void UpdateWheels();
  void ApplyBreaking();
  static void UpdateSingleWheel(const host::Ref<physics::WheelCollider>& wheelCollider,
                                const host::Ref<host::GameObject>& wheelTransform);
};
