#pragma once
// The lines of a file's text, as LDraw files break them: a line ends at CR LF, LF or CR; the
// LDraw files' own lines leave the empty ones out.
#include <cstring>
#include <string_view>

namespace pawnsmith {

namespace detail {

// The next `c` at or after `from`, or the end of the text.
inline std::size_t NextOf(std::string_view text, std::size_t from, char c) {
  if (from >= text.size()) return text.size();
  const void* found = std::memchr(text.data() + from, c, text.size() - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

}  // namespace detail

// Every line with its end ("\r\n", "\n", "\r", or empty for a last line without one), empty
// lines included.
template <class Take>
void ForEachLineAndEnd(std::string_view text, Take take) {
  // The line ends are found with memchr, not a byte at a time (the catalogue reads the 18,000
  // lines of parts.lst at every start). The next CR and the next LF are each looked for again
  // only once a line has passed them, so that each kind costs one pass over the text, also in a
  // file that has only the other kind.
  const std::size_t size = text.size();
  std::size_t nextCR = detail::NextOf(text, 0, '\r'), nextLF = detail::NextOf(text, 0, '\n');
  std::size_t pos = 0;
  while (pos < size) {
    if (nextCR < pos) nextCR = detail::NextOf(text, pos, '\r');
    if (nextLF < pos) nextLF = detail::NextOf(text, pos, '\n');
    const std::size_t end = nextCR < nextLF ? nextCR : nextLF;
    std::size_t next = end == size ? size : end + 1;
    if (end < size && text[end] == '\r' && next < size && text[next] == '\n') ++next;
    take(text.substr(pos, end - pos), text.substr(end, next - end));
    pos = next;
  }
}

template <class Take>
void ForEachFileLine(std::string_view text, Take take) {
  ForEachLineAndEnd(text, [&](std::string_view line, std::string_view) {
    if (!line.empty()) take(line);
  });
}

}  // namespace pawnsmith
