// Finding the sections of a multi-part document.
#include "ldraw/ModelSections.h"

#include "base/Text1252.h"
#include "ldraw/LDrawText.h"
#include "ldraw/LineTokens.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kFileMeta = "FILE";
constexpr std::string_view kDataMeta = "!DATA";
constexpr std::string_view kNoFileMeta = "NOFILE";

}  // namespace

// A meta word without a name starts no section, as three tokens are needed. When the result is
// nullopt, data is left untouched.
std::optional<std::string_view> SectionStart(std::string_view line, bool* data) {
  const LineTokens tokens = TokenizeLine(line);
  if (tokens.Count < 3 || tokens.Tokens[0] != "0") return std::nullopt;
  const bool file = EqualsNoCase(tokens.Tokens[1], kFileMeta);
  if (!file && !EqualsNoCase(tokens.Tokens[1], kDataMeta)) return std::nullopt;
  if (data) *data = !file;
  // The name is the rest of the line, blanks inside it kept.
  const std::size_t at = static_cast<std::size_t>(tokens.Tokens[1].data() - line.data()) + tokens.Tokens[1].size();
  // The tokens are views into line, so the pointer difference is an offset: in "0 FILE a b.ldr"
  // the word FILE ends at 6, and the trimmed rest is "a b.ldr".
  return TrimControl(line.substr(at));
}

bool IsSectionEnd(std::string_view line) {
  const LineTokens tokens = TokenizeLine(line);
  return tokens.Count == 2 && tokens.Tokens[0] == "0" && EqualsNoCase(tokens.Tokens[1], kNoFileMeta);
}

std::vector<ModelSection> ModelSections(std::string_view text) {
  std::vector<ModelSection> sections;
  bool open = false;
  std::size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    std::size_t stop = text.find_first_of("\r\n", at);
    std::size_t next = stop == std::string_view::npos ? text.size() : stop + 1;
    // CR LF is taken as one line end; otherwise it would count as two lines and shift FirstLine
    // and LastLine.
    if (stop != std::string_view::npos && text[stop] == '\r' && next < text.size() && text[next] == '\n') ++next;
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view line = text.substr(at, stop - at);
    ++number;
    bool data = false;
    if (const auto name = SectionStart(line, &data)) {
      sections.push_back({std::string(*name), data, at, next, next, number, number});
      open = true;
    } else if (open) {
      // The open section grows line by line, so its ends are already right when the next start
      // line or the end of the text comes. Lines after a "0 NOFILE" belong to no section.
      ModelSection& section = sections.back();
      section.EndByte = next;
      section.LastLine = number;
      // For "0 FILE a\n1\n0 NOFILE\n" ContentEnd is 11, where the closing line begins, and EndByte
      // is 20.
      if (IsSectionEnd(line)) {
        section.ContentEnd = at;
        open = false;
      } else {
        section.ContentEnd = next;
      }
    }
    at = next;
  }
  return sections;
}

// The first of several sections with the same name wins. The pointer goes into the vector and
// lasts only until that changes.
const ModelSection* SectionNamed(const std::vector<ModelSection>& sections, std::string_view name) {
  for (const ModelSection& section : sections)
    if (EqualsNoCase(section.Name, name)) return &section;
  return nullptr;
}

}  // namespace pawnsmith
