#pragma once
// Small text helpers of the catalogue generator: lines, blanks and words of LDraw headers.
#include <string>
#include <string_view>
#include <vector>

namespace pawnsmith::catalogue {

// Without the characters with codes 0 to 32 at either end.
std::string_view TrimBlanks(std::string_view text);

// Calls visit(line) for every line (ends CR LF, LF or CR) until it returns false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (!visit(text.substr(start, end - start))) return;
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

// The words between blanks.
std::vector<std::string_view> SplitWords(std::string_view text);

// ASCII lower case.
std::string LowerText(std::string_view text);

// Whether a word of the text equals word, without regard to ASCII case.
bool HasWord(std::string_view text, std::string_view word);

}  // namespace pawnsmith::catalogue
