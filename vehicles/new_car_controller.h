// The arcade car: a self-contained car model on the host's wheel colliders, richer than
// CarController and independent of the vehicle kit. Drive and steering layouts, a torque budget
// shared among the driven wheels and trimmed by traction control, a steering helper that turns
// the velocity with the body, downforce growing with speed, a top-speed cap, a handbrake on the
// rear wheels and five gears whose engine revolutions (`Revs`, 0..1) other components read.
// `Move` is one physics step of it; NewCarUserControl calls it from the player's input.
//
// Content: the car's object carries a RigidBody, this component and a NewCarUserControl.
// `m_WheelColliders` lists its WheelColliders (on child objects) in the order front-left,
// front-right, rear-left, rear-right; entries from 4 on are extra driven and braked wheels.
// `m_WheelMeshes` lists the visible wheel models in the same order: objects apart from the
// collider objects, which they would otherwise drag along. `colWheels` is how many of them the
// wheel models, four-wheel drive and the foot brake handle (usually 4; its default 0 leaves the
// models still, four-wheel drive without torque and the foot brake without effect). The rest
// are tuning values: torques in newton metres, angles in degrees, `m_Topspeed` in the unit of
// `m_SpeedType`; the layouts and the unit are written by name ("FourWheelDrive", "KPH") or code.
// A missing wheel, model or body, or `colWheels` beyond the lists, stops that step with one
// logged error; what the step wrote before stays, and the next step tries again.
#pragma once

#include <vector>

#include "platform/host/describe.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

enum CarDriveType : int { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum CarSteerType : int { FrontSteerWheels = 0, RearSteerWheels = 1, FourSteerWheels = 2 };
enum SpeedType : int { MPH = 0, KPH = 1 };

class NewCarController : public host::Component {
 public:
  HOST_COMPONENT(NewCarController)
  static void describe(host::Describer<NewCarController>& d);

  // Miles per hour in one unit per second, and kilometres per hour.
  static constexpr float kMph = 2.23693629f;
  static constexpr float kKph = 3.6f;

  NewCarController();

  int colWheels = 0;
  CarSteerType m_CarSteerType = FrontSteerWheels;
  CarDriveType m_CarDriveType = FourWheelDrive;
  host::RefList<physics::WheelCollider> m_WheelColliders;
  host::RefList<host::GameObject> m_WheelMeshes;
  host::Vec3 m_CentreOfMassOffset{};
  float m_MaximumSteerAngle = 0;
  float m_SteerHelper = 0;      // 0..1
  float m_TractionControl = 0;  // 0..1
  float m_FullTorqueOverAllWheels = 0;
  float m_ReverseTorque = 0;
  float m_MaxHandbrakeTorque = 0;  // the largest finite float from the start on
  float m_Downforce = 100;
  SpeedType m_SpeedType = MPH;
  float m_Topspeed = 200;
  static inline int NoOfGears = 5;  // shared by every car
  float m_RevRangeBoundary = 1;
  float m_SlipLimit = 0;
  float m_BrakeTorque = 0;
  float m_SteerAngle = 0;
  int m_GearNum = 0;
  float m_GearFactor = 0;
  float m_OldRotation = 0;
  float m_CurrentTorque = 0;
  host::Ref<physics::RigidBody> m_Rigidbody;

  // Read-only views. CurrentSpeed is in miles per hour whatever m_SpeedType says.
  bool Skidding() const { return false; }
  float BrakeInput() const { return brake_input_; }
  float CurrentSteerAngle() const { return m_SteerAngle; }
  float CurrentSpeed() const;
  float MaxSpeed() const { return m_Topspeed; }
  float Revs() const { return revs_; }
  float AccelInput() const { return accel_input_; }

  void on_start() override;
  void Move(float steering, float accel, float footbrake, float handbrake);

 private:
  void GearChanging();
  void CalculateGearFactor();
  void CalculateRevs();
  void CapSpeed();
  void ApplyDrive(float accel, float footbrake);
  void AddDownForce();
  void TractionControl();
  void AdjustTorque(float forwardSlip);
  void SteerHelper();

  std::vector<host::Quat> m_WheelMeshLocalRotations;
  float revs_ = 0;
  float accel_input_ = 0;
  float brake_input_ = 0;
};

namespace host {
// The layouts and the unit, by name or by code.
// Read back as the name; a value without a name (only code can set one) as its number.
template <class E>
struct NamedEnumCodec {
  static Value to(E e);
  static std::optional<std::string> from(E& out, const Value& v);
};
template <>
struct Codec<CarDriveType> : NamedEnumCodec<CarDriveType> {
  static constexpr const char* kType = "CarDriveType";
};
template <>
struct Codec<CarSteerType> : NamedEnumCodec<CarSteerType> {
  static constexpr const char* kType = "CarSteerType";
};
template <>
struct Codec<SpeedType> : NamedEnumCodec<SpeedType> {
  static constexpr const char* kType = "SpeedType";
};
}  // namespace host
