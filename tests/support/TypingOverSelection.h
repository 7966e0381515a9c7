#pragma once
// Typing and pasting over a selection in an angle box, as any edit box behaves: what is accepted
// replaces the selection and the caret follows it; what the key filter refuses leaves the text,
// the selection and the side the caret is on as they were. One table for every backend, each
// driving its own widget. A selection runs from its anchor to the caret (caret < anchor: selected
// backwards, as with Shift+Left).
#include <ostream>

namespace pawnsmith::test {

struct TypingOverSelectionCase {
  const char* Name;
  const char* Before;  // the box's text
  int Anchor, Caret;   // the selection the user made on it
  const char* Pasted;  // one paste over the selection first, or nullptr
  const char* Typed;   // then keystrokes, one after the other
  const char* After;   // the text shown and held
  int AnchorAfter, CaretAfter;
};

inline constexpr TypingOverSelectionCase kTypingOverSelectionCases[] = {
    // The first keystroke leaves the text as it was; the second must not replace it.
    {"select all of 5, type 50", "5", 0, 1, nullptr, "50", "50", 2, 2},
    {"select all of 0, type 0.5", "0", 0, 1, nullptr, "0.5", "0.5", 3, 3},
    {"select all backwards, type 50", "5", 1, 0, nullptr, "50", "50", 2, 2},
    {"select all, type other digits", "12", 0, 2, nullptr, "345", "345", 3, 3},
    {"select the middle, type the same and more", "1.5", 1, 2, nullptr, ".2", "1.25", 3, 3},
    {"select the middle, type other", "123", 1, 2, nullptr, "0", "103", 2, 2},
    // Refused: nothing changes, not even the side of the selection the caret is on.
    {"refused letter over a selection", "12", 0, 1, nullptr, "a", "12", 0, 1},
    {"refused letter over a backward selection", "123", 3, 1, nullptr, "x", "123", 3, 1},
    {"refused digit that would pass 360", "360", 1, 0, nullptr, "4", "360", 1, 0},
    // A paste is one edit of the whole selection; the keystrokes after it go behind it.
    {"paste 5 over all of 5, type 0", "5", 0, 1, "5", "0", "50", 2, 2},
    {"paste into the middle, type a point", "100", 1, 2, "5", ".", "15.0", 3, 3},
    {"refused paste over a selection", "12", 0, 2, "4x", "", "12", 0, 2},
};

inline std::ostream& operator<<(std::ostream& out, const TypingOverSelectionCase& c) { return out << c.Name; }

}  // namespace pawnsmith::test
