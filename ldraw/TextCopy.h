#pragma once
// Copies of elements as reading their written line back gives them: every number rounded as
// the writer rounds it, the decimal places back at their defaults. Done with arithmetic where
// that gives the very same element, through the text otherwise.
#include <memory>

#include "ldraw/DATBase.h"

namespace pawnsmith {

// A new element equal to what CreateElementForLine and SetLineText make of element's line;
// none for a line that is blank.
std::unique_ptr<TDATType> CopyThroughText(const TDATType& element);

// Turns element into that copy, in place, and returns true; false (element untouched) where
// only the text gives the copy.
bool ReadBackInPlace(TDATType& element);

}  // namespace pawnsmith
