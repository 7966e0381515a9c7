#pragma once
// The few operations on points, directions and placements that the generator's geometry uses.
#include <array>
#include <cmath>

namespace pawnsmith::catalogue {

using Vec3 = std::array<long double, 3>;

inline Vec3 Add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 Scale(const Vec3& a, long double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline long double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline long double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Unit(const Vec3& a) { return Scale(a, 1 / Norm(a)); }

// A placement as on a type 1 line: p = M q + T.
struct Placement {
  std::array<std::array<long double, 3>, 3> M{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vec3 T{0, 0, 0};
  Vec3 Apply(const Vec3& q) const;
  Placement Then(const Placement& inner) const;  // this after inner: q -> this(inner(q))
};

}  // namespace pawnsmith::catalogue
