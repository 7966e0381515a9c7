#pragma once
#include "ldraw/DATBase.h"

namespace pawnsmith {

// Line type 5; starts from the line "5 0 0 0 0 0 0 0 0 0 0 0 0 0".
class TDATOpLine : public TDATGeometric {
public:
  TDATOpLine();
};

}  // namespace pawnsmith
