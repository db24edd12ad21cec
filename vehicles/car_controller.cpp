/*
 * Drives the car by a fixed sequence in each physics step: sample the input into fields, turn
 * those fields into torque and steering on the wheel colliders, then copy the collider poses to
 * the visible models. The fields are the only link between the stages, and each step overwrites
 * them.
 */
#include "vehicles/car_controller.h"

#include "platform/host/world.h"

void CarController::describe(host::Describer<CarController>& d) {
  d.field("horizontalInput", &CarController::horizontalInput);
  d.field("verticalInput", &CarController::verticalInput);
  d.field("currentSteerAngle", &CarController::currentSteerAngle);
  d.field("currentbreakForce", &CarController::currentbreakForce);
  d.field("isBreaking", &CarController::isBreaking);
  d.field("motorForce", &CarController::motorForce);
  d.field("breakForce", &CarController::breakForce);
  d.field("maxSteerAngle", &CarController::maxSteerAngle);
  d.field("frontLeftWheelCollider", &CarController::frontLeftWheelCollider);
  d.field("frontRightWheelCollider", &CarController::frontRightWheelCollider);
  d.field("rearLeftWheelCollider", &CarController::rearLeftWheelCollider);
  d.field("rearRightWheelCollider", &CarController::rearRightWheelCollider);
  d.field("frontLeftWheelTransform", &CarController::frontLeftWheelTransform);
  d.field("frontRightWheelTransform", &CarController::frontRightWheelTransform);
  d.field("rearLeftWheelTransform", &CarController::rearLeftWheelTransform);
  d.field("rearRightWheelTransform", &CarController::rearRightWheelTransform);
}

// GetInput goes first because HandleMotor and HandleSteering read the fields it fills; after them,
// it would leave the car acting on the previous step's input.
void CarController::on_physics_step() {
  GetInput();
  HandleMotor();
  HandleSteering();
  UpdateWheels();
}

void CarController::GetInput() {
  const host::Input& in = world().input();
  horizontalInput = in.axis("Horizontal");
  verticalInput = in.axis("Vertical");
  isBreaking = in.key(host::keys::kSpace);
}

void CarController::HandleMotor() {
  // The input's sign carries through: -0.5 with a motorForce of 900 gives -450 on each front
  // wheel.
  frontLeftWheelCollider->motor_torque = verticalInput * motorForce;
  frontRightWheelCollider->motor_torque = verticalInput * motorForce;
  // Recomputed on each step so that letting go of Space writes zero to the wheels instead of
  // leaving the last brake torque on them.
  currentbreakForce = isBreaking ? breakForce : 0.0f;
  ApplyBreaking();
}

void CarController::ApplyBreaking() {
  frontRightWheelCollider->brake_torque = currentbreakForce;
  frontLeftWheelCollider->brake_torque = currentbreakForce;
  rearLeftWheelCollider->brake_torque = currentbreakForce;
  rearRightWheelCollider->brake_torque = currentbreakForce;
}

void CarController::HandleSteering() {
  // With maxSteerAngle 30, an input of -0.5 turns both front wheels to -15 degrees.
  currentSteerAngle = maxSteerAngle * horizontalInput;
  frontLeftWheelCollider->steer_angle = currentSteerAngle;
  frontRightWheelCollider->steer_angle = currentSteerAngle;
}

void CarController::UpdateWheels() {
  UpdateSingleWheel(frontLeftWheelCollider, frontLeftWheelTransform);
  UpdateSingleWheel(frontRightWheelCollider, frontRightWheelTransform);
  UpdateSingleWheel(rearRightWheelCollider, rearRightWheelTransform);
  UpdateSingleWheel(rearLeftWheelCollider, rearLeftWheelTransform);
}

void CarController::UpdateSingleWheel(const host::Ref<physics::WheelCollider>& wheelCollider,
                                      const host::Ref<host::GameObject>& wheelTransform) {
  host::Vec3 pos;
  host::Quat rot;
  // The pose is in world space, so a model parented to the car needs no conversion.
  wheelCollider->get_world_pose(pos, rot);
  wheelTransform->set_rotation(rot);
  wheelTransform->set_position(pos);
}
