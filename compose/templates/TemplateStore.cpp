// Templates looked up in the user's file, then the shipped one; changes written to the user's.
#include "compose/templates/TemplateStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "base/Errors.h"
#include "base/Text1252.h"
#include "compose/templates/TemplateSection.h"
#include "config/Configuration.h"
#include "platform/files/Files.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith {

namespace {

// Holds two parsed template files: the shipped one, which is never changed once loaded, and the
// user's, which takes every change. Loading checks both whole; a fault in the user's file is kept
// as text and bars all writing. Lookups ask the files by name and read a template's choices from
// its lines at each call. A change runs its checks, edits a copy of the user's file and hands it
// to Write, which replaces the file on disk and only then the one in memory.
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
  store.shippedPath_ = std::move(shippedPath);
  store.userFolder_ = folder;
  store.shipped_ = ReadFile(store.shippedPath_);
  // Stands outside the try, so a fault in the shipped file ends Load. It also has to come first:
  // the check of the user's file looks names up in shipped_.
  store.Read(store.shipped_, store.shippedPath_, true);
  try {
    IniFile user = ReadFile(store.userPath_);
    store.Read(user, store.userPath_, false);
    // Moved in only once every section has passed; after a fault user_ stays empty and only
    // shipped templates are found.
    store.user_ = std::move(user);
  } catch (const Error& error) {
    store.userFault_ = error.what();
  }
  return store;
}

void TemplateStore::Read(const IniFile& file, const std::string& path, bool shipped) const {
  if (!file.LinesBeforeFirstSection().empty())
    throw Error(path + ": the line " + Quoted(file.LinesBeforeFirstSection().front()) +
                " stands before the first template; every line belongs to a template, under its name in brackets ([NAME])");
  // The counts differ only when a name repeats, say 3 sections with 2 distinct names; only then is
  // the set built, to find the name to report.
  if (file.DistinctSectionCount() != file.SectionCount()) {
    std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> seen;
    file.ForEachSection([&](std::string_view name, std::span<const IniLine>) {
      if (!seen.insert(name).second) throw Error(path + ": the template name " + Quoted(name) + " is given twice");
    });
  }
  file.ForEachSection([&](std::string_view name, std::span<const IniLine> lines) {
    if (const std::string fault = TemplateNameFault(name); !fault.empty())
      throw Error(path + ": the template name " + Quoted(name) + " cannot be used: " + fault);
    // Skipped for the shipped file, which would find each of its own names here.
    if (!shipped && shipped_.HasSection(name))
      throw Error(path + ": the template " + Quoted(name) +
                  " has the name of a shipped template; give it another name in the file");
    ReadTemplateSection(lines, name, path);  // for its faults: the choices are read when asked for
  });
}

// Callers compare the result by address with user_ and shipped_ to tell the files apart, so it
// must point at the members themselves and not at a copy.
const IniFile* TemplateStore::FileWith(std::string_view name) const {
  if (user_.HasSection(name)) return &user_;
  if (shipped_.HasSection(name)) return &shipped_;
  return nullptr;
}

std::vector<std::string> TemplateStore::Names() const {
  std::vector<std::string> names = shipped_.SectionNames();
  names.reserve(names.size() + user_.SectionCount());
  user_.ForEachSection([&](std::string_view name, std::span<const IniLine>) { names.emplace_back(name); });
  return names;
}

bool TemplateStore::Has(std::string_view name) const { return FileWith(name) != nullptr; }

// Also false for a name in neither file, since nullptr is not the address of shipped_.
bool TemplateStore::IsShipped(std::string_view name) const { return FileWith(name) == &shipped_; }

FigureChoices TemplateStore::Find(std::string_view name) const {
  if (const IniFile* file = FileWith(name))
    return ReadTemplateSection(file->SectionLines(name), name, file == &user_ ? userPath_ : shippedPath_);
  std::string known;
  for (const std::string& listed : Names()) known += (known.empty() ? "" : ", ") + Quoted(listed);
  throw Error("there is no template " + Quoted(name) +
              (known.empty() ? std::string(" (there are no templates)")
                             : " (the templates are " + known + ")"));
}

// userFault_ is set in Load and not cleared afterwards, so a file mended on disk can be written
// only through a store loaded anew.
void TemplateStore::CheckWritable() const {
  if (!userFault_.empty())
    throw Error(userFault_ + "\nNothing is written into " + userPath_ + " until it is mended.");
}

void TemplateStore::CheckUserTemplate(std::string_view name, std::string_view action) const {
  CheckWritable();
  const IniFile* file = FileWith(name);
  if (!file) Find(name);  // throws, listing the names there are
  if (file == &shipped_) {
    const std::vector<std::string> names = shipped_.SectionNames();
    // Finds the name as the file spells it, for the message; the search cannot miss, as the lookup
    // above has matched it without regard to case.
    const auto listed = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return EqualsNoCase(n, name); });
    throw Error("the template " + Quoted(*listed) + " is shipped with the program and cannot be " + std::string(action));
  }
}

void TemplateStore::CheckNewName(std::string_view name) const {
  CheckWritable();
  if (const std::string fault = TemplateNameFault(name); !fault.empty())
    throw Error("the name " + Quoted(name) + " cannot be used: " + fault);
  if (IsShipped(name))
    throw Error("the name " + Quoted(name) +
                " belongs to a shipped template; give your own template another name");
  if (userPath_.empty())
    throw Error("there is no place for your templates: neither APPDATA nor XDG_CONFIG_HOME nor "
                "HOME is set");
}

bool TemplateStore::Save(std::string_view name, const FigureChoices& choices) {
  CheckNewName(name);
  const bool replaced = Has(name);
  IniFile changed = user_;
  // Removed here and appended below, so a replaced template moves to the end of the file and takes
  // the spelling of the name just given.
  if (replaced) changed.RemoveSection(name);
  AppendTemplateSection(changed, name, choices);
  // Refused before the file changes where a later reading of it would refuse the template.
  ReadTemplateSection(changed.SectionLines(name), name, userPath_);
  Write(std::move(changed));
  return replaced;
}

void TemplateStore::Rename(std::string_view name, std::string_view newName) {
  CheckUserTemplate(name, "renamed");
  // Lets a rename change only the case: from "Knight" to "knight", Has would find the template
  // itself and the rename would be refused.
  const bool sameTemplate = EqualsNoCase(name, newName);
  CheckNewName(newName);
  if (!sameTemplate && Has(newName))
    throw Error("there is a template " + Quoted(newName) + " already; delete it first or choose another name");
  IniFile changed = user_;
  changed.RenameSection(name, newName);
  Write(std::move(changed));
}

void TemplateStore::Delete(std::string_view name) {
  CheckUserTemplate(name, "deleted");
  IniFile changed = user_;
  changed.RemoveSection(name);
  Write(std::move(changed));
}

void TemplateStore::Write(IniFile changed) {
  // Only the user's own settings folder is made (with the configuration folder it lies in, where
  // that is missing too); any other missing folder fails the save, which names it.
  const std::filesystem::path folder = std::filesystem::path(userPath_).parent_path();
  // An error while looking for the folder counts as missing, and one while making it is passed
  // over; the replacement below decides whether the save succeeds.
  std::error_code ignored;
  if (userFolder_ == UserFolder::Settings && !folder.empty() && !std::filesystem::exists(folder, ignored))
    std::filesystem::create_directories(folder, ignored);
  platform::ReplaceFileContents(userPath_, changed.Text());
  // Reached only when the file was replaced; if that throws, user_ still holds what it held before
  // the change.
  user_ = std::move(changed);
}

std::string UserTemplatesPath() { return UserFilePathFrom(SystemEnvironment, kTemplatesFile); }

std::string TemplatesPathBeside(const std::string& miniPartPath) {
  // Either separator counts and is kept: "Plugins\MiniPart.ini" gives "Plugins\Templates.ini", and
  // a bare "MiniPart.ini" gives "Templates.ini".
  const std::size_t separator = miniPartPath.find_last_of("\\/");
  const std::string folder =
      separator == std::string::npos ? std::string() : miniPartPath.substr(0, separator + 1);
  return folder + std::string(kTemplatesFile);
}

}  // namespace pawnsmith
