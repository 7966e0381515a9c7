#pragma once
// The named figures a user keeps: the user's own Templates.ini, looked up first and the only one
// written, and the read-only Templates.ini shipped beside MiniPart.ini. Every change is saved at
// once and whole (the old file or the new, never half), and keeps the other templates' lines byte
// for byte. A damaged file is an error naming it, the template and the key; a damaged user file
// leaves the shipped templates usable and is never written over. Names are found by a hash, so
// loading, finding and saving take time in proportion to the number of templates.
#include <string>
#include <string_view>
#include <vector>

#include "compose/editor/FigureChoices.h"
#include "config/IniFile.h"

namespace pawnsmith {

// Whether the folder of the user's file may be made when the first template is saved.
enum class UserFolder {
  MustExist,  // a file the user named: a missing folder fails the save, as for every output
  Settings,   // the user's own settings folder (%APPDATA%\Pawnsmith, $XDG_CONFIG_HOME/pawnsmith):
              // made when a template is first saved there (with $XDG_CONFIG_HOME where missing)
};

class TemplateStore {
public:
  // Reads both files; a missing one holds no templates. Throws Error naming the shipped file
  // when it cannot be read or is damaged. A user file that cannot be read or is damaged (see
  // ReadTemplateSection; also text before the first section, a name a template cannot have, a
  // name given twice, a shipped template's name, a folder or other non-file in its place) is
  // left out: UserFileFault says why, and nothing is written to it.
  static TemplateStore Load(std::string userPath, std::string shippedPath,
                            UserFolder folder = UserFolder::MustExist);

  // Names compare without regard to case, as the file's sections do.
  // The shipped names first, in their file's order, then the user's.
  std::vector<std::string> Names() const;
  bool Has(std::string_view name) const;
  bool IsShipped(std::string_view name) const;
  // Throws Error listing the names there are when there is no such template.
  FigureChoices Find(std::string_view name) const;

  // Saves the figure under that name in the user's file; true when it replaced a user template
  // of that name. Refuses (Error) a shipped name, a name a section cannot hold, and any change
  // while the user's file is damaged; a missing folder is made only as `folder` of Load allows.
  bool Save(std::string_view name, const FigureChoices& choices);
  void Rename(std::string_view name, std::string_view newName);
  void Delete(std::string_view name);

  const std::string& UserPath() const { return userPath_; }
  // Why the user's file was left out: empty when it was read, or there is none.
  const std::string& UserFileFault() const { return userFault_; }

private:
  // The templates are the sections of the two files: a store of many templates keeps little more
  // than their text, finds a name by the files' hashes of section names, and reads a template's
  // choices from its lines when they are asked for.
  // Checks the templates of one file whole; throws Error naming the file.
  void Read(const IniFile& file, const std::string& path, bool shipped) const;
  // The file that holds the template of that name, the user's first; nullptr for none.
  const IniFile* FileWith(std::string_view name) const;
  void CheckUserTemplate(std::string_view name, std::string_view action) const;
  void CheckNewName(std::string_view name) const;
  void CheckWritable() const;
  void Write(IniFile changed);

  std::string userPath_;
  std::string shippedPath_;
  IniFile user_;
  IniFile shipped_;
  UserFolder userFolder_ = UserFolder::MustExist;
  std::string userFault_;
};

// The user's Templates.ini for the process's environment (see UserFilePathFrom); empty when it
// names no such place.
std::string UserTemplatesPath();
// The shipped Templates.ini in the folder of a MiniPart.ini.
std::string TemplatesPathBeside(const std::string& miniPartPath);

}  // namespace pawnsmith
