/*
 * Finds the present number of a renumbered part by reading title lines. MovedToNumber takes the
 * target from one file's text, and FollowMovedParts feeds each target back in as the next file to
 * read. The walk ends at a file that is absent or has no such title, or at the stub limit.
 */
#include "ldraw/MovedParts.h"

#include "ldraw/LDrawText.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kMovedTitle = "~Moved to ";
constexpr std::string_view kPartExtension = ".dat";
// Longer than any chain of renumberings the library holds; a cycle stops here.
constexpr int kMostStubsFollowed = 16;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

std::string_view WithoutExtension(std::string_view name) {
  if (name.size() >= kPartExtension.size() &&
      StartsWithNoCase(name.substr(name.size() - kPartExtension.size()), kPartExtension))
    name.remove_suffix(kPartExtension.size());
  return name;
}

}  // namespace

std::optional<std::string> MovedToNumber(std::string_view partFileText) {
  // The title is the first line's comment.
  std::string_view line = partFileText.substr(0, partFileText.find_first_of("\r\n"));
  line = TrimControl(line);
  if (line.empty() || line.front() != '0') return std::nullopt;
  line = TrimControl(line.substr(1));
  // The prefix ends in a blank and the line is already trimmed, so a bare "0 ~Moved to" fails
  // here.
  if (!StartsWithNoCase(line, kMovedTitle)) return std::nullopt;
  const std::string_view target = WithoutExtension(TrimControl(line.substr(kMovedTitle.size())));
  // "0 ~Moved to .dat" gets this far but leaves no number.
  if (target.empty()) return std::nullopt;
  return std::string(target);
}

std::string FollowMovedParts(std::string_view ldrawBaseFolder, std::string_view part) {
  std::string current(WithoutExtension(part));
  // Two stubs naming each other use up all sixteen steps, an even count, so the answer is the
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
