#pragma once
// The float edit's key filter. A keystroke edits the text at the caret (a character replaces the
// selection, backspace and delete remove it or one character), and the edit is kept only when the
// text it yields is still acceptable: empty, or a non-negative number of digits with at most one
// "." and at most maxDecimals digits after it, no greater than maximum ("5.", ".5" and "007" are
// numbers; ".", "-1", "1e2", "1,5" are not).
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith::ui {

struct EditState {
  std::string Text;
  int SelStart = 0;   // caret position, 0..Text.size()
  int SelLength = 0;  // characters selected after the caret
  bool operator==(const EditState&) const = default;
};

constexpr char kBackspaceKey = '\b';
constexpr char kDeleteKey = '\x7f';

// The state after the keystroke, or nothing when the key does not edit (control characters other
// than backspace and delete, backspace at the start, delete at the end).
std::optional<EditState> ApplyKeystroke(const EditState& state, char key);

bool IsAcceptableFloatText(std::string_view text, long double maximum, int maxDecimals);

}  // namespace pawnsmith::ui
