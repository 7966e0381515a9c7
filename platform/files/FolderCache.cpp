#include "platform/files/FolderCache.h"

#include <algorithm>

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
  const fs::path path = folder.empty() ? fs::path(".") : fs::path(folder);
  Listing listing;
  listing.modified = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  fs::directory_iterator it(path, ec);
  if (ec) return std::nullopt;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    std::string name = it->path().filename().string();
    listing.namesByLowerCase[LowerCase(name)].push_back(std::move(name));
  }
  // Several names that differ only in case: the choice must not depend on the listing order.
  for (auto& entry : listing.namesByLowerCase) std::sort(entry.second.begin(), entry.second.end());
  return listing;
}

std::optional<std::string> FolderCache::Find(const Listing& listing, std::string_view name) {
  const auto it = listing.namesByLowerCase.find(LowerCase(name));
  if (it == listing.namesByLowerCase.end()) return std::nullopt;
  for (const auto& candidate : it->second) {
    if (candidate == name) return candidate;
  }
  return it->second.front();
}

std::optional<std::string> FolderCache::Match(const std::string& folder, std::string_view name, bool checkForChanges) {
  std::lock_guard lock(mutex_);
  auto it = listings_.find(folder);
  if (it == listings_.end()) {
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
  if (modified == it->second.modified) return std::nullopt;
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
