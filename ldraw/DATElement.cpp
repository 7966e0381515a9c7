#include "ldraw/DATBase.h"

namespace pawnsmith {

namespace {

// The cell behind each published index: 1 to 12 are rows 0 to 3, columns 0 to 2;
// 13 to 15 are column 3 of rows 0 to 2 (a reference's position).
bool CellOfIndex(int index, int& row, int& column) {
  if (index >= 1 && index <= 12) {
    row = (index - 1) / 3;
    column = (index - 1) % 3;
    return true;
  }
  if (index >= 13 && index <= 15) {
    row = index - 13;
    column = 3;
    return true;
  }
  return false;
}

}  // namespace

TDATElement::TDATElement() { Matrix.m[3][3] = 1; }

Extended TDATElement::GetMatrixValue(int index) const {
  int row, column;
  return CellOfIndex(index, row, column) ? Matrix.m[row][column] : Extended(0);
}

void TDATElement::SetMatrixValue(int index, Extended value) {
  int row, column;
  if (CellOfIndex(index, row, column)) Matrix.m[row][column] = value;
}

}  // namespace pawnsmith
