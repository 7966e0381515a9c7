#pragma once
// The files of an LDraw library as the generator reads them: parts.lst, part files and the
// files they reference, each read once, each name looked up once in its folder's listing.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pawnsmith::catalogue {

struct ParsedLines;

class LibraryFiles {
public:
  // folder: the library's base folder, with or without a trailing separator.
  explicit LibraryFiles(std::string folder);
  ~LibraryFiles();
  LibraryFiles(const LibraryFiles&) = delete;
  LibraryFiles& operator=(const LibraryFiles&) = delete;

  const std::string& Folder() const { return folder_; }
  // The whole file at the name below the base folder ("\" or "/" separates folders, names
  // match without regard to ASCII case); nullptr when there is none. Throws EInOutError when
  // it exists but cannot be read.
  const std::string* Read(const std::string& relative);
  // A file referenced from a part: looked up in parts\, then p\ (where "s\..." names fall
  // into parts\s\). Sets isPrimitive when it was found under p\.
  const std::string* Reference(const std::string& name, bool& isPrimitive);
  // The drawing lines of a text this object read, parsed the first time they are asked for.
  const ParsedLines& Parsed(const std::string& text);

private:
  // A folder of the library: its path on disk and its names, in lower case, as on disk.
  struct Listing {
    std::string OnDisk;
    std::unordered_map<std::string, std::string> Names;
  };
  // The listing of a folder named in lower case below the base folder ("" for the base), read
  // the first time it is asked for; nullptr when there is no such folder.
  const Listing* FolderListing(const std::string& lowerFolder);

  std::string folder_;
  std::optional<std::string> base_;  // the base folder on disk
  std::unordered_map<std::string, std::unique_ptr<std::optional<Listing>>> folders_;
  // By name in lower case with "\" between folders; nullopt for a name that is not there.
  std::unordered_map<std::string, std::unique_ptr<std::optional<std::string>>> cache_;
  std::unordered_map<const std::string*, std::unique_ptr<ParsedLines>> parsed_;
};

}  // namespace pawnsmith::catalogue
