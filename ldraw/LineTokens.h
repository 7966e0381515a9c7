#pragma once
// The tokens of one LDraw line, split without touching the heap: element lines never need more
// than fifteen, and a longer line only needs its count (it is then ignored).
#include <array>
#include <string_view>

namespace pawnsmith {

struct LineTokens {
  static constexpr int Capacity = 16;
  std::array<std::string_view, Capacity> Tokens;
  int Count = 0;  // every token of the line, also those beyond Capacity

  // The token at the 0-based position, trimmed; throws EListError when the line has none there.
  std::string_view At(int position) const;
};

LineTokens TokenizeLine(std::string_view line);

}  // namespace pawnsmith
