#pragma once
// Fitting angle box values to the numbers of lines read: a scan and golden sections over the
// least-squares error, a search for a match near a fit, and the shorter decimals near a value.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// Angles are in units of kAngleUnitsPerDegree (FigureChoices.h), 0 to a full turn.
using AngleError = std::function<Extended(std::int64_t)>;
using AngleMatch = std::function<bool(std::int64_t)>;

// The angle of least error over the whole turn.
std::int64_t FitAngle(const AngleError& error);
// The least error within reach of around (one minimum lies there).
std::int64_t RefineAngle(const AngleError& error, std::int64_t around, std::int64_t reach);
// Both angles of least error, when only one line shows them together.
std::pair<std::int64_t, std::int64_t> FitAnglePair(
    const std::function<Extended(std::int64_t, std::int64_t)>& error);
// A matching angle close to a fit, which is off by the rounding of what was written.
std::optional<std::int64_t> MatchNear(std::int64_t fit, const AngleMatch& matches);
// The same within reach of the fit, trying only thousandths of a degree (as angles are typed),
// nearest first.
std::optional<std::int64_t> MatchNearOnGrid(std::int64_t fit, std::int64_t reach,
                                            const AngleMatch& matches);
// Values near value with fewer decimals, fewest first and nearest first within a decimal.
std::vector<std::int64_t> ShorterDecimals(std::int64_t value);

// Into 0 to a full turn.
std::int64_t NormalisedAngle(std::int64_t units);

}  // namespace pawnsmith
