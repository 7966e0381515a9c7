#pragma once
#include "ldraw/DATBase.h"

namespace pawnsmith {

// Line type 4; starts from the line "4 0 0 0 0 0 0 0 0 0 0 0 0 0".
class TDATQuad : public TDATPolygon {
public:
  TDATQuad();
};

}  // namespace pawnsmith
