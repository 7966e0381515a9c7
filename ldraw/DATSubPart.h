#pragma once
#include "ldraw/DATBase.h"

#include <memory>

namespace pawnsmith {

struct ReferenceChain;  // the files through which a reference arrived (see DATModel.h)

// Line type 1: a reference to another LDraw file.
class TDATSubPart : public TDATElement {
public:
  TDATSubPart();
  std::string GetLineText() const override;
  void SetLineText(std::string_view line) override;
  ElementKind Kind() const override { return ElementKind::SubPart; }

  // Name without extension, upper case; writing applies the name rule.
  const std::string& SubPart() const { return subPart_; }
  void SetSubPart(std::string_view name);
  const std::string& SubPartExt() const { return subPartExt_; }
  // SubPart with its own extension replaced by SubPartExt: the name files are looked up by.
  std::string FullFileName() const;

  Extended X() const { return Matrix(0, 3); }
  Extended Y() const { return Matrix(1, 3); }
  Extended Z() const { return Matrix(2, 3); }

  // Set by TDATModel::ResolveSubfile on the references it inserts; empty for a top reference.
  std::shared_ptr<const ReferenceChain> Chain;

private:
  std::string subPart_ = "DUMMY";
  std::string subPartExt_ = ".DAT";
};

// The reference, or none for an element of another class.
inline TDATSubPart* AsSubPart(TDATType& element) {
  return element.Kind() == ElementKind::SubPart ? static_cast<TDATSubPart*>(&element) : nullptr;
}
inline const TDATSubPart* AsSubPart(const TDATType& element) {
  return element.Kind() == ElementKind::SubPart ? static_cast<const TDATSubPart*>(&element) : nullptr;
}

// The FullFileName a reference whose name token is `name` has, without making the reference.
std::string FullFileNameOf(std::string_view name);

}  // namespace pawnsmith
