#pragma once
// The named figures a user keeps: the user's own Templates.ini, looked up first and the only one
// written, and the read-only Templates.ini shipped beside MiniPart.ini. Every change is saved at
// once and whole (the old file or the new, never half), and keeps the other templates' lines byte
// for byte. A file that cannot be read, or one holding a template that cannot be read, is an error
// naming it, and a damaged user file is never written over.
#include <string>
#include <string_view>
#include <vector>

#include "compose/editor/FigureChoices.h"
#include "config/IniFile.h"

namespace pawnsmith {

class TemplateStore {
public:
  // Reads both files; a missing one holds no templates. Throws Error naming a file that cannot
  // be read or a template in it that cannot be read (see ReadTemplateSection), or a name given
  // twice in one file, or a user template that takes a shipped name.
  static TemplateStore Load(std::string userPath, std::string shippedPath);

  // Names compare without regard to case, as the file's sections do.
  // The shipped names first, in their file's order, then the user's.
  std::vector<std::string> Names() const;
  bool Has(std::string_view name) const;
  bool IsShipped(std::string_view name) const;
  // Throws Error listing the names there are when there is no such template.
  FigureChoices Find(std::string_view name) const;

  // Saves the figure under that name in the user's file; true when it replaced a user template
  // of that name. Refuses (Error) a shipped name and a name a section cannot hold; creates the
  // user's folder when it is missing.
  bool Save(std::string_view name, const FigureChoices& choices);
  void Rename(std::string_view name, std::string_view newName);
  void Delete(std::string_view name);

  const std::string& UserPath() const { return userPath_; }

private:
  struct Entry {
    std::string Name;
    FigureChoices Choices;
    bool Shipped = false;
  };
  const Entry* FindEntry(std::string_view name) const;
  void CheckUserTemplate(std::string_view name, std::string_view action) const;
  void CheckNewName(std::string_view name) const;
  void Write(IniFile changed);

  std::string userPath_;
  IniFile user_;
  std::vector<Entry> entries_;
};

// The user's Templates.ini for the process's environment (see UserFilePathFrom); empty when it
// names no such place.
std::string UserTemplatesPath();
// The shipped Templates.ini in the folder of a MiniPart.ini.
std::string TemplatesPathBeside(const std::string& miniPartPath);

}  // namespace pawnsmith
