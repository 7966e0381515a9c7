#pragma once
// The files of an LDraw library as the generator reads them: parts.lst, part files and the
// files they reference, each read once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pawnsmith::catalogue {

class LibraryFiles {
public:
  // folder: the library's base folder, with or without a trailing separator.
  explicit LibraryFiles(std::string folder);

  const std::string& Folder() const { return folder_; }
  // The whole file at the name below the base folder ("\" separates folders); nullptr when
  // there is none. Throws EInOutError when it exists but cannot be read.
  const std::string* Read(const std::string& relative);
  // A file referenced from a part: looked up in parts\, then p\ (where "s\..." names fall
  // into parts\s\). Sets isPrimitive when it was found under p\.
  const std::string* Reference(const std::string& name, bool& isPrimitive);

private:
  std::string folder_;
  std::unordered_map<std::string, std::unique_ptr<std::optional<std::string>>> cache_;
};

}  // namespace pawnsmith::catalogue
