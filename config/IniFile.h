#pragma once
// An INI file held in memory: read once, looked up many times, and saved back with every line
// the user wrote (comments, blank lines, spacing) kept as it was.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Text1252.h"

namespace pawnsmith {

// One line of a section, in the form the readers see it.
struct IniLine {
  std::string Text;   // the line trimmed of characters with codes 0 to 32
  bool IsEntry = false;  // holds "="
  std::string Key;    // before the first "=", trimmed; empty for a line without "="
  std::string Value;  // after the first "=", trimmed
};

namespace detail {
// Sections of up to this many lines are searched line by line; larger ones by a hash of keys. A
// file of many small sections (the user's templates, a few dozen keys each) then makes no table
// per section, and the catalogue's lists of hundreds of parts are hashed.
inline constexpr std::size_t kIniLinesSearchedInTurn = 64;

struct IniSection {
  std::string Name;
  std::size_t HeaderRaw = 0;       // index of the "[...]" line in the file's lines
  std::size_t LastContentRaw = 0;  // index of the section's last header, entry or keyless line
  std::size_t FirstLine = 0;       // its lines in the file's list of section lines
  std::size_t LineCount = 0;
  // Key to index among the section's lines, for a section of more than kIniLinesSearchedInTurn
  // lines; null otherwise. The keys are the lines' own.
  std::unique_ptr<const std::unordered_map<std::string_view, std::size_t, NoCaseHash, NoCaseEqual>> LastEntry;
};

// The index among lines of the entry of key that lookups find (the last one), or nothing.
std::optional<std::size_t> FindLastEntry(const IniSection& section, std::span<const IniLine> lines,
                                         std::string_view key);
}  // namespace detail

// One section found once and asked many times. Valid while the file is not written to.
class IniSectionRef {
public:
  explicit operator bool() const { return section_ != nullptr; }
  std::optional<std::string_view> Find(std::string_view key) const;
  // Each key that Find finds, once, with the value Find gives for it; in no particular order.
  template <typename Visit>
  void ForEachEntry(Visit visit) const {
    if (!section_) return;
    if (lines_.size() > detail::kIniLinesSearchedInTurn) {
      for (const auto& [key, line] : *section_->LastEntry) visit(key, std::string_view(lines_[line].Value));
      return;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].IsEntry && !lines_[i].Key.empty() && detail::FindLastEntry(*section_, lines_, lines_[i].Key) == i)
        visit(std::string_view(lines_[i].Key), std::string_view(lines_[i].Value));
  }

private:
  friend class IniFile;
  IniSectionRef(const detail::IniSection* section, std::span<const IniLine> lines)
      : section_(section), lines_(lines) {}
  const detail::IniSection* section_;
  std::span<const IniLine> lines_;
};

class IniFile {
public:
  IniFile() = default;
  // A copy looks its names up in its own lines.
  IniFile(const IniFile& other);
  IniFile& operator=(const IniFile& other);
  IniFile(IniFile&&) noexcept = default;
  IniFile& operator=(IniFile&&) noexcept = default;

  // Parses 8-bit text with lines ending in CR LF, LF or CR.
  static IniFile FromText(std::string_view text);
  // A file that does not exist gives an empty configuration; one that exists but cannot be
  // read throws EInOutError naming it. The name is the host's (see platform/files/Files.h).
  static IniFile Load(const std::string& path);

  bool HasSection(std::string_view section) const;
  // The last section of that name; false when there is none.
  IniSectionRef Section(std::string_view name) const;
  // The value of the last entry of key in the last section of that name; nullopt when
  // either is missing. A present entry with an empty value gives the empty text.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The lines of the last section of that name in file order, duplicates and lines without
  // "=" included; empty for a missing section.
  std::span<const IniLine> SectionLines(std::string_view section) const;
  // Names of all sections in file order, repeated names included.
  std::vector<std::string> SectionNames() const;
  std::size_t SectionCount() const { return sections_.size(); }
  // The number of section names, each counted once whatever its case.
  std::size_t DistinctSectionCount() const { return lastSection_.size(); }
  // Each section in file order, repeated names included, with its lines: visit(name, lines).
  template <typename Visit>
  void ForEachSection(Visit visit) const {
    for (const detail::IniSection& section : sections_) visit(std::string_view(section.Name), LinesOf(section));
  }
  // The lines before the first section that are neither blank nor comments, trimmed, which
  // every lookup passes over; for a reader that takes none to name them.
  const std::vector<std::string>& LinesBeforeFirstSection() const { return beforeSections_; }

  // Sets one entry and leaves every other line as it is: the entry that lookups find is
  // replaced where it stands; a missing key is added after the last line of the last section
  // of that name; a missing section is added at the end of the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Adds a section of that name at the end of the file with these entries in order, as
  // WriteString adds a missing section, but in one step however many entries there are.
  void AppendSection(std::string_view name, const std::vector<std::pair<std::string, std::string>>& entries);

  // Takes out every section of that name: its header, its lines and the blank lines after it.
  // Every other line stays as it is.
  void RemoveSection(std::string_view name);
  // Gives every section of that name the new name, in its header line alone.
  void RenameSection(std::string_view name, std::string_view newName);

  // The file's bytes: the text as read, with the changes of WriteString.
  std::string Text() const;

private:
  struct RawLine {
    std::string Content;     // without its line end
    std::string_view Ending;  // "\r\n", "\n", "\r", or empty for a last line without one
  };

  void Parse();
  std::string_view ReadLine(std::size_t rawIndex) const;
  void AppendSectionLines(std::string_view name, const std::vector<std::pair<std::string, std::string>>& entries);
  const detail::IniSection* FindSection(std::string_view name) const;
  std::span<const IniLine> LinesOf(const detail::IniSection& section) const {
    return std::span<const IniLine>(lines_).subspan(section.FirstLine, section.LineCount);
  }
  std::string_view NewLineEnding() const;

  std::vector<RawLine> raw_;
  std::vector<detail::IniSection> sections_;
  std::vector<IniLine> lines_;          // every section's lines, section after section
  std::vector<std::size_t> lineRaw_;    // the file line of each of lines_
  // Name to index into sections_; the names are the sections' own.
  std::unordered_map<std::string_view, std::size_t, NoCaseHash, NoCaseEqual> lastSection_;
  std::vector<std::string> beforeSections_;
};

}  // namespace pawnsmith
