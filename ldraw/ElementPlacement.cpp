// Placement of elements. Figure positions depend on every rounding step here, so all
// intermediate values stay in the extended type and narrow to float only where noted.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ldraw/DATGeometric.h"

namespace pawnsmith {

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288L;

}  // namespace

void TDATElement::ApplyMatrix(const TDATMatrix& T, bool Local) {
  Matrix = Local ? MultiplyMatrices(Matrix, T) : MultiplyMatrices(T, Matrix);
}

void TDATGeometric::ApplyMatrix(const TDATMatrix& T, bool /*Local*/) {
  const TDATMatrix t = T;
  // Every row, used or not, moves like a point; each coordinate lands on a 32-bit float.
  for (auto& row : Matrix.m) {
    const Extended x = row[0];
    const Extended y = row[1];
    const Extended z = row[2];
    const Extended nx = t.m[0][0] * x + t.m[0][1] * y + t.m[0][2] * z + t.m[0][3];
    const Extended ny = t.m[1][0] * x + t.m[1][1] * y + t.m[1][2] * z + t.m[1][3];
    const Extended nz = t.m[2][0] * x + t.m[2][1] * y + t.m[2][2] * z + t.m[2][3];
    row[0] = static_cast<float>(nx);
    row[1] = static_cast<float>(ny);
    row[2] = static_cast<float>(nz);
  }
}

void TDATElement::Translate(Extended DX, Extended DY, Extended DZ) {
  TDATMatrix t = TDATMatrix::Identity();
  t.m[0][3] = DX;
  t.m[1][3] = DY;
  t.m[2][3] = DZ;
  ApplyMatrix(t, false);
}

namespace {

// The sine and cosine of a half angle, the same extended values std::sin and std::cos give:
// a figure's placements turn by the same few angles again and again, and each of these costs
// as much as the rest of a turn. Kept for each thread, in a small table by the angle's bits.
struct SineCosine {
  Extended Sine;
  Extended Cosine;
};
constexpr std::size_t kKeptAngles = 64;

SineCosine SineAndCosine(float halfAngle) {
  struct Kept {
    bool Valid = false;
    float Angle = 0;
    SineCosine Value{};
  };
  thread_local std::array<Kept, kKeptAngles> kept{};
  std::uint32_t bits = 0;
  std::memcpy(&bits, &halfAngle, sizeof bits);
  Kept& slot = kept[(bits ^ (bits >> 13) ^ (bits >> 23)) % kKeptAngles];
  if (!slot.Valid || std::memcmp(&slot.Angle, &halfAngle, sizeof halfAngle) != 0) {
    const Extended h = halfAngle;
    slot = {true, halfAngle, {std::sin(h), std::cos(h)}};
  }
  return slot.Value;
}

}  // namespace

void TDATElement::RotateAboutAxis(Extended Angle, Extended AX, Extended AY, Extended AZ) {
  const float halfAngle = static_cast<float>(Angle * kPi / 180 / 2);
  const Extended n = std::sqrt(AX * AX + AY * AY + AZ * AZ);
  if (n == 0) return;  // no axis, no turn: the quaternion would be undefined
  const auto [s, w] = SineAndCosine(halfAngle);
  const Extended x = s * AX / n;
  const Extended y = s * AY / n;
  const Extended z = s * AZ / n;

  TDATMatrix t = TDATMatrix::Identity();
  t.m[0][0] = 1 - 2 * (y * y + z * z);
  t.m[0][1] = 2 * (x * y + w * z);
  t.m[0][2] = 2 * (x * z - w * y);
  t.m[1][0] = 2 * (x * y - w * z);
  t.m[1][1] = 1 - 2 * (x * x + z * z);
  t.m[1][2] = 2 * (y * z + w * x);
  t.m[2][0] = 2 * (x * z + w * y);
  t.m[2][1] = 2 * (y * z - w * x);
  t.m[2][2] = 1 - 2 * (x * x + y * y);
  ApplyMatrix(t, false);
}

void TDATElement::ApplyPlacement(const std::array<Extended, 12>& Values, bool Local) {
  const std::array<Extended, 12> v = Values;
  TDATMatrix t;
  t.m[0] = {v[3], v[4], v[5], v[0]};
  t.m[1] = {v[6], v[7], v[8], v[1]};
  t.m[2] = {v[9], v[10], v[11], v[2]};
  t.m[3] = {0, 0, 0, 1};
  ApplyMatrix(t, Local);
}

}  // namespace pawnsmith
