// Reading the lines of an INI file into sections, looking them up, and changing the file's lines.
#include "config/IniFile.h"

#include "ldraw/FileLines.h"
#include "ldraw/LDrawText.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

// Keeps an INI file as its raw lines and derives from them everything the lookups use. Loading
// fills raw_, and Parse then builds the sections, their trimmed lines and the name and key tables.
// Lookups read those derived lists, while the editing methods change raw_ and call Parse again,
// which ends every section reference, span and text view handed out before. Text joins the raw
// lines back together, so whatever no edit touched is written out as it was read.
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";

// The line end as one of the three constants, which outlive every file.
std::string_view KeptEnding(std::string_view ending) {
  // The views passed in while loading point into the caller's text, which may be gone before the
  // file is. A last line without a line end gives the empty view.
  if (ending == kCrLf) return kCrLf;
  if (ending == kLf) return kLf;
  if (ending == kCr) return kCr;
  return {};
}

std::string_view LeadingBlanks(std::string_view content) {
  // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and
  // count as a blank.
  std::size_t n = 0;
  while (n < content.size() && static_cast<unsigned char>(content[n]) <= 32) ++n;
  return content.substr(0, n);
}

}  // namespace

namespace detail {

std::optional<std::size_t> FindLastEntry(const IniSection& section, std::span<const IniLine> lines,
                                         std::string_view key) {
  // Must be the same limit that Parse applies, because LastEntry is null for smaller sections: 64
  // lines are scanned, 65 use the table.
  if (lines.size() > kIniLinesSearchedInTurn) {
    const auto it = section.LastEntry->find(key);
    if (it == section.LastEntry->end()) return std::nullopt;
    return it->second;
  }
  // An empty key is kept as a line but never found, so an empty name looks up nothing.
  if (key.empty()) return std::nullopt;
  // Runs backwards so that the last duplicate wins, as in the table. The test comes before the
  // decrement, so the unsigned index stops after 0.
  for (std::size_t i = lines.size(); i-- > 0;)
    if (lines[i].IsEntry && EqualsNoCase(lines[i].Key, key)) return i;
  return std::nullopt;
}

}  // namespace detail

// Copies the raw lines alone: the table keys are views into the other file's strings and would
// dangle once it is gone.
IniFile::IniFile(const IniFile& other) : raw_(other.raw_) { Parse(); }

IniFile& IniFile::operator=(const IniFile& other) {
  if (this != &other) {
    raw_ = other.raw_;
    Parse();
  }
  return *this;
}

IniFile IniFile::FromText(std::string_view text) {
  IniFile ini;
  // Room for every line at once: a file of many lines is not moved as it grows.
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n' || c == '\r';
  ini.raw_.reserve(lines);
  ForEachLineAndEnd(text, [&](std::string_view line, std::string_view ending) {
    ini.raw_.push_back({std::string(line), KeptEnding(ending)});
  });
  ini.Parse();
  return ini;
}

IniFile IniFile::Load(const std::string& path) {
  const auto text = files::ReadFileIfExists(path);
  return text ? FromText(*text) : IniFile();
}

// The line as the readers see it: trimmed, and without the byte order mark that editors saving
// UTF-8 may put first, which would hide the first section.
std::string_view IniFile::ReadLine(std::size_t r) const {
  std::string_view content = raw_[r].Content;
  // The mark is skipped in the view alone; raw_ keeps it, so saving an unedited file writes it
  // back.
  if (r == 0 && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  return TrimControl(content);
}

namespace {

// Expects a trimmed line. "[]" is a section with an empty name, while "[A] ; note" does not end in
// "]" and counts as an ordinary line.
bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

}  // namespace

// Clears everything derived from raw_ and rebuilds it: one pass counts, the second fills, and the
// tables come last. Has to follow every change of raw_, since the stored raw indices and views are
// stale until then.
void IniFile::Parse() {
  sections_.clear();
  lines_.clear();
  lineRaw_.clear();
  lastSection_.clear();
  beforeSections_.clear();
  // Counted first, so that a file of many sections is not moved as its lists grow.
  std::size_t headers = 0;
  std::size_t contents = 0;
  for (std::size_t r = 0; r < raw_.size(); ++r) {
    const std::string_view line = ReadLine(r);
    if (line.empty() || line.front() == ';') continue;
    (IsHeader(line) ? headers : contents) += 1;
  }
  sections_.reserve(headers);
  lines_.reserve(contents);
  lineRaw_.reserve(contents);
  for (std::size_t r = 0; r < raw_.size(); ++r) {
    const std::string_view line = ReadLine(r);
    if (line.empty() || line.front() == ';') continue;
    if (IsHeader(line)) {
      detail::IniSection section;
      section.Name = std::string(TrimControl(line.substr(1, line.size() - 2)));
      // For a section without lines the header is the last content, so a first key is inserted
      // right below it.
      section.HeaderRaw = section.LastContentRaw = r;
      section.FirstLine = lines_.size();
      sections_.push_back(std::move(section));
      continue;
    }
    if (sections_.empty()) {  // text before the first section
      beforeSections_.emplace_back(line);
      continue;
    }
    detail::IniSection& section = sections_.back();
    IniLine entry;
    entry.Text = std::string(line);
    // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
    if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
      entry.IsEntry = true;
      entry.Key = std::string(TrimControl(line.substr(0, eq)));
      entry.Value = std::string(TrimControl(line.substr(eq + 1)));
    }
    lines_.push_back(std::move(entry));
    lineRaw_.push_back(r);
    ++section.LineCount;
    // Blank lines and comments never get here, so a key added later goes above those that trail
    // the section.
    section.LastContentRaw = r;
  }
  // The tables look into the names and lines, which stay where they are from here on.
  lastSection_.reserve(sections_.size());
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    detail::IniSection& section = sections_[i];
    lastSection_[section.Name] = i;
    if (section.LineCount <= detail::kIniLinesSearchedInTurn) continue;
    // An empty key is kept as a line but never found, so an empty name looks up nothing.
    auto keys = std::make_unique<std::unordered_map<std::string_view, std::size_t, NoCaseHash, NoCaseEqual>>();
    for (std::size_t l = 0; l < section.LineCount; ++l) {
      const IniLine& line = lines_[section.FirstLine + l];
      // l counts from the section's first line, as the span from LinesOf does, and a repeated key
      // keeps its last index.
      if (line.IsEntry && !line.Key.empty()) (*keys)[line.Key] = l;
    }
    section.LastEntry = std::move(keys);
  }
}

const detail::IniSection* IniFile::FindSection(std::string_view name) const {
  const auto it = lastSection_.find(name);
  return it == lastSection_.end() ? nullptr : &sections_[it->second];
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

IniSectionRef IniFile::Section(std::string_view name) const {
  const detail::IniSection* section = FindSection(name);
  return IniSectionRef(section, section ? LinesOf(*section) : std::span<const IniLine>());
}

std::optional<std::string_view> IniSectionRef::Find(std::string_view key) const {
  if (!section_) return std::nullopt;
  const auto line = detail::FindLastEntry(*section_, lines_, key);
  if (!line) return std::nullopt;
  return std::string_view(lines_[*line].Value);
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
  return Section(section).Find(key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  return std::string(Find(section, key).value_or(fallback));
}

std::span<const IniLine> IniFile::SectionLines(std::string_view section) const {
  const detail::IniSection* s = FindSection(section);
  return s ? LinesOf(*s) : std::span<const IniLine>();
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const detail::IniSection& s : sections_) names.push_back(s.Name);
  return names;
}

std::string_view IniFile::NewLineEnding() const {
  for (const RawLine& line : raw_)
    if (!line.Ending.empty()) return line.Ending;
  return kCrLf;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view ending = NewLineEnding();
  const detail::IniSection* s = FindSection(section);
  if (s) {
    const std::span<const IniLine> lines = LinesOf(*s);
    if (const auto line = detail::FindLastEntry(*s, lines, key)) {
      RawLine& raw = raw_[lineRaw_[s->FirstLine + *line]];
      // Keeps the indentation and the file's own spelling of the key, but not the blanks around
      // "=": "  color = 5" set to 7 becomes "  color=7".
      raw.Content = std::string(LeadingBlanks(raw.Content)) + lines[*line].Key + "=" + std::string(value);
    } else {
      const std::size_t after = s->LastContentRaw;
      // Without a line end here the new entry would be glued to the end of this line.
      if (raw_[after].Ending.empty()) raw_[after].Ending = ending;
      raw_.insert(raw_.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                  RawLine{std::string(key) + "=" + std::string(value), ending});
    }
  } else {
    AppendSectionLines(section, {{std::string(key), std::string(value)}});
  }
  Parse();
}

void IniFile::AppendSectionLines(std::string_view name,
                                 const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string_view ending = NewLineEnding();
  if (!raw_.empty()) {
    if (raw_.back().Ending.empty()) raw_.back().Ending = ending;
    if (!TrimControl(raw_.back().Content).empty()) raw_.push_back({"", ending});
  }
  raw_.push_back({"[" + std::string(name) + "]", ending});
  for (const auto& [key, value] : entries) raw_.push_back({key + "=" + value, ending});
}

void IniFile::AppendSection(std::string_view name,
                            const std::vector<std::pair<std::string, std::string>>& entries) {
  AppendSectionLines(name, entries);
  Parse();
}

void IniFile::RemoveSection(std::string_view name) {
  // From the last section back, so that the raw indices of the earlier ones stay valid.
  for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
    if (!EqualsNoCase(s->Name, name)) continue;
    // Comments between the section's lines go with it, but a comment below its last line stops the
    // loop and stays in the file.
    std::size_t end = s->LastContentRaw + 1;
    while (end < raw_.size() && TrimControl(raw_[end].Content).empty()) ++end;
    raw_.erase(raw_.begin() + static_cast<std::ptrdiff_t>(s->HeaderRaw),
               raw_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  Parse();
}

void IniFile::RenameSection(std::string_view name, std::string_view newName) {
  // Lines are rewritten in place and none is added or removed, so every HeaderRaw stays right
  // until Parse.
  for (const detail::IniSection& s : sections_) {
    if (!EqualsNoCase(s.Name, name)) continue;
    RawLine& header = raw_[s.HeaderRaw];
    header.Content = std::string(LeadingBlanks(header.Content)) + "[" + std::string(newName) + "]";
  }
  Parse();
}

std::string IniFile::Text() const {
  std::size_t size = 0;
  for (const RawLine& line : raw_) size += line.Content.size() + line.Ending.size();
  std::string text;
  text.reserve(size);
  for (const RawLine& line : raw_) {
    text += line.Content;
    text += line.Ending;
  }
  return text;
}

}  // namespace pawnsmith
