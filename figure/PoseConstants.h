#pragma once
// The fixed mounts of the arms, hands and tools, as x y z a b c d e f g h i, held in extended
// precision exactly as written.
#include <array>

#include "ldraw/DATMatrix.h"

namespace pawnsmith::pose {

using Placement = std::array<Extended, 12>;

inline constexpr Placement NewLeftHandMount{4.99L,   18.673L,    -9.612L, 1.0L, 0.0L, 0.0L,
                                            0.0L,    0.707071L, -0.707071L,
                                            0.0L,    0.707071L, 0.707071L};
inline constexpr Placement NewRightHandMount{-4.99L,  18.673L,    -9.612L, 1.0L, 0.0L, 0.0L,
                                             0.0L,    0.707071L, -0.707071L,
                                             0.0L,    0.707071L, 0.707071L};
// The two new arm mounts differ in height by one unit.
inline constexpr Placement NewLeftArmMount{15.552L,   -23.0L,    0.0L, 0.985193L, 0.171448L, 0.0L,
                                           -0.171448L, 0.985193L, 0.0L, 0.0L,      0.0L,      1.0L};
inline constexpr Placement NewRightArmMount{-15.552L, -24.0L,    0.0L, 0.985193L, -0.171448L, 0.0L,
                                            0.171448L, 0.985193L, 0.0L, 0.0L,      0.0L,       1.0L};

inline constexpr Placement OldLeftHandMount{23.0L,  22.828L, -12.672L, 0.0L,    0.0L, 1.0L,
                                            -0.707L, 0.707L, 0.0L,     0.707L, 0.707L, 0.0L};
inline constexpr Placement OldRightHandMount{-23.0L, 22.828L, -12.672L, 0.0L,    0.0L, 1.0L,
                                             -0.707L, 0.707L, 0.0L,     0.707L, 0.707L, 0.0L};
inline constexpr Placement OldLeftShoulderIn{-15.309L, -2.425L, 0.0L, 0.988L, -0.156L, 0.0L,
                                             0.156L,   0.988L,  0.0L, 0.0L,   0.0L,    1.0L};
inline constexpr Placement OldLeftShoulderOut{15.5L,   -24.0L, 0.0L, 0.988L, 0.156L, 0.0L,
                                              -0.156L, 0.988L, 0.0L, 0.0L,   0.0L,   1.0L};
inline constexpr Placement OldRightShoulderIn{15.309L, -2.425L, 0.0L, 0.988L, 0.156L, 0.0L,
                                              -0.156L, 0.988L,  0.0L, 0.0L,   0.0L,   1.0L};
inline constexpr Placement OldRightShoulderOut{-15.5L, -24.0L, 0.0L, 0.988L, -0.156L, 0.0L,
                                               0.156L, 0.988L, 0.0L, 0.0L,   0.0L,    1.0L};

// The tool's grip point in the new hand, to which "t" offsets are measured (negated), and the
// tilt of the grip: Rx(14.5).
inline constexpr Extended GripY = 9.7741L;
inline constexpr Extended GripZ = 9.3739L;
inline constexpr Placement GripTilt{0.0L, 0.0L,      0.0L,      1.0L, 0.0L,     0.0L,
                                    0.0L, 0.968148L, -0.25038L, 0.0L, 0.25038L, 0.968148L};

}  // namespace pawnsmith::pose
