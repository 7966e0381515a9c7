// Small text helpers of the catalogue generator.
#include "catalogue/generate/TextWords.h"

namespace pawnsmith::catalogue {

namespace {
// The cast matters where char is signed: characters from 128 up would be negative there and count
// as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Trailing blanks bring start to the end of the text; without this test "a " would give "a"
    // and then an empty word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerChar(c);
  return lower;
}

// Whole words are compared, so "Shield" is not found in "Shields", and an empty word or one that
// contains a blank never matches.
bool HasWord(std::string_view text, std::string_view word) {
  const std::string wanted = LowerText(word);
  for (std::string_view w : SplitWords(text))
    if (LowerText(w) == wanted) return true;
  return false;
}

}  // namespace pawnsmith::catalogue
