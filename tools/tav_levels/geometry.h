// Small vector arithmetic shared by the authoring tool's stages.
#pragma once

#include <cmath>

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct Vec2 {
  double x = 0;
  double y = 0;
};

// In a chain, the mark between two runs drawn apart: the pen lifts there. It is no place
// on any drawing, so that no measure or rounding can take it for one.
inline Vec2 PenUpMark() { return {HUGE_VAL, HUGE_VAL}; }
inline bool IsPenUpMark(Vec2 p) { return p.x == HUGE_VAL && p.y == HUGE_VAL; }

// Runs from a to b, so b - a is its direction; nothing here rules out a length of zero.
struct Segment2 {
  Vec2 a;
  Vec2 b;
};

inline Vec3 operator+(Vec3 p, Vec3 q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
inline Vec3 operator-(Vec3 p, Vec3 q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
inline Vec3 operator*(Vec3 p, double k) { return {p.x * k, p.y * k, p.z * k}; }
inline double Dot(Vec3 p, Vec3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
// Swapping the operands reverses the result; parallel vectors give zero.
inline Vec3 Cross(Vec3 p, Vec3 q) {
  return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
inline double Length(Vec3 p) { return std::sqrt(Dot(p, p)); }
// t is not clamped: 0 gives p, 1 gives q, and values outside that range extend the line beyond
// them.
inline Vec3 Lerp(Vec3 p, Vec3 q, double t) { return p + (q - p) * t; }

inline Vec2 operator+(Vec2 p, Vec2 q) { return {p.x + q.x, p.y + q.y}; }
inline Vec2 operator-(Vec2 p, Vec2 q) { return {p.x - q.x, p.y - q.y}; }
inline Vec2 operator*(Vec2 p, double k) { return {p.x * k, p.y * k}; }
inline double Dot(Vec2 p, Vec2 q) { return p.x * q.x + p.y * q.y; }
// The signed area of the parallelogram on p and q: (1, 0) with (0, 1) gives 1, the reverse order
// -1, parallel vectors 0.
inline double Cross(Vec2 p, Vec2 q) { return p.x * q.y - p.y * q.x; }
inline double Length(Vec2 p) { return std::sqrt(Dot(p, p)); }
inline Vec2 Lerp(Vec2 p, Vec2 q, double t) { return p + (q - p) * t; }

// From a point to the nearest point of a segment (its one point, if it has no length).
inline double DistanceToSegment(Vec2 p, const Segment2& s) {
  const Vec2 d = s.b - s.a;
  const double length2 = Dot(d, d);
  const double t = length2 > 0 ? std::fmin(std::fmax(Dot(p - s.a, d) / length2, 0.0), 1.0) : 0.0;
  return Length(p - (s.a + d * t));
}
