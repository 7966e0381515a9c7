#include "ldraw/DATComment.h"

#include "ldraw/LDrawText.h"

namespace pawnsmith {

// The state the default line "0" gives: an empty comment.
TDATComment::TDATComment() = default;

std::string TDATComment::GetLineText() const {
  std::string text = "0 ";
  text += Comment;
  return text;
}

void TDATComment::SetLineText(std::string_view line) {
  lineType_ = 0;
  const std::string_view text = TrimControl(line);
  if (text.empty()) return;
  if (text.front() == '0' && text.size() > 1) {
    Comment.assign(TrimControl(text.substr(1)));
  } else {
    Comment.clear();
  }
}

}  // namespace pawnsmith
