#pragma once
// The angle box values that give a line back: the nearest fit first, then the shortest
// decimal near it whose line text is the very one read.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// Angles are in units of kAngleUnitsPerDegree (FigureChoices.h).
using AngleError = std::function<Extended(std::int64_t)>;
using AngleMatch = std::function<bool(std::int64_t)>;

// The angle with the fewest decimals (at most five) that matches, found near the angle of
// least error; nullopt when none there does.
std::optional<std::int64_t> SearchAngle(const AngleError& error, const AngleMatch& matches);

// The same for two angles that only one line shows together: the first is fixed decimal by
// decimal, the second fitted to each.
std::optional<std::pair<std::int64_t, std::int64_t>> SearchAnglePair(
    const std::function<Extended(std::int64_t, std::int64_t)>& error,
    const std::function<bool(std::int64_t, std::int64_t)>& matches);

}  // namespace pawnsmith
