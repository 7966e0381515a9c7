#pragma once
// How list controls compare their 8-bit entries: byte by byte without regard to the case of the
// ASCII letters, other bytes by their unsigned value. The result never depends on the locale.
#include <string_view>

namespace pawnsmith::ui {

// <0, 0 or >0 like strcmp.
int CompareListText(std::string_view a, std::string_view b);
inline bool SameListText(std::string_view a, std::string_view b) { return CompareListText(a, b) == 0; }

}  // namespace pawnsmith::ui
