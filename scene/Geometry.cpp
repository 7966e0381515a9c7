/*
 * Vector arithmetic and affine transforms on plain values: the functions keep no state and return
 * new results. Points are rows multiplied from the left, so row 3 of a matrix holds the offset and
 * a product applies its left factor first. The larger functions build on the small ones:
 * Normalized on Length and Dot, RotateAbout on Cross, and InverseAffine on TransformDirection.
 */
#include "scene/Geometry.h"

#include <cmath>

#include "base/Errors.h"

namespace pawnsmith::scene {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
Vec3 operator*(const Vec3& v, float s) { return {v.X * s, v.Y * s, v.Z * s}; }
float Dot(const Vec3& a, const Vec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
Vec3 Normalized(const Vec3& v) {
  const float length = Length(v);
  return length > 0 ? v * (1 / length) : v;
}

// The axis k must have unit length, since it is not normalised here. Turning (1, 0, 0) about (0,
// 0, 1) by 90 degrees gives c = 0, s = 1, kv = 0 and k x v = (0, 1, 0), so the result is (0, 1, 0)
// up to rounding.
Vec3 RotateAbout(const Vec3& v, const Vec3& k, float degrees) {
  // Rodrigues' rotation formula, in double so that repeated orbits do not drift in length.
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double kv = double(k.X) * v.X + double(k.Y) * v.Y + double(k.Z) * v.Z;
  const Vec3 kxv = Cross(k, v);
  auto component = [&](float vi, float kxvi, float ki) {
    return static_cast<float>(vi * c + kxvi * s + ki * kv * (1 - c));
  };
  return {component(v.X, kxv.X, k.X), component(v.Y, kxv.Y, k.Y), component(v.Z, kxv.Z, k.Z)};
}

Matrix4 Matrix4::Identity() {
  Matrix4 r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

Matrix4 Matrix4::Translation(const Vec3& t) {
  Matrix4 r = Identity();
  r.m[3] = {t.X, t.Y, t.Z, 1};
  return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

// The fourth column is ignored and nothing is divided by w, so this suits affine matrices but not
// a perspective projection.
Vec3 TransformPoint(const Vec3& p, const Matrix4& m) {
  return {p.X * m.m[0][0] + p.Y * m.m[1][0] + p.Z * m.m[2][0] + m.m[3][0],
          p.X * m.m[0][1] + p.Y * m.m[1][1] + p.Z * m.m[2][1] + m.m[3][1],
          p.X * m.m[0][2] + p.Y * m.m[1][2] + p.Z * m.m[2][2] + m.m[3][2]};
}

Vec3 TransformDirection(const Vec3& d, const Matrix4& m) {
  return {d.X * m.m[0][0] + d.Y * m.m[1][0] + d.Z * m.m[2][0],
          d.X * m.m[0][1] + d.Y * m.m[1][1] + d.Z * m.m[2][1],
          d.X * m.m[0][2] + d.Y * m.m[1][2] + d.Z * m.m[2][2]};
}

Matrix4 InverseAffine(const Matrix4& m) {
  // Inverse of the 3x3 part by cofactors, then the translation moved back through it.
  const auto& a = m.m;
  const double det = double(a[0][0]) * (double(a[1][1]) * a[2][2] - double(a[1][2]) * a[2][1]) -
                     double(a[0][1]) * (double(a[1][0]) * a[2][2] - double(a[1][2]) * a[2][0]) +
                     double(a[0][2]) * (double(a[1][0]) * a[2][1] - double(a[1][1]) * a[2][0]);
  // The limit applies to the determinant, which grows with the cube of a uniform scale: 0.001
  // gives 1e-9 and passes, 0.00001 gives 1e-15 and throws.
  if (std::fabs(det) < 1e-12) throw Error("The transform cannot be inverted");
  const double f = 1 / det;
  Matrix4 r;
  // Each entry is the cofactor of the mirrored position, [j][i] for [i][j], divided by the
  // determinant. The fourth column of these rows keeps its initial 0, as an affine matrix needs.
  r.m[0][0] = float((double(a[1][1]) * a[2][2] - double(a[1][2]) * a[2][1]) * f);
  r.m[0][1] = float((double(a[0][2]) * a[2][1] - double(a[0][1]) * a[2][2]) * f);
  r.m[0][2] = float((double(a[0][1]) * a[1][2] - double(a[0][2]) * a[1][1]) * f);
  r.m[1][0] = float((double(a[1][2]) * a[2][0] - double(a[1][0]) * a[2][2]) * f);
  r.m[1][1] = float((double(a[0][0]) * a[2][2] - double(a[0][2]) * a[2][0]) * f);
  r.m[1][2] = float((double(a[0][2]) * a[1][0] - double(a[0][0]) * a[1][2]) * f);
  r.m[2][0] = float((double(a[1][0]) * a[2][1] - double(a[1][1]) * a[2][0]) * f);
  r.m[2][1] = float((double(a[0][1]) * a[2][0] - double(a[0][0]) * a[2][1]) * f);
  r.m[2][2] = float((double(a[0][0]) * a[1][1] - double(a[0][1]) * a[1][0]) * f);
  // Since q = p * A + t, the way back is q * A^-1 - t * A^-1, so the 3x3 part of r must be
  // complete before this line. With scale 2 and offset (4, 0, 0), the new offset is (-2, 0, 0): x
  // = 1 goes to 6, and 6 * 0.5 - 2 is 1 again.
  const Vec3 t = TransformDirection(m.Row(3), r);
  r.m[3] = {-t.X, -t.Y, -t.Z, 1};
  return r;
}

}  // namespace pawnsmith::scene
