#include "ldraw/DATGeometric.h"
#include "ldraw/LineTokens.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

namespace {

// Points written per line type: types 2 and 3 have two and three, every other value four.
int PointsWritten(int lineType) { return lineType == 2 ? 2 : lineType == 3 ? 3 : 4; }

// Points read per line type: as many as the type says, except that an optional line has four.
int PointsRead(int lineType) { return lineType == 5 ? 4 : lineType; }

}  // namespace

std::string TDATGeometric::GetLineText() const {
  std::string text;
  text.reserve(128);
  AppendInteger(text, lineType_);
  text.push_back(' ');
  AppendInteger(text, Color);
  text.push_back(' ');
  const int points = PointsWritten(lineType_);
  for (int point = 0; point < points; ++point) {
    for (int axis = 0; axis < 3; ++axis) {
      AppendNumber(text, Matrix.m[point][axis], RotationDecimalPlaces);
      text.push_back(' ');
    }
  }
  return text;
}

void TDATGeometric::SetLineText(std::string_view line) {
  const LineTokens tokens = TokenizeLine(line);
  if (tokens.Count < 8 || tokens.Count > 14) return;
  lineType_ = ParseLineType(tokens.At(0));
  Color = ParseInteger(tokens.At(1));
  const int points = PointsRead(lineType_);
  for (int point = 0; point < points; ++point) {
    for (int axis = 0; axis < 3; ++axis) {
      Matrix.m[point][axis] = ParseFloat(tokens.At(2 + point * 3 + axis));
    }
  }
}

}  // namespace pawnsmith
