/*
 * Splits key handling into two independent steps: one computes the state a key would produce, the
 * other judges a whole text. Neither changes its input, so a caller can drop a refused result and
 * keep its old state.
 */
#include "toolkit/ui/FloatKeyFilter.h"

#include <algorithm>

#include "toolkit/ui/DecimalText.h"

namespace pawnsmith::ui {

std::optional<EditState> ApplyKeystroke(const EditState& state, char key) {
  const int size = static_cast<int>(state.Text.size());
  int start = std::clamp(state.SelStart, 0, size);
  int length = std::clamp(state.SelLength, 0, size - start);
  if (key == kBackspaceKey || key == kDeleteKey) {
    if (length == 0) {
      if (key == kBackspaceKey) {
        if (start == 0) return std::nullopt;
        --start;
      } else if (start == size) {
        return std::nullopt;
      }
      // With no selection, one character goes: backspace in "12" with the caret at 2 erases from 1
      // and leaves "1".
      length = 1;
    }
    EditState next{state.Text, start, 0};
    next.Text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    return next;
  }
  // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
  // where char is signed.
  if (static_cast<unsigned char>(key) < 0x20) return std::nullopt;
  EditState next{state.Text, start + 1, 0};
  next.Text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), 1, key);
  return next;
}

bool IsAcceptableFloatText(std::string_view text, long double maximum, int maxDecimals) {
  if (text.empty()) return true;
  int digits = 0, decimals = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c >= '0' && c <= '9') {
      ++digits;
      if (point) ++decimals;
    } else {
      return false;
    }
  }
  // Digits are counted as written, so "1.50" has two decimals.
  if (digits == 0 || decimals > maxDecimals) return false;
  const auto value = ParseDecimal(text);
  return value && *value <= maximum;
}

}  // namespace pawnsmith::ui
