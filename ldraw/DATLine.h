#pragma once
#include "ldraw/DATBase.h"

namespace pawnsmith {

// Line type 2; starts from the line "2 0 0 0 0 0 0 0".
class TDATLine : public TDATGeometric {
public:
  TDATLine();
};

}  // namespace pawnsmith
