#pragma once
// The sections of a multi-part (MPD) document: "0 FILE name" starts one, which runs to
// "0 NOFILE", to the next "0 FILE" or "0 !DATA", or to the end of the text. The first section is
// the main model. A document without "0 FILE" lines is one model with no sections.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawnsmith {

struct ModelSection {
  std::string Name;             // as its "0 FILE" line gives it, blanks inside kept
  bool Data = false;            // a "0 !DATA" section: embedded data, not a model
  std::size_t FirstByte = 0;    // its "0 FILE" line's first byte
  std::size_t EndByte = 0;      // after its last line (its "0 NOFILE" line included)
  std::size_t ContentEnd = 0;   // where its "0 NOFILE" line, if any, begins (else EndByte)
  int FirstLine = 0;            // 1-based, its "0 FILE" line
  int LastLine = 0;
};

// The name a line "0 FILE name" (or "0 !DATA name", with data set) gives the section it
// starts; nullopt for another line. The meta word is matched in any case.
std::optional<std::string_view> SectionStart(std::string_view line, bool* data = nullptr);
// Whether the line is "0 NOFILE", which ends a section.
bool IsSectionEnd(std::string_view line);

// The document's sections in order; empty where it has none. Lines end at CR LF, LF or CR.
std::vector<ModelSection> ModelSections(std::string_view text);

// The section named so, compared without case, or nullptr.
const ModelSection* SectionNamed(const std::vector<ModelSection>& sections, std::string_view name);

}  // namespace pawnsmith
