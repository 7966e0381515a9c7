#pragma once
// The lines of a file's text, as LDraw files break them: a line ends at CR LF, LF or CR, and
// empty lines are left out.
#include <string_view>

namespace pawnsmith {

template <class Take>
void ForEachFileLine(std::string_view text, Take take) {
  std::size_t pos = 0;
  const std::size_t size = text.size();
  while (pos < size) {
    std::size_t end = pos;
    while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
    if (end > pos) take(text.substr(pos, end - pos));
    if (end == size) break;
    pos = end + 1;
    if (text[end] == '\r' && pos < size && text[pos] == '\n') ++pos;
  }
}

}  // namespace pawnsmith
