#include "ldraw/TextCopy.h"

#include "ldraw/DATModel.h"
#include "ldraw/LDrawText.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

namespace {

// A name that reads back as the same single token, unchanged by the name rule.
bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= 32 || c == '"' || c == '\'') return false;
  }
  return true;
}

bool ReadBackSubPart(TDATSubPart& e) {
  if (e.LineType() != 1 || !IsPlainName(e.SubPart() + e.SubPartExt())) return false;
  TDATMatrix m;
  for (int row = 0; row < 3; ++row) {
    m.m[row][3] = ReadBackNumber(e.Matrix.m[row][3], e.PositionDecimalPlaces);
    for (int column = 0; column < 3; ++column) m.m[row][column] = ReadBackNumber(e.Matrix.m[row][column], e.RotationDecimalPlaces);
  }
  m.m[3][3] = 1;
  e.Matrix = m;
  e.PositionDecimalPlaces = 2;
  e.RotationDecimalPlaces = 3;
  e.Chain.reset();
  return true;
}

// The written and the read points agree only for the line type of the element's own class.
template <class Geometric>
bool ReadBackGeometric(Geometric& e, int lineType, int points) {
  if (e.LineType() != lineType) return false;
  TDATMatrix m;
  for (int row = 0; row < points; ++row) {
    for (int column = 0; column < 3; ++column) m.m[row][column] = ReadBackNumber(e.Matrix.m[row][column], e.RotationDecimalPlaces);
  }
  m.m[3][3] = 1;
  e.Matrix = m;
  e.PositionDecimalPlaces = 2;
  e.RotationDecimalPlaces = 3;
  return true;
}

// A plain line comes back as a plain line unless its first character names a line type.
bool StaysPlain(const TDATType& e) {
  const std::string text = e.GetLineText();
  const std::string_view trimmed = TrimControl(text);
  return !trimmed.empty() && (trimmed.front() < '0' || trimmed.front() > '5');
}

}  // namespace

bool ReadBackInPlace(TDATType& element) {
  switch (element.Kind()) {
    case ElementKind::SubPart: return ReadBackSubPart(static_cast<TDATSubPart&>(element));
    case ElementKind::Triangle: return ReadBackGeometric(static_cast<TDATTriangle&>(element), 3, 3);
    case ElementKind::Quad: return ReadBackGeometric(static_cast<TDATQuad&>(element), 4, 4);
    case ElementKind::Line: return ReadBackGeometric(static_cast<TDATLine&>(element), 2, 2);
    case ElementKind::OpLine: return ReadBackGeometric(static_cast<TDATOpLine&>(element), 5, 4);
    case ElementKind::Comment: {
      auto& comment = static_cast<TDATComment&>(element);
      comment.Comment.assign(TrimControl(comment.Comment));
      return true;
    }
    case ElementKind::Plain: return StaysPlain(element);
    case ElementKind::Element: return false;
  }
  return false;
}

std::unique_ptr<TDATType> CopyThroughText(const TDATType& element) {
  const std::string text = element.GetLineText();
  std::unique_ptr<TDATType> copy = TDATCustomModel::CreateElementForLine(text);
  if (copy) copy->SetLineText(text);
  return copy;
}

}  // namespace pawnsmith
