#pragma once
#include "ldraw/DATBase.h"

namespace pawnsmith {

// Line type 0: a comment or meta statement; no colour and no matrix.
class TDATComment : public TDATType {
public:
  TDATComment();
  std::string GetLineText() const override;
  void SetLineText(std::string_view line) override;
  ElementKind Kind() const override { return ElementKind::Comment; }

  std::string Comment;
};

}  // namespace pawnsmith
