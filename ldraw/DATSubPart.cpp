#include "ldraw/DATSubPart.h"

#include "ldraw/LineTokens.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

namespace {

// The extension starts at the last "." after the last "\" or ":"; npos when there is none.
std::size_t ExtensionStart(std::string_view name) {
  const std::size_t dot = name.find_last_of(".\\:");
  return dot != std::string_view::npos && name[dot] == '.' ? dot : std::string_view::npos;
}

void AssignUpper(std::string& target, std::string_view text) {
  target.assign(text);
  for (char& c : target) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace

// The state the default line "1 0 0 0 0 1 0 0 0 1 0 0 0 1 dummy.dat" gives, set without reading it.
TDATSubPart::TDATSubPart() {
  lineType_ = 1;
  Matrix = TDATMatrix::Identity();
}

void TDATSubPart::SetSubPart(std::string_view name) {
  const std::size_t dot = ExtensionStart(name);
  if (dot == std::string_view::npos) {
    AssignUpper(subPart_, name);
    subPartExt_ = ".DAT";
  } else {
    AssignUpper(subPart_, name.substr(0, dot));
    AssignUpper(subPartExt_, name.substr(dot));
  }
}

// The name as written: SubPart and SubPartExt joined. (Replacing an extension left in SubPart,
// as for a name like "a.b.dat", would look up a different file than the one referenced.)
std::string TDATSubPart::FullFileName() const { return subPart_ + subPartExt_; }

std::string FullFileNameOf(std::string_view name) {
  std::string full;
  if (ExtensionStart(name) == std::string_view::npos) {
    AssignUpper(full, name);
    full += ".DAT";
  } else {
    AssignUpper(full, name);
  }
  return full;
}

std::string TDATSubPart::GetLineText() const {
  std::string text;
  text.reserve(128);
  AppendInteger(text, lineType_);
  text.push_back(' ');
  AppendInteger(text, Color);
  text.push_back(' ');
  for (int row = 0; row < 3; ++row) {
    AppendNumber(text, Matrix.m[row][3], PositionDecimalPlaces);
    text.push_back(' ');
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      AppendNumber(text, Matrix.m[row][column], RotationDecimalPlaces);
      text.push_back(' ');
    }
  }
  text.push_back(' ');
  text += subPart_;
  text += subPartExt_;
  return text;
}

void TDATSubPart::SetLineText(std::string_view line) {
  const LineTokens tokens = TokenizeLine(line);
  if (tokens.Count < 14 || tokens.Count > 15) return;
  lineType_ = ParseLineType(tokens.At(0));
  Color = ParseInteger(tokens.At(1));
  for (int row = 0; row < 3; ++row) Matrix.m[row][3] = ParseFloat(tokens.At(2 + row));
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) Matrix.m[row][column] = ParseFloat(tokens.At(5 + row * 3 + column));
  }
  if (tokens.Count == 15) SetSubPart(tokens.At(14));
  Matrix.m[3] = {0, 0, 0, 1};
}

}  // namespace pawnsmith
