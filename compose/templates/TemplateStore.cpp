// Templates looked up in the user's file, then the shipped one; changes written to the user's.
#include "compose/templates/TemplateStore.h"

#include <filesystem>
#include <system_error>

#include "base/Errors.h"
#include "compose/templates/TemplateSection.h"
#include "config/Configuration.h"
#include "platform/files/Files.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kTemplatesFile = "Templates.ini";

// A name as messages quote it; a damaged file's name may hold a control character.
std::string Quoted(std::string_view text) { return "\"" + ShowControlCharacters(text) + "\""; }

// A folder or a device in the file's place is an error, not an empty file.
IniFile ReadFile(const std::string& path) {
  if (path.empty()) return IniFile();
  const auto text = files::ReadRegularFileIfExists(path);
  return text ? IniFile::FromText(*text) : IniFile();
}

}  // namespace

TemplateStore TemplateStore::Load(std::string userPath, std::string shippedPath, UserFolder folder) {
  TemplateStore store;
  store.userPath_ = std::move(userPath);
  store.userFolder_ = folder;
  store.Read(ReadFile(shippedPath), shippedPath, true);
  const std::size_t shipped = store.entries_.size();
  try {
    IniFile user = ReadFile(store.userPath_);
    store.Read(user, store.userPath_, false);
    store.user_ = std::move(user);
  } catch (const Error& error) {
    store.userFault_ = error.what();
    store.entries_.resize(shipped);
    store.Reindex();
  }
  return store;
}

void TemplateStore::Read(const IniFile& file, const std::string& path, bool shipped) {
  if (!file.LinesBeforeFirstSection().empty())
    throw Error(path + ": the line " + Quoted(file.LinesBeforeFirstSection().front()) +
                " stands before the first template; every line belongs to a template's section [NAME]");
  file.ForEachSection([&](std::string_view name, const std::vector<IniLine>& lines) {
    if (const std::string fault = TemplateNameFault(name); !fault.empty())
      throw Error(path + ": the template name " + Quoted(name) + ": " + fault);
    if (const Entry* known = FindEntry(name)) {
      if (known->Shipped != shipped)
        throw Error(path + ": the template " + Quoted(name) +
                    " takes the name of a shipped template; rename it in the file");
      throw Error(path + ": the template name " + Quoted(name) + " is given twice");
    }
    Add({std::string(name), ReadTemplateSection(lines, name, path), shipped});
  });
}

void TemplateStore::Add(Entry entry) {
  index_.emplace(entry.Name, entries_.size());
  entries_.push_back(std::move(entry));
}

void TemplateStore::Reindex() {
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].Name, i);
}

std::vector<std::string> TemplateStore::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& entry : entries_) names.push_back(entry.Name);
  return names;
}

const TemplateStore::Entry* TemplateStore::FindEntry(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &entries_[found->second];
}

bool TemplateStore::Has(std::string_view name) const { return FindEntry(name) != nullptr; }

bool TemplateStore::IsShipped(std::string_view name) const {
  const Entry* entry = FindEntry(name);
  return entry && entry->Shipped;
}

FigureChoices TemplateStore::Find(std::string_view name) const {
  if (const Entry* entry = FindEntry(name)) return entry->Choices;
  std::string known;
  for (const Entry& entry : entries_) known += (known.empty() ? "" : ", ") + Quoted(entry.Name);
  throw Error("there is no template " + Quoted(name) +
              (known.empty() ? std::string(" (there are no templates)")
                             : " (the templates are " + known + ")"));
}

void TemplateStore::CheckWritable() const {
  if (!userFault_.empty())
    throw Error(userFault_ + "\nNothing is written into " + userPath_ + " until it is mended.");
}

void TemplateStore::CheckUserTemplate(std::string_view name, std::string_view action) const {
  CheckWritable();
  const Entry* entry = FindEntry(name);
  if (!entry) Find(name);  // throws, listing the names there are
  if (entry->Shipped)
    throw Error("the template " + Quoted(entry->Name) + " is shipped with the program and cannot be " +
                std::string(action));
}

void TemplateStore::CheckNewName(std::string_view name) const {
  CheckWritable();
  if (const std::string fault = TemplateNameFault(name); !fault.empty())
    throw Error(Quoted(name) + ": " + fault);
  if (IsShipped(name))
    throw Error("the name " + Quoted(name) +
                " is a shipped template's; a template of your own takes another name");
  if (userPath_.empty())
    throw Error("there is no place for your templates: neither APPDATA nor XDG_CONFIG_HOME nor "
                "HOME is set");
}

bool TemplateStore::Save(std::string_view name, const FigureChoices& choices) {
  CheckNewName(name);
  const bool replaced = Has(name);
  IniFile changed = user_;
  if (replaced) changed.RemoveSection(name);
  AppendTemplateSection(changed, name, choices);
  // What the file now says, so that the store and a later reading of the file agree.
  Entry saved{std::string(name), ReadTemplateSection(changed.SectionLines(name), name, userPath_), false};
  Write(std::move(changed));
  if (replaced) std::erase_if(entries_, [&](const Entry& e) { return EqualsNoCase(e.Name, name); });
  entries_.push_back(std::move(saved));
  Reindex();
  return replaced;
}

void TemplateStore::Rename(std::string_view name, std::string_view newName) {
  CheckUserTemplate(name, "renamed");
  const bool sameTemplate = EqualsNoCase(name, newName);
  CheckNewName(newName);
  if (!sameTemplate && Has(newName))
    throw Error("there is a template " + Quoted(newName) + " already; delete it first or take another name");
  IniFile changed = user_;
  changed.RenameSection(name, newName);
  Write(std::move(changed));
  for (Entry& entry : entries_)
    if (EqualsNoCase(entry.Name, name)) entry.Name = std::string(newName);
  Reindex();
}

void TemplateStore::Delete(std::string_view name) {
  CheckUserTemplate(name, "deleted");
  IniFile changed = user_;
  changed.RemoveSection(name);
  Write(std::move(changed));
  std::erase_if(entries_, [&](const Entry& e) { return EqualsNoCase(e.Name, name); });
  Reindex();
}

void TemplateStore::Write(IniFile changed) {
  // Only the user's own settings folder is made (with the configuration folder it lies in, where
  // that is missing too); any other missing folder fails the save, which names it.
  const std::filesystem::path folder = std::filesystem::path(userPath_).parent_path();
  std::error_code ignored;
  if (userFolder_ == UserFolder::Settings && !folder.empty() && !std::filesystem::exists(folder, ignored))
    std::filesystem::create_directories(folder, ignored);
  platform::ReplaceFileContents(userPath_, changed.Text());
  user_ = std::move(changed);
}

std::string UserTemplatesPath() { return UserFilePathFrom(SystemEnvironment, kTemplatesFile); }

std::string TemplatesPathBeside(const std::string& miniPartPath) {
  const std::size_t separator = miniPartPath.find_last_of("\\/");
  const std::string folder =
      separator == std::string::npos ? std::string() : miniPartPath.substr(0, separator + 1);
  return folder + std::string(kTemplatesFile);
}

}  // namespace pawnsmith
