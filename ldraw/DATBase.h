#pragma once
// One line of an LDraw file as an object: the base classes of the element tree.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// The element classes, each carrying its own, as the code that treats them differently decides
// by class: a line read as a quad may carry another type number, so the kind is the class's and
// not its LineType. Element is an element of no line class of its own (TDATElement,
// TDATGeometric and TDATPolygon themselves), which only the text copies exactly.
enum class ElementKind { Plain, Comment, SubPart, Line, Triangle, Quad, OpLine, Element };

// Any line; a plain TDATType keeps a line it does not understand verbatim.
class TDATType {
public:
  TDATType() = default;
  virtual ~TDATType() = default;
  TDATType(const TDATType&) = delete;
  TDATType& operator=(const TDATType&) = delete;

  virtual std::string GetLineText() const;
  virtual void SetLineText(std::string_view line);
  virtual ElementKind Kind() const { return ElementKind::Plain; }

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
  ElementKind Kind() const override { return ElementKind::Element; }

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

// Whether elements of a kind carry a colour and a matrix: every kind but comments and plain lines.
constexpr bool IsPlacedKind(ElementKind kind) {
  return kind != ElementKind::Plain && kind != ElementKind::Comment;
}

// The element's colour and matrix, or none for a comment or a plain line.
inline TDATElement* AsElement(TDATType& element) {
  return IsPlacedKind(element.Kind()) ? static_cast<TDATElement*>(&element) : nullptr;
}
inline const TDATElement* AsElement(const TDATType& element) {
  return IsPlacedKind(element.Kind()) ? static_cast<const TDATElement*>(&element) : nullptr;
}

}  // namespace pawnsmith
