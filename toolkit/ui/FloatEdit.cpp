/*
 * Holds text, caret and selection as one state, and turns the text into a bounded number only when
 * it is read. Edits by code and by the user end in that same state, but only the user's must pass
 * AcceptsText first. A changed text is stored, then reported through Changed, and only then raised
 * as OnChange, so handlers find the new text in place.
 */
#include "toolkit/ui/FloatEdit.h"

#include <algorithm>
#include <cmath>

#include "toolkit/ui/DecimalText.h"

namespace pawnsmith::ui {

void FloatEdit::SetRange(long double minimum, long double maximum) {
  if (minimum > maximum) throw Error("The minimum of " + Name() + " is above its maximum");
  minimum_ = minimum;
  maximum_ = maximum;
}

void FloatEdit::SetMaxDecimals(int decimals) {
  if (decimals < 0 || decimals > 18) throw Error("Unusable number of decimals for " + Name());
  maxDecimals_ = decimals;
}

void FloatEdit::SetAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed(Aspect::Layout);
}

bool FloatEdit::Store(std::string text, int caret) {
  const int size = static_cast<int>(text.size());
  caret = caret == kCaretAtEnd ? size : std::clamp(caret, 0, size);
  // An equal text still moves the caret and drops the selection, but reports nothing.
  if (text == state_.Text) {
    state_.SelStart = caret;
    state_.SelLength = 0;
    return false;
  }
  state_ = EditState{std::move(text), caret, 0};
  Changed(Aspect::Text);
  return true;
}

void FloatEdit::RaiseChange() {
  if (OnChange) Raise([&] { OnChange(*this); });
}

void FloatEdit::SetText(std::string text) {
  if (Store(std::move(text))) RaiseChange();
}

long double FloatEdit::Value() const {
  const auto value = ParseDecimal(state_.Text);
  if (!value) return 0;
  return std::clamp(*value, minimum_, maximum_);
}

void FloatEdit::SetValue(double value) {
  // std::clamp would let NaN through, because comparisons with it are false.
  if (std::isnan(value)) value = static_cast<double>(minimum_);
  value = std::clamp(value, static_cast<double>(minimum_), static_cast<double>(maximum_));
  SetText(FormatDecimal(value, maxDecimals_));
}

void FloatEdit::SetSelection(int start, int length) {
  const int size = static_cast<int>(state_.Text.size());
  state_.SelStart = std::clamp(start, 0, size);
  state_.SelLength = std::clamp(length, 0, size - state_.SelStart);
}

// The minimum is not checked here: with a range of 10 to 360, "1" must be allowed on the way to
// "15", and Value reads 10 meanwhile.
bool FloatEdit::AcceptsText(std::string_view text) const {
  return IsAcceptableFloatText(text, maximum_, maxDecimals_);
}

bool FloatEdit::UserKey(char key) {
  RequireUserAccess("type into");
  auto next = ApplyKeystroke(state_, key);
  if (!next || !AcceptsText(next->Text)) return false;
  // Typing "5" over a selected "5" moves the caret but leaves the text equal, so the key is
  // accepted without an event.
  const bool differs = next->Text != state_.Text;
  state_ = std::move(*next);
  if (differs) {
    Changed(Aspect::Text);
    RaiseChange();
  }
  return true;
}

bool FloatEdit::UserEditText(std::string text, int caret) {
  RequireUserAccess("type into");
  if (!AcceptsText(text)) return false;
  if (Store(std::move(text), caret)) RaiseChange();
  return true;
}

}  // namespace pawnsmith::ui
