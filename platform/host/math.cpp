/*
 * Builds, blends and reads back rotations as quaternions, with the vector steps that go with them.
 * Angles enter and leave in degrees and are radians only around the trigonometric calls. Axes and
 * directions may have any length, but rotating a vector and reading Euler angles rely on a unit
 * quaternion.
 */
#include "platform/host/math.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

namespace host {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

float wrap_degrees(float d) {
  float r = std::fmod(d, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0;  // keep -0.0001 from showing as 360
  return r;
}
}  // namespace

std::string Vec3::to_string() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", x, y, z);
  return buf;
}

Vec3 Vec3::move_towards(Vec3 from, Vec3 to, float max_distance) {
  Vec3 d = to - from;
  float dist = d.length();
  // The zero test matters when max_distance is negative: the second test then fails and the step
  // would divide by zero. Otherwise, going from x = 0 to 10 with a limit of 4 scales by 0.4 and
  // lands on 4.
  if (dist == 0 || dist <= max_distance) return to;
  return from + d * (max_distance / dist);
}

float Vec3::angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(Vec3::dot(a, a) * Vec3::dot(b, b));
  if (denom < 1e-15f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(Vec3::dot(a, b) / denom, -1.0f, 1.0f)) / kDeg;
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
  float len = axis.length();
  if (len == 0) return identity();
  float half = degrees * kDeg * 0.5f;
  // Dividing by the length here normalises the axis.
  float s = std::sin(half) / len;
  return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quat Quat::from_euler(Vec3 d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return angle_axis(d.y, {0, 1, 0}) * angle_axis(d.x, {1, 0, 0}) * angle_axis(d.z, {0, 0, 1});
}

Vec3 Quat::euler() const {
  // Inverse of from_euler for q = qy * qx * qz.
  float sx = 2.0f * (w * x - y * z);
  sx = std::clamp(sx, -1.0f, 1.0f);
  float ex, ey, ez;
  // With X at a quarter turn, Y and Z turn about the same line and only their combination can be
  // recovered. All of it goes to Y: (90, 30, 10) reads back as (90, 20, 0).
  if (std::abs(sx) > 0.99999f) {
    ex = std::copysign(90.0f, sx);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) / kDeg;
    ez = 0;
  } else {
    ex = std::asin(sx) / kDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) / kDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) / kDeg;
  }
  return {wrap_degrees(ex), wrap_degrees(ey), wrap_degrees(ez)};
}

Quat Quat::normalized() const {
  float n = std::sqrt(w * w + x * x + y * y + z * z);
  if (n == 0) return identity();
  return {w / n, x / n, y / n, z / n};
}

// Equals q * v * inverse(q) for a unit quaternion, done with two cross products.
Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  float d = dot(a, b);
  if (d < 0) {  // take the short way round
    b = {-b.w, -b.x, -b.y, -b.z};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) approach 0 as a divisor, so blend linearly and
  // renormalise.
  if (d > 0.9995f) {
    Quat r{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
           a.z + (b.z - a.z) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quat{a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb}
      .normalized();
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  float n = forward.length();
  if (n < 1e-6f) return identity();
  Vec3 f = forward * (1 / n);
  Vec3 r = Vec3::cross(up, f);
  if (r.length() < 1e-6f) r = Vec3::cross(Vec3{0, 0, 1}, f);  // looking straight up or down
  // Still zero when forward and up both lie along Z, so any perpendicular axis serves.
  if (r.length() < 1e-6f) r = Vec3{1, 0, 0};
  r = r * (1 / r.length());
  Vec3 u = Vec3::cross(f, r);
  // The rotation matrix has the columns r, u, f; its quaternion, by the largest diagonal term.
  float m00 = r.x, m11 = u.y, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times the component it solves first, so that one must not be near
  // 0. A half turn has trace -1, which would make s zero in this branch.
  if (trace > 0) {
    float s = std::sqrt(trace + 1) * 2;
    q = {s / 4, (u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    q = {(u.z - f.y) / s, s / 4, (u.x + r.y) / s, (f.x + r.z) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    q = {(f.x - r.z) / s, (u.x + r.y) / s, s / 4, (f.y + u.z) / s};
  } else {
    float s = std::sqrt(1 + m22 - m00 - m11) * 2;
    q = {(r.y - u.x) / s, (f.x + r.z) / s, (f.y + u.z) / s, s / 4};
  }
  return q.normalized();
}

}  // namespace host
