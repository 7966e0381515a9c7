#pragma once
// Points, directions and transforms of the scene, in 32-bit floats.
//
// Matrix4 is in row-vector form: a point p (x, y, z, 1) is transformed as p * M, the first three
// rows carry the rotation and scale, the fourth row the translation. A child's world transform is
// Local * ParentWorld. Stored row by row, the sixteen floats are exactly the column-major matrix
// OpenGL expects (glLoadMatrixf / glMultMatrixf take Data() as it is).
#include <array>

namespace pawnsmith::scene {

struct Vec3 {
  float X = 0, Y = 0, Z = 0;
  bool operator==(const Vec3&) const = default;
};

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& v, float s);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Length(const Vec3& v);
// The unit vector of v; the zero vector stays zero.
Vec3 Normalized(const Vec3& v);
// v turned by angle (degrees) about the unit axis, counter-clockwise when the axis points at the
// viewer (right-handed).
Vec3 RotateAbout(const Vec3& v, const Vec3& unitAxis, float degrees);

struct Matrix4 {
  std::array<std::array<float, 4>, 4> m{};  // [row][column]

  static Matrix4 Identity();
  static Matrix4 Translation(const Vec3& t);
  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }
  const float* Data() const { return m[0].data(); }
  Vec3 Row(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
  bool operator==(const Matrix4&) const = default;
};

// A * B: first A, then B, for row vectors.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);
Vec3 TransformPoint(const Vec3& p, const Matrix4& m);
// Direction: rotation and scale only, no translation.
Vec3 TransformDirection(const Vec3& d, const Matrix4& m);
// Inverse of an affine matrix (fourth column 0, 0, 0, 1); throws an Error when it is singular.
Matrix4 InverseAffine(const Matrix4& m);

}  // namespace pawnsmith::scene
