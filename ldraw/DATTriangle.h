#pragma once
#include "ldraw/DATBase.h"

namespace pawnsmith {

// Line type 3; starts from the line "3 0 0 0 0 0 0 0 0 0 0".
class TDATTriangle : public TDATPolygon {
public:
  TDATTriangle();
};

}  // namespace pawnsmith
