/*
 * Keeps an ordered list of owned LDraw elements, built from text lines and moved as a whole. Text
 * passes through a factory that picks the class by the line's first character, then the new
 * element parses the line itself, and all additions end in one range-checked insert. The list-wide
 * transforms leave comments and plain lines untouched, as these have no matrix.
 */
#include "ldraw/DATModel.h"

#include "base/Errors.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith {

void TDATCustomModel::AddLine(std::string_view line) { InsertLine(Count(), line); }

void TDATCustomModel::AddElement(std::unique_ptr<TDATType> element) { InsertElement(Count(), std::move(element)); }

void TDATCustomModel::InsertLine(int position, std::string_view line) {
  std::unique_ptr<TDATType> element = CreateElementForLine(line);
  // A blank line adds nothing and returns before the position is checked.
  if (!element) return;
  element->SetLineText(line);
  InsertElement(position, std::move(element));
}

void TDATCustomModel::InsertElement(int position, std::unique_ptr<TDATType> element) {
  // Count itself is allowed and appends; the check comes first, so a bad position throws even for
  // a null element.
  if (position < 0 || position > Count()) throw EListError::OutOfBounds(position);
  if (!element) return;
  // Only the owning pointers shift, so references obtained from Elements stay valid while their
  // indices after position grow by one.
  elements_.insert(elements_.begin() + position, std::move(element));
}

TDATType& TDATCustomModel::Elements(int position) {
  if (position < 0 || position >= Count()) throw EListError::OutOfBounds(position);
  return *elements_[static_cast<std::size_t>(position)];
}

const TDATType& TDATCustomModel::Elements(int position) const {
  return const_cast<TDATCustomModel&>(*this).Elements(position);
}

std::unique_ptr<TDATType> TDATCustomModel::CreateElementForLine(std::string_view line) {
  const std::string_view text = TrimControl(line);
  if (text.empty()) return nullptr;
  // Only the first character counts: "16 0" gives a TDATSubPart, whose SetLineText then keeps its
  // default state because there are fewer than 14 tokens.
  switch (text.front()) {
    case '0': return std::make_unique<TDATComment>();
    case '1': return std::make_unique<TDATSubPart>();
    case '2': return std::make_unique<TDATLine>();
    case '3': return std::make_unique<TDATTriangle>();
    case '4': return std::make_unique<TDATQuad>();
    case '5': return std::make_unique<TDATOpLine>();
    default: return std::make_unique<TDATType>();
  }
}

void TDATCustomModel::Clear() { elements_.clear(); }

// The list-wide operations take Count once and copy their arguments first, so a transform
// may be the matrix of one of the list's own elements.
void TDATCustomModel::RotateAll(Extended Angle, Extended AX, Extended AY, Extended AZ) {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    if (TDATElement* element = AsElement(*elements_[static_cast<std::size_t>(i)])) {
      element->RotateAboutAxis(Angle, AX, AY, AZ);
    }
  }
}

void TDATCustomModel::ApplyPlacementAll(const std::array<Extended, 12>& Values, bool Local) {
  const std::array<Extended, 12> values = Values;
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    if (TDATElement* element = AsElement(*elements_[static_cast<std::size_t>(i)])) {
      element->ApplyPlacement(values, Local);
    }
  }
}

void TDATCustomModel::ApplyMatrixAll(const TDATMatrix& T, bool Local) {
  // If T is the matrix of reference 0, that element becomes T x T when Local is false; without
  // this copy, later elements would be moved by T x T instead of T.
  const TDATMatrix transform = T;
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    if (TDATElement* element = AsElement(*elements_[static_cast<std::size_t>(i)])) {
      element->ApplyMatrix(transform, Local);
    }
  }
}

void TDATCustomModel::TranslateAll(Extended DX, Extended DY, Extended DZ) {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    if (TDATElement* element = AsElement(*elements_[static_cast<std::size_t>(i)])) {
      element->Translate(DX, DY, DZ);
    }
  }
}

}  // namespace pawnsmith
