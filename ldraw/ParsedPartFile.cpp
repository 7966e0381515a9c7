// Reading a file's lines straight into the preview's compact form. The usual line (the type as a
// single digit, exactly the tokens its type has, numbers of the plain decimal form) is read here
// without making an element; any other line is read as the model reads it, so that it gives the
// same element, or fails with the same error.
#include "ldraw/ParsedPartFile.h"

#include <memory>

#include "base/Errors.h"
#include "ldraw/DATModel.h"
#include "ldraw/FileLines.h"
#include "ldraw/LDrawText.h"
#include "ldraw/LineTokens.h"
#include "ldraw/NumberText.h"
#include "ldraw/TextCopy.h"

namespace pawnsmith {

namespace {

constexpr int kPlacementNumbers = 12;
constexpr int kReferenceTokens = 15;
constexpr int kMaxPointNumbers = 12;

// Tokens of the usual line of each type, 1 to 5 (0 for the others).
constexpr int kUsualTokens[] = {0, kReferenceTokens, 8, 11, 14, 14};
constexpr char kOptionalLine = '5';

ParsedPartFile::Kind PointKind(char type) {
  return type == '2'   ? ParsedPartFile::Kind::Edge
         : type == '3' ? ParsedPartFile::Kind::Triangle
         : type == '4' ? ParsedPartFile::Kind::Quad
                       : ParsedPartFile::Kind::Optional;
}

// Numbers from tokens [first, first + count) to floats; false when one is not of the plain form.
bool ReadNumbers(const LineTokens& tokens, int first, int count, float* out) {
  for (int i = 0; i < count; ++i) {
    double value;
    if (!TryParseFloatQuick(tokens.At(first + i), value)) return false;
    out[i] = static_cast<float>(value);
  }
  return true;
}

bool ReadUsualLine(ParsedPartFile& file, char type, const LineTokens& tokens) {
  const int usual = kUsualTokens[type - '0'];
  if (tokens.Count != usual || tokens.At(0).size() != 1) return false;
  std::int32_t color;
  if (!TryParseInteger(tokens.At(1), color)) return false;
  if (type == '1') {
    std::array<float, kPlacementNumbers> placement;
    if (!ReadNumbers(tokens, 2, kPlacementNumbers, placement.data())) return false;
    file.AddReference(color, placement, FullFileNameOf(tokens.At(kReferenceTokens - 1)));
    return true;
  }
  float numbers[kMaxPointNumbers];
  if (!ReadNumbers(tokens, 2, usual - 2, numbers)) return false;
  file.AddPoints(PointKind(type), color, numbers, usual - 2);
  return true;
}

// The tokens of a plain line, one whose tokens hold only printing characters other than quotes
// and are separated by blanks alone: there they are what TokenizeLine gives, and this split
// spares it the trimming of each. False for any other line, which TokenizeLine splits; also when
// it holds more tokens than a usual line has.
bool SplitPlainLine(std::string_view line, LineTokens& tokens) {
  const char* p = line.data();
  const char* const end = p + line.size();
  tokens.Count = 0;
  while (p < end) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    const char* const start = p;
    for (; p < end && *p != ' '; ++p)
      if (static_cast<unsigned char>(*p) <= ' ' || *p == '\'' || *p == '"') return false;
    if (tokens.Count == kReferenceTokens) return false;
    tokens.Tokens[static_cast<std::size_t>(tokens.Count++)] = std::string_view(start, static_cast<std::size_t>(p - start));
  }
  return true;
}

// The usual line's numbers as they stand: tokens [first, first + count) to floats.
bool ReadPlainNumbers(const LineTokens& tokens, int first, int count, float* out) {
  for (int i = 0; i < count; ++i) {
    double value;
    if (!TryParseFloatQuick(tokens.Tokens[static_cast<std::size_t>(first + i)], value)) return false;
    out[i] = static_cast<float>(value);
  }
  return true;
}

// ReadUsualLine for the tokens of a plain line, which need no trimming.
bool ReadPlainUsualLine(ParsedPartFile& file, char type, const LineTokens& tokens) {
  const int usual = kUsualTokens[type - '0'];
  if (tokens.Count != usual || tokens.Tokens[0].size() != 1) return false;
  std::int32_t color;
  if (!TryParseInteger(tokens.Tokens[1], color)) return false;
  if (type == '1') {
    std::array<float, kPlacementNumbers> placement;
    if (!ReadPlainNumbers(tokens, 2, kPlacementNumbers, placement.data())) return false;
    file.AddReference(color, placement, FullFileNameOf(tokens.Tokens[kReferenceTokens - 1]));
    return true;
  }
  float numbers[kMaxPointNumbers];
  if (!ReadPlainNumbers(tokens, 2, usual - 2, numbers)) return false;
  file.AddPoints(PointKind(type), color, numbers, usual - 2);
  return true;
}

// Any other line, as the model reads it. What the preview walk then does with the element
// depends on its class alone: a reference is followed, a triangle or quadrilateral drawn with
// its first three or four points, a line kept with its first two, an optional line with its
// four.
void ReadAsElement(ParsedPartFile& file, std::string_view line) {
  const std::unique_ptr<TDATType> element = TDATCustomModel::CreateElementForLine(line);
  if (!element) return;
  element->SetLineText(line);
  const ElementKind kind = element->Kind();
  if (kind == ElementKind::SubPart) {
    const auto& reference = static_cast<const TDATSubPart&>(*element);
    std::array<float, kPlacementNumbers> placement;
    for (int row = 0; row < 3; ++row) {
      placement[static_cast<std::size_t>(row)] = static_cast<float>(reference.Matrix.m[row][3]);
      for (int column = 0; column < 3; ++column)
        placement[static_cast<std::size_t>(3 + row * 3 + column)] = static_cast<float>(reference.Matrix.m[row][column]);
    }
    file.AddReference(reference.Color, placement, reference.FullFileName());
    return;
  }
  const int points = kind == ElementKind::Triangle  ? 3
                     : kind == ElementKind::Quad   ? 4
                     : kind == ElementKind::Line   ? 2
                     : kind == ElementKind::OpLine ? 4
                                                   : 0;
  if (points == 0) return;
  const auto& geometric = static_cast<const TDATElement&>(*element);
  float numbers[kMaxPointNumbers];
  for (int point = 0; point < points; ++point)
    for (int axis = 0; axis < 3; ++axis) numbers[point * 3 + axis] = static_cast<float>(geometric.Matrix.m[point][axis]);
  const ParsedPartFile::Kind as = kind == ElementKind::Triangle ? ParsedPartFile::Kind::Triangle
                                  : kind == ElementKind::Quad   ? ParsedPartFile::Kind::Quad
                                  : kind == ElementKind::Line   ? ParsedPartFile::Kind::Edge
                                                                : ParsedPartFile::Kind::Optional;
  file.AddPoints(as, geometric.Color, numbers, points * 3);
}

}  // namespace

ParsedPartFile ParsedPartFile::Parse(std::string_view text) {
  ParsedPartFile file;
  LineTokens plain;  // made once: clearing its tokens for every line would cost more than splitting it
  ForEachFileLine(text, [&](std::string_view line) {
    const std::string_view trimmed = TrimControl(line);
    if (trimmed.empty()) return;
    const char type = trimmed.front();
    // Comments are not drawn; a line of no known type stays a plain line.
    if (type < '1' || type > kOptionalLine) return;
    if (SplitPlainLine(trimmed, plain) ? ReadPlainUsualLine(file, type, plain) : ReadUsualLine(file, type, TokenizeLine(trimmed)))
      return;
    if (type != kOptionalLine) return ReadAsElement(file, line);
    // A broken optional line would only have lost an outline: the rest of the part still draws.
    try {
      ReadAsElement(file, line);
    } catch (const Error&) {
    }
  });
  file.items_.shrink_to_fit();
  file.numbers_.shrink_to_fit();
  file.references_.shrink_to_fit();
  return file;
}

void ParsedPartFile::AddItem(Kind kind, std::int32_t color, std::size_t index) {
  if (index > kIndexMask) throw Error("A part file too large for the preview");
  items_.push_back({color, (static_cast<std::uint32_t>(kind) << kIndexBits) | static_cast<std::uint32_t>(index)});
}

void ParsedPartFile::AddPoints(Kind kind, std::int32_t color, const float* numbers, int count) {
  AddItem(kind, color, numbers_.size());
  numbers_.insert(numbers_.end(), numbers, numbers + count);
}

void ParsedPartFile::AddReference(std::int32_t color, const std::array<float, 12>& placement, std::string fileName) {
  AddItem(Kind::Reference, color, references_.size());
  references_.push_back({placement, std::move(fileName)});
}

std::size_t ParsedPartFile::Bytes() const {
  std::size_t bytes = sizeof(*this) + items_.capacity() * sizeof(Item) + numbers_.capacity() * sizeof(float) +
                      references_.capacity() * sizeof(Reference);
  for (const Reference& reference : references_)
    if (reference.FileName.capacity() > std::string().capacity()) bytes += reference.FileName.capacity() + 1;
  return bytes;
}

}  // namespace pawnsmith
