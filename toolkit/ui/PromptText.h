#pragma once
// A question's prompt as the dialogs that wrap it show it: a passage in double quotes (a name the
// user gave) short enough for a line of the smallest question dialog is kept on one line, its
// blanks made no-break spaces, so that a line never breaks inside the name; a longer one wraps
// at its words like the rest. The text is Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

namespace pawnsmith::ui {

inline constexpr char kNoBreakSpace = '\xA0';  // Windows-1252
// The longest quoted passage kept on one line, in characters: well within the 400 pixels of the
// narrowest question dialog at 96 DPI.
inline constexpr std::size_t kMostKeptTogether = 40;

// The prompt with every blank between a pair of double quotes at most kMostKeptTogether
// characters apart made a no-break space; the blanks after a lone quote (no pair) are left as
// they are.
std::string KeepQuotedTogether(std::string_view prompt);

}  // namespace pawnsmith::ui
