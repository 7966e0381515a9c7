// Templates looked up in the user's file, then the shipped one; changes written to the user's.
#include "compose/templates/TemplateStore.h"

#include <filesystem>
#include <system_error>

#include "base/Errors.h"
#include "compose/templates/TemplateSection.h"
#include "config/Configuration.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kTemplatesFile = "Templates.ini";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

TemplateStore TemplateStore::Load(std::string userPath, std::string shippedPath) {
  TemplateStore store;
  store.userPath_ = std::move(userPath);
  const IniFile shipped = IniFile::Load(shippedPath);
  if (!store.userPath_.empty()) store.user_ = IniFile::Load(store.userPath_);
  const auto read = [&](const IniFile& file, const std::string& path, bool isShipped) {
    for (const std::string& name : file.SectionNames()) {
      if (const Entry* known = store.FindEntry(name)) {
        if (known->Shipped != isShipped)
          throw Error(path + ": the template " + Quoted(name) +
                      " takes the name of a shipped template; rename it in the file");
        throw Error(path + ": the template name " + Quoted(name) + " is given twice");
      }
      // A section of that name holds the last one's lines; the names are unique here.
      store.entries_.push_back({name, ReadTemplateSection(file.Section(name), name, path), isShipped});
    }
  };
  read(shipped, shippedPath, true);
  read(store.user_, store.userPath_, false);
  return store;
}

std::vector<std::string> TemplateStore::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.Name);
  return names;
}

const TemplateStore::Entry* TemplateStore::FindEntry(std::string_view name) const {
  for (const Entry& entry : entries_)
    if (EqualsNoCase(entry.Name, name)) return &entry;
  return nullptr;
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

void TemplateStore::CheckUserTemplate(std::string_view name, std::string_view action) const {
  const Entry* entry = FindEntry(name);
  if (!entry) Find(name);  // throws, listing the names there are
  if (entry->Shipped)
    throw Error("the template " + Quoted(entry->Name) + " is shipped with the program and cannot be " +
                std::string(action));
}

void TemplateStore::CheckNewName(std::string_view name) const {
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
  changed.RemoveSection(name);
  AppendTemplateSection(changed, name, choices);
  // What the file now says, so that the store and a later reading of the file agree.
  Entry saved{std::string(name), ReadTemplateSection(changed.Section(name), name, userPath_), false};
  Write(std::move(changed));
  if (replaced) std::erase_if(entries_, [&](const Entry& e) { return EqualsNoCase(e.Name, name); });
  entries_.push_back(std::move(saved));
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
}

void TemplateStore::Delete(std::string_view name) {
  CheckUserTemplate(name, "deleted");
  IniFile changed = user_;
  changed.RemoveSection(name);
  Write(std::move(changed));
  std::erase_if(entries_, [&](const Entry& e) { return EqualsNoCase(e.Name, name); });
}

void TemplateStore::Write(IniFile changed) {
  std::error_code ignored;  // a folder that cannot be made fails the save, which names it
  std::filesystem::create_directories(std::filesystem::path(userPath_).parent_path(), ignored);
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
