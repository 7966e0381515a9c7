#pragma once
// The number text of LDraw lines, in forms that append to a buffer instead of returning strings.
#include <cstdint>
#include <string>
#include <string_view>

#include "ldraw/DATMatrix.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith {

// False when the text is not a float of the LDraw line syntax (or does not fit the extended type).
bool TryParseFloat(std::string_view text, Extended& value);
bool TryParseInteger(std::string_view text, std::int32_t& value);
// The same syntax into a double, for the preview, where a few units in the last place do not
// matter: one multiplication or division, no exact arithmetic. False also for text the short
// form does not take (more than 19 significant digits, far exponents); TryParseFloat decides those.
bool TryParseFloatQuick(std::string_view text, double& value);

void AppendNumber(std::string& out, Extended value, int places);
// The whole number of units of the last decimal place that AppendNumber writes for the value:
// two values write alike where their quotients are equal (for quotients below 10^15, which
// every figure line's numbers are).
double WrittenQuotient(Extended value, int places);
// False when the writer's rounding of the value overflows or is no number, so that the text
// would be "INF" or "NAN", which no line reader accepts.
bool WritesAsFiniteNumber(Extended value, int places);
void AppendInteger(std::string& out, long long value);

// The value that reading back the written number gives: what a copy of an element through its
// line text holds. Writes and reads the text only where the short arithmetic form does not apply.
Extended ReadBackNumber(Extended value, int places);

}  // namespace pawnsmith
