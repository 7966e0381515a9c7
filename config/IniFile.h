#pragma once
// An INI file held in memory: read once, looked up many times, and saved back with every line
// the user wrote (comments, blank lines, spacing) kept as it was.
#include <cstddef>
#include <optional>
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
struct IniSection {
  std::string Name;
  std::size_t HeaderRaw = 0;       // index of the "[...]" line in the file's lines
  std::size_t LastContentRaw = 0;  // index of the section's last header, entry or keyless line
  std::vector<IniLine> Lines;
  std::vector<std::size_t> LineRaw;  // file line index of each of Lines
  std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> LastEntry;  // into Lines
};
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
    for (const auto& [key, line] : section_->LastEntry)
      visit(std::string_view(key), std::string_view(section_->Lines[line].Value));
  }

private:
  friend class IniFile;
  explicit IniSectionRef(const detail::IniSection* section) : section_(section) {}
  const detail::IniSection* section_;
};

class IniFile {
public:
  IniFile() = default;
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
  const std::vector<IniLine>& SectionLines(std::string_view section) const;
  // Names of all sections in file order, repeated names included.
  std::vector<std::string> SectionNames() const;
  // Each section in file order, repeated names included, with its lines: visit(name, lines).
  template <typename Visit>
  void ForEachSection(Visit visit) const {
    for (const detail::IniSection& section : sections_)
      visit(std::string_view(section.Name), section.Lines);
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
    std::string Content;  // without its line end
    std::string Ending;   // "\r\n", "\n", "\r", or empty for a last line without one
  };

  void Parse();
  void AppendSectionLines(std::string_view name, const std::vector<std::pair<std::string, std::string>>& entries);
  const detail::IniSection* FindSection(std::string_view name) const;
  std::string NewLineEnding() const;

  std::vector<RawLine> raw_;
  std::vector<detail::IniSection> sections_;
  std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> lastSection_;
  std::vector<std::string> beforeSections_;
};

}  // namespace pawnsmith
