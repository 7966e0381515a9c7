#pragma once
// The elements whose matrix rows hold points (line types 2 to 5), one class per line type.
// A new one holds the state its default line ("2 0 0 0 0 0 0 0", and so on) gives, set without
// reading it.
#include "ldraw/DATBase.h"

namespace pawnsmith {

class TDATGeometric : public TDATElement {
public:
  std::string GetLineText() const override;
  void SetLineText(std::string_view line) override;
  void ApplyMatrix(const TDATMatrix& T, bool Local) override;
};

class TDATPolygon : public TDATGeometric {};

// Line type 2.
class TDATLine : public TDATGeometric {
public:
  TDATLine() { lineType_ = 2; }
  ElementKind Kind() const override { return ElementKind::Line; }
};

// Line type 3.
class TDATTriangle : public TDATPolygon {
public:
  TDATTriangle() { lineType_ = 3; }
  ElementKind Kind() const override { return ElementKind::Triangle; }
};

// Line type 4.
class TDATQuad : public TDATPolygon {
public:
  TDATQuad() { lineType_ = 4; }
  ElementKind Kind() const override { return ElementKind::Quad; }
};

// Line type 5, the optional line.
class TDATOpLine : public TDATGeometric {
public:
  TDATOpLine() { lineType_ = 5; }
  ElementKind Kind() const override { return ElementKind::OpLine; }
};

}  // namespace pawnsmith
