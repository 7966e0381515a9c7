#include "ldraw/LineTokens.h"

#include "base/Errors.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith {

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// Only blanks and line ends separate tokens; a tab belongs to the token it stands in.
bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Calls take(token) for every token of the trimmed line, in order.
template <class Take>
void ForEachToken(std::string_view line, Take take) {
  const std::string_view text = TrimControl(line);
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size) {
    while (pos < size && IsSeparator(text[pos])) ++pos;
    if (pos >= size) break;
    const std::size_t start = pos;
    while (pos < size && !IsSeparator(text[pos])) {
      const char c = text[pos++];
      if (c == '\'' || c == '"') {
        // A quoted stretch keeps its blanks; it ends at the same quote or at the end of the text.
        while (pos < size && text[pos] != c) ++pos;
        if (pos < size) ++pos;
      }
    }
    take(text.substr(start, pos - start));
  }
}

}  // namespace

std::string_view TrimControl(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsControl(text[begin])) ++begin;
  while (end > begin && IsControl(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::vector<std::string_view> SplitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  ForEachToken(line, [&](std::string_view token) { tokens.push_back(token); });
  return tokens;
}

LineTokens TokenizeLine(std::string_view line) {
  LineTokens result;
  ForEachToken(line, [&](std::string_view token) {
    if (result.Count < LineTokens::Capacity) result.Tokens[result.Count] = token;
    ++result.Count;
  });
  return result;
}

std::string_view LineTokens::At(int position) const {
  if (position < 0 || position >= Count || position >= Capacity) throw EListError::OutOfBounds(position);
  return TrimControl(Tokens[position]);
}

}  // namespace pawnsmith
