#pragma once
// Reading one angle from the numbers of the lines it moves. With everything else held, each
// number of a line is a sinusoid of the angle, N(a) = C0 + C1 cos a + C2 sin a, known from three
// placements; the numbers' written values then give the angle by least squares, and the range
// of angles that write every number as read, in closed form. Angles are the pose's, in degrees.
#include <cstdint>
#include <optional>
#include <vector>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// One number: its sinusoid and the values that write as the line does.
struct NumberTrack {
  Extended C0 = 0, C1 = 0, C2 = 0;
  Extended Low = 0, High = 0;
  Extended Weight = 1;  // the number's say in the fit: 1 / (its last decimal)^2
};

// Whether the number moves with the angle at all.
bool Swings(const NumberTrack& track);

// The three values of a number at the angles 0, 90 and 180 give its sinusoid.
NumberTrack TrackFromSamples(Extended at0, Extended at90, Extended at180, Extended low, Extended high,
                             Extended weight);

struct AngleRange {
  Extended Fit = 0;   // the least-squares angle
  Extended Low = 0;   // the range around the fit (or nearest it) where every number writes as read
  Extended High = 0;
};

// The least-squares angle of the tracks (each measured against the middle of its values);
// nullopt where the numbers do not follow the angle.
std::optional<Extended> FitAngle(const std::vector<NumberTrack>& tracks);

// nullopt where no angle near the fit writes every number as read (or the numbers do not move
// with the angle at all and do not write as read).
std::optional<AngleRange> ReadAngleRange(const std::vector<NumberTrack>& tracks);

// Angle box values (units of 1e-5 degree, 0 to a full turn) in a range of box degrees, in the
// order a person would have typed them: the fewest decimals first, and within one decimal count
// the nearest to `near` first; at most `perDecimal` of each count.
std::vector<std::int64_t> PlausibleUnits(Extended low, Extended high, Extended near, int perDecimal);

}  // namespace pawnsmith
