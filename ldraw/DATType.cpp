/*
 * Holds a line's text verbatim and returns it without parsing.
 */
#include "ldraw/DATBase.h"

namespace pawnsmith {

std::string TDATType::GetLineText() const { return rawText_; }

void TDATType::SetLineText(std::string_view line) { rawText_.assign(line); }

}  // namespace pawnsmith
