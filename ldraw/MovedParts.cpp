/*
 * Finds the present number of a renumbered part by reading the title line of its file.
 * FollowMovedParts loads a part's file, MovedToNumber takes the new number from the title, and
 * this repeats until a file is missing or is no stub.
 */
#include "ldraw/MovedParts.h"

#include "base/Text1252.h"
#include "ldraw/LDrawText.h"
#include "ldraw/PartFileName.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kMovedTitle = "~Moved to ";
// Longer than any chain of renumberings the library holds; a cycle stops here.
constexpr int kMostStubsFollowed = 16;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::optional<std::string> MovedToNumber(std::string_view partFileText) {
  // The title is the first line's comment.
  std::string_view line = partFileText.substr(0, partFileText.find_first_of("\r\n"));
  line = TrimControl(line);
  if (line.empty() || line.front() != '0') return std::nullopt;
  line = TrimControl(line.substr(1));
  // The prefix ends in a blank that trimming removes from a bare "~Moved to", so a title without a
  // target fails here.
  if (!StartsWithNoCase(line, kMovedTitle)) return std::nullopt;
  const std::string_view target = PartKey(TrimControl(line.substr(kMovedTitle.size())));
  if (target.empty()) return std::nullopt;
  return std::string(target);
}

std::string FollowMovedParts(std::string_view ldrawBaseFolder, std::string_view part) {
  std::string current(PartKey(part));
  // A cycle ends wherever the sixteenth step lands: two stubs naming each other give back the
  // starting part.
  for (int followed = 0; followed < kMostStubsFollowed; ++followed) {
    const auto text = files::ReadFileIfExists(std::string(ldrawBaseFolder) + "\\parts\\" + current + ".dat");
    if (!text) break;
    auto next = MovedToNumber(*text);
    if (!next) break;
    current = std::move(*next);
  }
  return current;
}

}  // namespace pawnsmith
