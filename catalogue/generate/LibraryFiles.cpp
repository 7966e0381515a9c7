// Reading the library's files once each: the base folder is found once, each folder below it
// is listed once, and a name is matched without regard to case in its folder's listing, so
// that no look-up walks the folders above the library again.
#include "catalogue/generate/LibraryFiles.h"

#include <algorithm>
#include <vector>

#include "catalogue/generate/PartLines.h"
#include "catalogue/generate/TextWords.h"
#include "platform/files/Files.h"

namespace pawnsmith::catalogue {

namespace {

constexpr char FolderSeparator = '\\';

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The name in lower case with "\" between its folders, doubled separators dropped.
std::string Normalized(std::string_view name) {
  // "Parts//S/3842.dat/" becomes "parts\s\3842.dat"; leading separators go too, since nothing is
  // added while the key is empty.
  std::string key;
  for (char c : LowerText(name)) {
    if (IsSeparator(c)) {
      if (!key.empty() && key.back() != FolderSeparator) key.push_back(FolderSeparator);
    } else {
      key.push_back(c);
    }
  }
  // At most one separator can end the key, as the loop never adds two in a row.
  if (!key.empty() && key.back() == FolderSeparator) key.pop_back();
  return key;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

LibraryFiles::LibraryFiles(std::string folder) : folder_(std::move(folder)) {
  while (!folder_.empty() && IsSeparator(folder_.back())) folder_.pop_back();
  // A folder of separators alone is trimmed to nothing and means the root.
  base_ = files::FindFolder(folder_.empty() ? std::string("/") : folder_);
}

// Defined here, where ParsedLines is complete, as the unique_ptr in parsed_ needs that to delete
// it.
LibraryFiles::~LibraryFiles() = default;

// Keyed by the text's address, not its content: pass only a string that Read or Reference
// returned, which stays in place as long as this object. A temporary's address could be reused and
// bring back another text's lines.
const ParsedLines& LibraryFiles::Parsed(const std::string& text) {
  auto found = parsed_.find(&text);
  if (found == parsed_.end()) found = parsed_.emplace(&text, std::make_unique<ParsedLines>(ParseLines(text))).first;
  return *found->second;
}

// Works from the base downwards by calling itself for the parent: "parts\s" asks for "parts",
// which asks for "". A folder that is not there is remembered as nullopt, so it is not looked for
// again.
const LibraryFiles::Listing* LibraryFiles::FolderListing(const std::string& lowerFolder) {
  auto found = folders_.find(lowerFolder);
  if (found != folders_.end()) return found->second->has_value() ? &**found->second : nullptr;
  std::optional<std::string> onDisk;
  if (lowerFolder.empty()) {
    onDisk = base_;
  } else {
    const std::size_t split = lowerFolder.rfind(FolderSeparator);
    const std::string parent = split == std::string::npos ? std::string() : lowerFolder.substr(0, split);
    const std::string name = split == std::string::npos ? lowerFolder : lowerFolder.substr(split + 1);
    if (const Listing* above = FolderListing(parent))
      if (const auto entry = above->Names.find(name); entry != above->Names.end())
        onDisk = Joined(above->OnDisk, entry->second);
  }
  auto listing = std::make_unique<std::optional<Listing>>();
  if (onDisk)
    if (std::optional<std::vector<std::string>> names = files::ListFolder(*onDisk)) {
      // Where names differ only in case, the first in byte order, whatever the listing's order.
      std::sort(names->begin(), names->end());
      Listing read{*onDisk, {}};
      read.Names.reserve(names->size());
      // try_emplace keeps the entry already there, so the first of the sorted names wins.
      for (std::string& name : *names) read.Names.try_emplace(LowerText(name), std::move(name));
      *listing = std::move(read);
    }
  // found is set afresh because the call for the parent may have added to folders_ and invalidated
  // the iterator.
  found = folders_.emplace(lowerFolder, std::move(listing)).first;
  return found->second->has_value() ? &**found->second : nullptr;
}

const std::string* LibraryFiles::Read(const std::string& relative) {
  const std::string key = Normalized(relative);
  auto found = cache_.find(key);
  if (found == cache_.end()) {
    auto text = std::make_unique<std::optional<std::string>>();
    const std::size_t split = key.rfind(FolderSeparator);
    const std::string folder = split == std::string::npos ? std::string() : key.substr(0, split);
    // Without a folder in the key, split is npos and split + 1 wraps to 0, so the whole key is
    // looked up.
    if (const Listing* listing = FolderListing(folder))
      if (const auto entry = listing->Names.find(key.substr(split + 1)); entry != listing->Names.end())
        *text = files::ReadFileOnDisk(Joined(listing->OnDisk, entry->second));
    // Reached only when the read did not throw, so a failed read is tried again next time, while a
    // missing name is remembered.
    found = cache_.emplace(key, std::move(text)).first;
  }
  return found->second->has_value() ? &**found->second : nullptr;
}

// isPrimitive also ends true when neither folder has the name, so it means something only with a
// non-null result.
const std::string* LibraryFiles::Reference(const std::string& name, bool& isPrimitive) {
  isPrimitive = false;
  if (const std::string* part = Read("parts\\" + name)) return part;
  isPrimitive = true;
  return Read("p\\" + name);
}

}  // namespace pawnsmith::catalogue
