#pragma once
// Typing and pasting over a selection in an angle box or a colour box, as any edit box behaves:
// what is accepted replaces the selection and the caret follows it; what the angle box's key
// filter refuses leaves the text, the selection and the side the caret is on as they were. The
// tables serve every backend, each driving its own widgets. A selection runs from its anchor to
// the caret (caret < anchor: selected backwards, as with Shift+Left).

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

// The same in an editable list (a colour box), whose edit applies the keys itself and the model
// echoes the text back: the echo must bring no selection back and leave the caret behind the key.
struct ListTypingOverSelectionCase {
  const char* Name;
  const char* Entry;   // the entry chosen first, or nullptr
  const char* Before;  // else the text typed first
  int Anchor, Caret;
  const char* Typed;
  const char* After;
  int CaretAfter;
};

inline constexpr ListTypingOverSelectionCase kListTypingOverSelectionCases[] = {
    {"typed 5, all selected, 50", nullptr, "5", 0, 1, "50", "50", 2},
    {"Red chosen, all selected, 4", "Red", nullptr, 0, 3, "4", "4", 1},
    {"Red chosen, the middle selected, ee", "Red", nullptr, 1, 2, "ee", "Reed", 3},
    {"typed 12, 1 selected backwards, 15", nullptr, "12", 1, 0, "15", "152", 2},
};

}  // namespace pawnsmith::test
