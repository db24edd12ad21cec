// Vectors and rotations for transforms. Rotations are unit quaternions; Euler angles are degrees
// applied Z, then X, then Y, so a heading is a turn about Y.
#pragma once

#include <cmath>
#include <string>

namespace host {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // A straight step from `from` towards `to` of at most `max_distance`; lands on `to` exactly
  // when it is that close.
  static Vec3 move_towards(Vec3 from, Vec3 to, float max_distance);
  // Degrees between two directions, 0 to 180; 0 when either is (nearly) zero.
  static float angle(Vec3 a, Vec3 b);
  std::string to_string() const;
};

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  static Quat identity() { return {}; }
  static Quat angle_axis(float degrees, Vec3 axis);
  static Quat from_euler(Vec3 degrees);
  // The shortest turn from a to b, t in 0..1.
  static Quat slerp(Quat a, Quat b, float t);
  // The rotation whose forward (+Z) is `forward` and whose up (+Y) leans towards `up`. A zero
  // forward gives the identity; a forward along `up` keeps the turn about up at 0.
  static Quat look_rotation(Vec3 forward, Vec3 up = {0, 1, 0});
  static float dot(Quat a, Quat b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

  Vec3 euler() const;  // degrees, each in [0, 360)
  Quat inverse() const { return {w, -x, -y, -z}; }
  Quat normalized() const;
  Vec3 rotate(Vec3 v) const;

  friend Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
  }
  friend Vec3 operator*(Quat q, Vec3 v) { return q.rotate(v); }
  friend bool operator==(Quat a, Quat b) = default;
};

}  // namespace host
