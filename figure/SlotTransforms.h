#pragma once
// Rotations of a slot about the model axes. RotateAboutAxis turns by minus its angle about its
// axis, so the negative axes give the right-hand rotations Rx, Ry and Rz.
#include <array>
#include <numbers>

#include "ldraw/DATBase.h"

namespace pawnsmith::pose {

inline void ApplyRx(TDATElement& slot, Extended degrees) { slot.RotateAboutAxis(degrees, -1, 0, 0); }
inline void ApplyRy(TDATElement& slot, Extended degrees) { slot.RotateAboutAxis(degrees, 0, -1, 0); }
inline void ApplyRz(TDATElement& slot, Extended degrees) { slot.RotateAboutAxis(degrees, 0, 0, -1); }

inline void ApplyFixed(TDATElement& slot, const std::array<Extended, 12>& placement) {
  slot.ApplyPlacement(placement, false);
}

// The attachments' own turns work from the angle in radians held as a 32-bit float.
inline float RadiansAsFloat(float degrees) {
  return static_cast<float>(static_cast<Extended>(degrees) * std::numbers::pi_v<Extended> / 180);
}

}  // namespace pawnsmith::pose
