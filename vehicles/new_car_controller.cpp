/*
 * Runs the arcade car's physics step and converts its three enums to and from content values.
 * `Move` goes from input to steering, wheel torques and the speed cap, then works out revs, gear,
 * downforce and traction. `m_CurrentTorque` links one step to the next: `ApplyDrive` spends it
 * early in a step, and `TractionControl` adjusts it at the end for the step after. `on_start` sets
 * the body and the first torque budget, so it has to run before `Move`.
 */
#include "vehicles/new_car_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/host/world.h"

namespace {

// Each table is indexed by the enum's code. An empty name marks a code without a name, which the
// codec below neither accepts nor writes as text.
template <class E>
constexpr std::array<std::string_view, 3> kNames{};
template <>
constexpr std::array<std::string_view, 3> kNames<CarDriveType>{"FrontWheelDrive", "RearWheelDrive",
                                                               "FourWheelDrive"};
template <>
constexpr std::array<std::string_view, 3> kNames<CarSteerType>{
    "FrontSteerWheels", "RearSteerWheels", "FourSteerWheels"};
// There are only two units, so the third entry stays empty: code 2 is refused on reading and
// written back as a plain number.
template <>
constexpr std::array<std::string_view, 3> kNames<SpeedType>{"MPH", "KPH", ""};

// Tells how far `value` lies from `a` to `b`, held to 0..1: 0.25 between 0.2 and 0.4 gives 0.25.
// Equal ends return 0 to avoid dividing by zero.
float inverse_lerp(float a, float b, float value) {
  if (a == b) return 0;
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Unclamped blend, (1 - t) a + t b.
float ulerp(float a, float b, float t) {
  return (1.0f - t) * a + t * b;
}

// Bends a 0..1 value towards 1.
float curve_factor(float factor) {
  // The ends 0 and 1 stay put and values between are raised: 0.2 becomes 1 - 0.8 * 0.8 = 0.36.
  return 1 - (1 - factor) * (1 - factor);
}

// Reaches the body through a wheel and reports a wheel without one as a missing reference. The
// message names wheel 0 because the callers pass that one.
physics::RigidBody& body_of(const physics::WheelCollider& wheel) {
  physics::RigidBody* rb = wheel.attached_rigid_body();
  if (!rb) throw host::MissingReference("m_WheelColliders[0]'s rigid body", "NewCarController");
  return *rb;
}

}  // namespace

namespace host {
template <class E>
Value NamedEnumCodec<E>::to(E e) {
  int code = static_cast<int>(e);
  // The range test has to come first, since a code outside 0..2 would index past the table.
  if (code >= 0 && code < 3 && !kNames<E>[code].empty()) {
    return std::string(kNames<E>[code]);
  }
  return code;
}

// Takes an exact name or an integer code. An empty result means success; on failure the text says
// what was expected and `out` keeps its old value.
template <class E>
std::optional<std::string> NamedEnumCodec<E>::from(E& out, const Value& v) {
  const auto& names = kNames<E>;
  if (auto* s = std::get_if<std::string>(&v.v)) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!names[i].empty() && names[i] == *s) {
        out = static_cast<E>(i);
        return std::nullopt;
      }
    }
  } else if (auto* i = std::get_if<std::int64_t>(&v.v)) {
    if (*i >= 0 && *i < 3 && !names[static_cast<std::size_t>(*i)].empty()) {
      out = static_cast<E>(*i);
      return std::nullopt;
    }
  }
  // For `SpeedType` the list reads "MPH" (0), "KPH" (1), as unnamed codes are left out.
  std::string want;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    want +=
        (want.empty() ? "\"" : ", \"") + std::string(names[i]) + "\" (" + std::to_string(i) + ")";
  }
  return "expected one of " + want + ", got " + v.to_string();
}

// The codec's bodies are in this source file, so other files can link only to the instantiations
// listed here. A further enum needs its own line and a name table of three entries.
template struct NamedEnumCodec<CarDriveType>;
template struct NamedEnumCodec<CarSteerType>;
template struct NamedEnumCodec<SpeedType>;
}  // namespace host

void NewCarController::describe(host::Describer<NewCarController>& d) {
  d.class_field("NoOfGears", &NewCarController::NoOfGears);
  d.field("colWheels", &NewCarController::colWheels);
  d.field("m_CarSteerType", &NewCarController::m_CarSteerType);
  d.field("m_CarDriveType", &NewCarController::m_CarDriveType);
  d.field("m_WheelColliders", &NewCarController::m_WheelColliders);
  d.field("m_WheelMeshes", &NewCarController::m_WheelMeshes);
  d.field("m_CentreOfMassOffset", &NewCarController::m_CentreOfMassOffset);
  d.field("m_MaximumSteerAngle", &NewCarController::m_MaximumSteerAngle);
  d.field("m_SteerHelper", &NewCarController::m_SteerHelper);
  d.field("m_TractionControl", &NewCarController::m_TractionControl);
  d.field("m_FullTorqueOverAllWheels", &NewCarController::m_FullTorqueOverAllWheels);
  d.field("m_ReverseTorque", &NewCarController::m_ReverseTorque);
  d.field("m_MaxHandbrakeTorque", &NewCarController::m_MaxHandbrakeTorque);
  d.field("m_Downforce", &NewCarController::m_Downforce);
  d.field("m_SpeedType", &NewCarController::m_SpeedType);
  d.field("m_Topspeed", &NewCarController::m_Topspeed);
  d.field("m_RevRangeBoundary", &NewCarController::m_RevRangeBoundary);
  d.field("m_SlipLimit", &NewCarController::m_SlipLimit);
  d.field("m_BrakeTorque", &NewCarController::m_BrakeTorque);
  d.field("m_SteerAngle", &NewCarController::m_SteerAngle);
  d.field("m_GearNum", &NewCarController::m_GearNum);
  d.field("m_GearFactor", &NewCarController::m_GearFactor);
  d.field("m_OldRotation", &NewCarController::m_OldRotation);
  d.field("m_CurrentTorque", &NewCarController::m_CurrentTorque);
  d.field("m_Rigidbody", &NewCarController::m_Rigidbody);
}

// The four empty slots match indices 0 to 3, which steering, handbrake and traction control
// address directly.
NewCarController::NewCarController() {
  for (int i = 0; i < 4; ++i) {
    m_WheelColliders.push_back(nullptr);
    m_WheelMeshes.push_back(nullptr);
  }
}

float NewCarController::CurrentSpeed() const {
  return m_Rigidbody->velocity().length() * kMph;
}

void NewCarController::on_start() {
  // A negative count is raised to 0 first, because converted to an unsigned size it would become
  // enormous.
  m_WheelMeshLocalRotations.assign(static_cast<std::size_t>(std::max(colWheels, 0)), {});
  for (int i = 0; i < colWheels; ++i) {
    m_WheelMeshLocalRotations[static_cast<std::size_t>(i)] =
        m_WheelMeshes.at(static_cast<std::size_t>(i)).local_rotation();
  }
  body_of(m_WheelColliders.at(0)).set_centre_of_mass(m_CentreOfMassOffset);
  // This replaces any value from content. `Move` multiplies it by at most 1, so the product stays
  // finite.
  m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
  m_Rigidbody = game_object().get_component<physics::RigidBody>();
  // Stronger traction control starts with a smaller budget: 2000 at 0.25 starts at 1500, and at 1
  // it starts at 0 and is built up by `AdjustTorque`.
  m_CurrentTorque = m_FullTorqueOverAllWheels - (m_TractionControl * m_FullTorqueOverAllWheels);
}

void NewCarController::Move(float steering, float accel, float footbrake, float handbrake) {
  for (int i = 0; i < colWheels; ++i) {
    host::Vec3 position;
    host::Quat quat;
    m_WheelColliders.at(static_cast<std::size_t>(i)).get_world_pose(position, quat);
    host::GameObject& mesh = m_WheelMeshes.at(static_cast<std::size_t>(i));
    mesh.set_position(position);
    mesh.set_rotation(quat);
  }

  steering = std::clamp(steering, -1.0f, 1.0f);
  accel_input_ = accel = std::clamp(accel, 0.0f, 1.0f);
  // Only the negative half of the input counts as braking, and its sign is flipped: -0.4 becomes
  // 0.4, while 0.7 becomes 0. Callers can therefore pass one axis as both `accel` and `footbrake`.
  brake_input_ = footbrake = -1 * std::clamp(footbrake, -1.0f, 0.0f);
  handbrake = std::clamp(handbrake, 0.0f, 1.0f);

  m_SteerAngle = steering * m_MaximumSteerAngle;
  auto steer = [this](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i <= to; ++i) m_WheelColliders.at(i).steer_angle = m_SteerAngle;
  };
  switch (m_CarSteerType) {
    case FrontSteerWheels:
      steer(0, 1);
      break;
    case RearSteerWheels:
      steer(2, 3);
      break;
    case FourSteerWheels:
      steer(0, 3);
      break;
  }

  SteerHelper();
  ApplyDrive(accel, footbrake);
  CapSpeed();

  if (handbrake > 0) {
    const float torque = handbrake * m_MaxHandbrakeTorque;
    m_WheelColliders.at(2).brake_torque = torque;
    m_WheelColliders.at(3).brake_torque = torque;
  } else {
    m_WheelColliders.at(2).brake_torque = 0;
    m_WheelColliders.at(3).brake_torque = 0;
  }

  // Revs are worked out before the gear may change, so a shift shows in them from the next step
  // on.
  CalculateRevs();
  GearChanging();
  AddDownForce();
  TractionControl();
}

void NewCarController::CapSpeed() {
  float factor = 0;
  switch (m_SpeedType) {
    case MPH:
      factor = kMph;
      break;
    case KPH:
      factor = kKph;
      break;
    default:
      return;  // no unit, no cap
  }
  host::Vec3 v = m_Rigidbody->velocity();
  const float length = v.length();
  if (length * factor > m_Topspeed) {
    // A car standing still has no direction to keep (a negative top speed would ask for one).
    const host::Vec3 direction = length > 1e-5f ? v * (1 / length) : host::Vec3{};
    // Dividing by the factor turns the limit back into units per second: 180 KPH is 180 / 3.6 =
    // 50. The whole velocity is scaled, vertical part included.
    m_Rigidbody->set_velocity(direction * (m_Topspeed / factor));
  }
}

void NewCarController::ApplyDrive(float accel, float footbrake) {
  float thrust = 0;
  switch (m_CarDriveType) {
    case FourWheelDrive:
      // Each wheel gets a quarter of the budget: 2000 at half throttle gives 250. The two-wheel
      // layouts hand out halves instead.
      thrust = accel * (m_CurrentTorque / 4);
      for (int i = 0; i < colWheels; ++i) {
        m_WheelColliders.at(static_cast<std::size_t>(i)).motor_torque = thrust;
      }
      break;
    case FrontWheelDrive:
      thrust = accel * (m_CurrentTorque / 2);
      m_WheelColliders.at(1).motor_torque = thrust;
      m_WheelColliders.at(0).motor_torque = thrust;
      break;
    case RearWheelDrive:
      thrust = accel * (m_CurrentTorque / 2);
      m_WheelColliders.at(3).motor_torque = thrust;
      m_WheelColliders.at(2).motor_torque = thrust;
      break;
  }

  // This loop follows the drive switch so that reverse torque can replace the thrust set there.
  // Above 5 mph and within 50 degrees of straight ahead the pedal brakes; otherwise it drives
  // backwards, so 0.4 with a reverse torque of 500 gives -200.
  for (int i = 0; i < colWheels; ++i) {
    physics::WheelCollider& wheel = m_WheelColliders.at(static_cast<std::size_t>(i));
    if (CurrentSpeed() > 5 &&
        host::Vec3::angle(game_object().forward(), m_Rigidbody->velocity()) < 50) {
      wheel.brake_torque = m_BrakeTorque * footbrake;
    } else if (footbrake > 0) {
      wheel.brake_torque = 0;
      wheel.motor_torque = -m_ReverseTorque * footbrake;
    }
  }
}

void NewCarController::SteerHelper() {
  for (std::size_t i = 0; i < 4; ++i) {
    // In the air the helper waits, and keeps its yaw reference.
    if (m_WheelColliders.at(i).ground_hit().normal == host::Vec3{}) return;
  }
  const float yaw = game_object().euler().y;
  // The velocity turns by a share of the yaw gained since the last grounded step: from 30 to 32
  // degrees with a helper of 0.5, it turns by 1. A difference of 10 or more, as when the angle
  // wraps round, turns nothing and only renews the reference.
  if (std::abs(m_OldRotation - yaw) < 10) {
    const float turn = (yaw - m_OldRotation) * m_SteerHelper;
    m_Rigidbody->set_velocity(host::Quat::angle_axis(turn, {0, 1, 0}) * m_Rigidbody->velocity());
  }
  m_OldRotation = yaw;
}

// With five gears, gear 1 covers 0.2 to 0.4 of top speed, so 60 mph of 200 (0.3) gives a target of
// 0.5. A step of 0.02 s closes a tenth of the gap, and the limit of 1 keeps a long step from
// overshooting.
void NewCarController::CalculateGearFactor() {
  const float band = 1 / static_cast<float>(NoOfGears);
  // The gear factor is where the speed sits within the current gear's band of speeds, smoothed.
  const float target =
      inverse_lerp(band * static_cast<float>(m_GearNum), band * static_cast<float>(m_GearNum + 1),
                   std::abs(CurrentSpeed() / MaxSpeed()));
  const float dt = static_cast<float>(world().time().delta);
  m_GearFactor = m_GearFactor + (target - m_GearFactor) * std::min(1.0f, dt * 5);
}

// Each gear has its own rev range, and the gear factor picks the point in it. With a boundary of
// 0.5, gear 1 of 5 runs from 0.18 to 0.6, so a factor of 0.5 gives 0.39.
void NewCarController::CalculateRevs() {
  CalculateGearFactor();
  const float gear = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
  const float low = ulerp(0, m_RevRangeBoundary, curve_factor(gear));
  const float high = ulerp(m_RevRangeBoundary, 1, gear);
  revs_ = ulerp(low, high, m_GearFactor);
}

// Shifts by at most one gear a step and stays within 0 to `NoOfGears` - 1. In gear 1 of 5, a speed
// share above 0.4 shifts up and one below 0.2 shifts down; the exact limits change nothing.
void NewCarController::GearChanging() {
  const float f = std::abs(CurrentSpeed() / MaxSpeed());
  const float up = static_cast<float>(m_GearNum + 1) / static_cast<float>(NoOfGears);
  const float down = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
  if (m_GearNum > 0 && f < down) m_GearNum--;
  if (f > up && m_GearNum < NoOfGears - 1) m_GearNum++;
}

// The force acts along the car's own downward axis, not the world's. At the default 100 and 20
// units per second it is 2000.
void NewCarController::AddDownForce() {
  physics::RigidBody& body = body_of(m_WheelColliders.at(0));
  body.add_force(-game_object().up() * m_Downforce * body.velocity().length());
}

// The budget is adjusted once per driven wheel checked, so up to four times a step with four-wheel
// drive and twice otherwise.
void NewCarController::TractionControl() {
  auto adjust = [this](std::size_t i) {
    AdjustTorque(m_WheelColliders.at(i).ground_hit().forward_slip);
  };
  switch (m_CarDriveType) {
    case FourWheelDrive:
      for (std::size_t i = 0; i < 4; ++i) adjust(i);
      break;
    case RearWheelDrive:
      adjust(2);
      adjust(3);
      break;
    case FrontWheelDrive:
      adjust(0);
      adjust(1);
      break;
  }
}

// With traction control at 0.5, a slipping wheel takes 5 off the shared budget and a gripping one
// gives 5 back, up to the full torque. A budget that has dropped below 0 grows again even during
// slip.
void NewCarController::AdjustTorque(float forwardSlip) {
  if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0) {
    m_CurrentTorque -= 10 * m_TractionControl;
  } else {
    m_CurrentTorque += 10 * m_TractionControl;
    if (m_CurrentTorque > m_FullTorqueOverAllWheels) m_CurrentTorque = m_FullTorqueOverAllWheels;
  }
}
