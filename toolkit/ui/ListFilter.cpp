/*
 * Breaks the filter text into lower-case words once, when it is set, so that testing many entries
 * only has to search for them. Words are never empty, and their order does not matter.
 */
#include "toolkit/ui/ListFilter.h"

#include <algorithm>

namespace pawnsmith::ui {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ContainsListText(std::string_view text, std::string_view part) {
  const auto same = [](char a, char b) { return Lower(a) == Lower(b); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

bool ListFilter::SetText(std::string text) {
  if (text == text_) return false;
  text_ = std::move(text);
  words_.clear();
  std::size_t at = 0;
  while (at < text_.size()) {
    while (at < text_.size() && IsBlank(text_[at])) ++at;
    std::size_t end = at;
    while (end < text_.size() && !IsBlank(text_[end])) ++end;
    // Trailing blanks leave an empty stretch here, which must not become a word.
    if (end > at) {
      std::string word = text_.substr(at, end - at);
      std::transform(word.begin(), word.end(), word.begin(), Lower);
      words_.push_back(std::move(word));
    }
    at = end;
  }
  return true;
}

// Each word is sought in the name and value separately, so none can match across the separator.
// With '=' as separator, "Torso=973" passes "973 tor" but not "o=9". An entry without a separator
// is all name.
bool ListFilter::Keeps(std::string_view entry, char separator) const {
  const std::size_t split = entry.find(separator);
  const std::string_view name = entry.substr(0, split);
  const std::string_view value = split == std::string_view::npos ? std::string_view() : entry.substr(split + 1);
  return std::all_of(words_.begin(), words_.end(), [&](const std::string& word) {
    return ContainsListText(name, word) || ContainsListText(value, word);
  });
}

}  // namespace pawnsmith::ui
