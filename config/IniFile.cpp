#include "config/IniFile.h"

#include "ldraw/FileLines.h"
#include "ldraw/LDrawText.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

const std::vector<IniLine> kNoLines;

std::string_view LeadingBlanks(std::string_view content) {
  std::size_t n = 0;
  while (n < content.size() && static_cast<unsigned char>(content[n]) <= 32) ++n;
  return content.substr(0, n);
}

}  // namespace

IniFile IniFile::FromText(std::string_view text) {
  IniFile ini;
  ForEachLineAndEnd(text, [&](std::string_view line, std::string_view ending) {
    ini.raw_.push_back({std::string(line), std::string(ending)});
  });
  ini.Parse();
  return ini;
}

IniFile IniFile::Load(const std::string& path) {
  const auto text = files::ReadFileIfExists(path);
  return text ? FromText(*text) : IniFile();
}

void IniFile::Parse() {
  sections_.clear();
  lastSection_.clear();
  beforeSections_.clear();
  for (std::size_t r = 0; r < raw_.size(); ++r) {
    std::string_view content = raw_[r].Content;
    // Editors that save UTF-8 may put a byte order mark first; it would hide the first section.
    if (r == 0 && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    const std::string_view line = TrimControl(content);
    if (line.empty() || line.front() == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      detail::IniSection section;
      section.Name = std::string(TrimControl(line.substr(1, line.size() - 2)));
      section.HeaderRaw = section.LastContentRaw = r;
      lastSection_[section.Name] = sections_.size();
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
    if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
      entry.IsEntry = true;
      entry.Key = std::string(TrimControl(line.substr(0, eq)));
      entry.Value = std::string(TrimControl(line.substr(eq + 1)));
      // An empty key is kept as a line but never found, so an empty name looks up nothing.
      if (!entry.Key.empty()) section.LastEntry[entry.Key] = section.Lines.size();
    }
    section.Lines.push_back(std::move(entry));
    section.LineRaw.push_back(r);
    section.LastContentRaw = r;
  }
}

const detail::IniSection* IniFile::FindSection(std::string_view name) const {
  const auto it = lastSection_.find(name);
  return it == lastSection_.end() ? nullptr : &sections_[it->second];
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

IniSectionRef IniFile::Section(std::string_view name) const { return IniSectionRef(FindSection(name)); }

std::optional<std::string_view> IniSectionRef::Find(std::string_view key) const {
  if (!section_) return std::nullopt;
  const auto it = section_->LastEntry.find(key);
  if (it == section_->LastEntry.end()) return std::nullopt;
  return std::string_view(section_->Lines[it->second].Value);
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
  return Section(section).Find(key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  return std::string(Find(section, key).value_or(fallback));
}

const std::vector<IniLine>& IniFile::SectionLines(std::string_view section) const {
  const detail::IniSection* s = FindSection(section);
  return s ? s->Lines : kNoLines;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const detail::IniSection& s : sections_) names.push_back(s.Name);
  return names;
}

std::string IniFile::NewLineEnding() const {
  for (const RawLine& line : raw_)
    if (!line.Ending.empty()) return line.Ending;
  return "\r\n";
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string ending = NewLineEnding();
  const detail::IniSection* s = FindSection(section);
  if (s) {
    if (const auto it = s->LastEntry.find(key); it != s->LastEntry.end()) {
      RawLine& raw = raw_[s->LineRaw[it->second]];
      raw.Content = std::string(LeadingBlanks(raw.Content)) + s->Lines[it->second].Key + "=" +
                    std::string(value);
    } else {
      const std::size_t after = s->LastContentRaw;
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
  const std::string ending = NewLineEnding();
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
    std::size_t end = s->LastContentRaw + 1;
    while (end < raw_.size() && TrimControl(raw_[end].Content).empty()) ++end;
    raw_.erase(raw_.begin() + static_cast<std::ptrdiff_t>(s->HeaderRaw),
               raw_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  Parse();
}

void IniFile::RenameSection(std::string_view name, std::string_view newName) {
  for (const detail::IniSection& s : sections_) {
    if (!EqualsNoCase(s.Name, name)) continue;
    RawLine& header = raw_[s.HeaderRaw];
    header.Content = std::string(LeadingBlanks(header.Content)) + "[" + std::string(newName) + "]";
  }
  Parse();
}

std::string IniFile::Text() const {
  std::string text;
  for (const RawLine& line : raw_) {
    text += line.Content;
    text += line.Ending;
  }
  return text;
}

}  // namespace pawnsmith
