#pragma once
// One line of an LDraw file as an object: the base classes of the element tree.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// Any line; a plain TDATType keeps a line it does not understand verbatim.
class TDATType {
public:
  TDATType() = default;
  virtual ~TDATType() = default;
  TDATType(const TDATType&) = delete;
  TDATType& operator=(const TDATType&) = delete;

  virtual std::string GetLineText() const;
  virtual void SetLineText(std::string_view line);

  std::uint8_t LineType() const { return lineType_; }

protected:
  std::uint8_t lineType_ = 0;

private:
  std::string rawText_;
};

// An element with a colour and a matrix (line types 1 to 5).
class TDATElement : public TDATType {
public:
  TDATElement();

  std::int32_t Color = 0;
  std::int8_t PositionDecimalPlaces = 2;
  std::int8_t RotationDecimalPlaces = 3;
  TDATMatrix Matrix;  // all zero but [3][3] = 1 in a new element

  // Indexed access to the published cells (1..15); other indices read 0 and write nothing.
  Extended GetMatrixValue(int index) const;
  void SetMatrixValue(int index, Extended value);

  // Placement: every operation composes new = transform x old (Local false).
  virtual void ApplyMatrix(const TDATMatrix& T, bool Local);
  void Translate(Extended DX, Extended DY, Extended DZ);
  void RotateAboutAxis(Extended Angle, Extended AX, Extended AY, Extended AZ);
  // x y z a b c d e f g h i, as on a type-1 line.
  void ApplyPlacement(const std::array<Extended, 12>& Values, bool Local);
};

// Line types 2 to 5: the matrix rows hold the points.
class TDATGeometric : public TDATElement {
public:
  std::string GetLineText() const override;
  void SetLineText(std::string_view line) override;
  void ApplyMatrix(const TDATMatrix& T, bool Local) override;
};

class TDATPolygon : public TDATGeometric {};

}  // namespace pawnsmith
