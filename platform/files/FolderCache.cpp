// Listings of folders for matching names without regard to case.
#include "platform/files/FolderCache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <functional>

namespace fs = std::filesystem;

namespace pawnsmith::files {

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

FolderCache& FolderCache::Shared() {
  static FolderCache cache;
  return cache;
}

std::optional<FolderCache::Listing> FolderCache::Read(const std::string& folder) {
  std::error_code ec;
  const std::string path = folder.empty() ? std::string(".") : folder;
  Listing listing;
  listing.modified = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  // readdir itself: a library's parts folder holds many thousand names, and each path object
  // of a directory_iterator cost more than the rest of the listing.
  DIR* directory = opendir(path.c_str());
  if (!directory) return std::nullopt;
  for (;;) {
    // readdir tells an error from the listing's end only by errno, which anything else may set.
    errno = 0;
    const dirent* entry = readdir(directory);
    if (!entry) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    auto [it, added] = listing.nameByLowerCase.try_emplace(LowerCase(name), name);
    if (added) continue;
    // Several names that differ only in case: the choice must not depend on the listing order.
    std::vector<std::string>& same = listing.sameButCase[it->first];
    if (same.empty()) same.push_back(it->second);
    same.emplace_back(name);
    std::sort(same.begin(), same.end());
    it->second = same.front();
  }
  const bool complete = errno == 0;
  closedir(directory);
  if (!complete) return std::nullopt;
  return listing;
}

std::optional<std::string> FolderCache::Find(const Listing& listing, std::string_view name) {
  const std::string lower = LowerCase(name);
  const auto it = listing.nameByLowerCase.find(lower);
  if (it == listing.nameByLowerCase.end()) return std::nullopt;
  if (it->second != name)
    if (const auto same = listing.sameButCase.find(lower); same != listing.sameButCase.end()) {
      const std::vector<std::string>& names = same->second;
      for (const std::string_view wanted : {name, std::string_view(lower)})
        if (std::binary_search(names.begin(), names.end(), wanted, std::less<>())) return std::string(wanted);
    }
  return it->second;
}

namespace {

// An entry of that name in the folder, of any kind, as a listing would show it.
bool HasEntry(const std::string& folder, const std::string& name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path += name;
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// The name as it stands or in lower case, where the folder holds an entry of it: one look each,
// without reading the folder.
std::optional<std::string> LookAt(const std::string& folder, std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) return std::nullopt;
  const std::string exact(name);
  if (HasEntry(folder, exact)) return exact;
  const std::string lower = LowerCase(name);
  if (lower != exact && HasEntry(folder, lower)) return lower;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FolderCache::Match(const std::string& folder, std::string_view name, bool checkForChanges,
                                              bool readListing) {
  std::lock_guard lock(mutex_);
  auto it = listings_.find(folder);
  if (it == listings_.end()) {
    // Most names are asked for as they stand on disk, or in the lower case a Linux copy of the
    // library keeps: until the folder has been read, one look answers those without reading it,
    // which for a library's parts folder is many thousand names. Once read, its listing answers.
    if (!readListing)
      if (auto seen = LookAt(folder, name)) return seen;
    auto listing = Read(folder);
    if (!listing) return std::nullopt;
    it = listings_.emplace(folder, std::move(*listing)).first;
    return Find(it->second, name);
  }
  if (auto found = Find(it->second, name)) return found;
  if (!checkForChanges) return std::nullopt;
  // A name that is missing may have been added since the folder was read.
  std::error_code ec;
  const auto modified = fs::last_write_time(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) {
    listings_.erase(it);
    return std::nullopt;
  }
  if (modified == it->second.modified) {
    // A folder's time may stay as it was for a name added just after the folder was read: the
    // names one look answers are looked at once more, and a listing found lacking one is let go.
    auto seen = LookAt(folder, name);
    if (seen) listings_.erase(it);
    return seen;
  }
  auto listing = Read(folder);
  if (!listing) {
    listings_.erase(it);
    return std::nullopt;
  }
  it->second = std::move(*listing);
  return Find(it->second, name);
}

void FolderCache::Forget(const std::string& folder) {
  std::lock_guard lock(mutex_);
  listings_.erase(folder);
}

}  // namespace pawnsmith::files
