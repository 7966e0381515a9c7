#pragma once
// Which entries of a long list stay in view while the user types a filter: an entry stays when
// its name or its value contains every blank-separated word of the filter, without regard to
// the case of the ASCII letters (as the lists compare), so "torso plain", "PLAIN torso" and
// "973" all find "Minifig Torso Plain<0x95>973". An empty filter, or one of blanks only, keeps
// every entry. Never depends on the locale.
#include <string>
#include <string_view>
#include <vector>

namespace pawnsmith::ui {

class ListFilter {
public:
  const std::string& Text() const { return text_; }
  // False when the text is the one already set.
  bool SetText(std::string text);
  // Whether the filter leaves any entry out at all.
  bool Narrows() const { return !words_.empty(); }
  bool Keeps(std::string_view entry, char separator) const;

private:
  std::string text_;
  std::vector<std::string> words_;  // lower case
};

// Whether text contains part, ASCII letters compared without regard to case.
bool ContainsListText(std::string_view text, std::string_view part);

}  // namespace pawnsmith::ui
