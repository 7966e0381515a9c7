// Prompts that never break inside a quoted name.
#include "toolkit/ui/PromptText.h"

namespace pawnsmith::ui {

std::string KeepQuotedTogether(std::string_view prompt) {
  std::string kept(prompt);
  std::size_t open = kept.find('"');
  while (open != std::string::npos) {
    const std::size_t close = kept.find('"', open + 1);
    if (close == std::string::npos) break;
    // The quotes are not counted: with quotes at 4 and 45 the passage is 40 characters, still kept
    // together.
    if (close - open - 1 <= kMostKeptTogether)
      for (std::size_t i = open + 1; i < close; ++i)
        if (kept[i] == ' ') kept[i] = kNoBreakSpace;
    // Resumes past the closing quote, so that it cannot open the next pair.
    open = kept.find('"', close + 1);
  }
  return kept;
}

}  // namespace pawnsmith::ui
