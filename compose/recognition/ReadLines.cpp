// Reading lines one at a time, reference lines into their numbers.
#include "compose/recognition/ReadLines.h"

#include "base/Text1252.h"
#include "ldraw/DATSubPart.h"
#include "ldraw/LDrawText.h"
#include "ldraw/LineTokens.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

namespace {

// The leading 1, the colour, the twelve numbers and the file name: 1 + 1 + 12 + 1.
constexpr int kReferenceTokens = 15;

// Reference turns true only once every token has read. An early return can leave Color, Values,
// Written and File holding the previous line's data, so test Reference before using them.
void ReadReference(ReadLine& line) {
  line.Reference = false;
  const LineTokens tokens = TokenizeLine(line.Content);
  if (tokens.Count != kReferenceTokens || tokens.Tokens[0] != "1") return;
  if (!TryParseInteger(tokens.Tokens[1], line.Color)) return;
  for (int k = 0; k < kLineNumbers; ++k) {
    if (!TryParseFloat(tokens.Tokens[static_cast<std::size_t>(2 + k)], line.Values[static_cast<std::size_t>(k)])) return;
    line.Written[static_cast<std::size_t>(k)] = WrittenQuotient(line.Values[static_cast<std::size_t>(k)], DecimalsOfNumber(k));
  }
  line.File = FullFileNameOf(tokens.Tokens[14]);
  line.Reference = true;
}

}  // namespace

// The order must match tokens 2 to 13 of a reference line, since values are compared by index;
// column 3 holds the position.
std::array<Extended, kLineNumbers> PlacementNumbers(const TDATMatrix& p) {
  return {p(0, 3), p(1, 3), p(2, 3), p(0, 0), p(0, 1), p(0, 2), p(1, 0), p(1, 1), p(1, 2), p(2, 0), p(2, 1), p(2, 2)};
}

// Content views the stream's text, which must outlive it. A final line end yields no extra empty
// line.
bool LineStream::Next(ReadLine& line) {
  if (at_ >= text_.size()) return false;
  std::size_t stop = text_.find_first_of("\r\n", at_);
  std::size_t next = stop == std::string_view::npos ? text_.size() : stop + 1;
  // CR LF counts as one end: in "a\r\nb" stop is 1 and next 3. Otherwise an empty line would
  // appear between them and shift Number.
  if (stop != std::string_view::npos && text_[stop] == '\r' && next < text_.size() && text_[next] == '\n') ++next;
  if (stop == std::string_view::npos) stop = text_.size();
  line.Begin = at_;
  line.ContentEnd = stop;
  line.End = next;
  line.Number = ++number_;
  line.Content = text_.substr(at_, stop - at_);
  ReadReference(line);
  at_ = next;
  return true;
}

}  // namespace pawnsmith
