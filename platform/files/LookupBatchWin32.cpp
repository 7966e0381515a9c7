// Windows: a batch of look-ups answers from each folder's listing and stamps a file under its
// name on disk. Windows matches names without regard to case by itself, but wine, on a library
// kept in lower case on Linux, reads the whole folder for every name given in another case and
// for every name that is missing: in a parts folder of thousands of files, a millisecond each,
// and a preview rebuild looks for most of its files first where they are not. Each folder's
// listing is read once for the process and again when a name is missing from it and the folder
// has changed since (once per batch).
#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/Text1252.h"
#include "platform/files/Files.h"

namespace pawnsmith::files {

namespace {

// "\\?\" before a path that GetFinalPathNameByHandle gives, and "\\?\UNC\" before a share's.
constexpr std::string_view kLongPathPrefix = "\\\\?\\";
constexpr std::string_view kLongUncPrefix = "\\\\?\\UNC\\";

std::int64_t Ticks(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// The folder's last change, or nothing when it is no folder.
std::optional<std::int64_t> FolderModified(const std::string& folder) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(folder.c_str(), GetFileExInfoStandard, &data) ||
      !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return Ticks(data.ftLastWriteTime);
}

// The folder a host's folder name names, under its names on disk and ending in "\", or nothing.
std::optional<std::string> FolderOnDisk(const std::string& folder) {
  const std::string opened = folder.empty() ? std::string(".") : folder;
  HANDLE handle = CreateFileA(opened.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  char path[MAX_PATH * 2] = {};
  const DWORD length = GetFinalPathNameByHandleA(handle, path, sizeof path, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(handle);
  if (length == 0 || length >= sizeof path) return std::nullopt;
  std::string onDisk(path, length);
  if (onDisk.starts_with(kLongUncPrefix))
    onDisk = "\\\\" + onDisk.substr(kLongUncPrefix.size());
  else if (onDisk.starts_with(kLongPathPrefix))
    onDisk = onDisk.substr(kLongPathPrefix.size());
  if (!onDisk.ends_with('\\')) onDisk.push_back('\\');
  if (!FolderModified(onDisk)) return std::nullopt;
  return onDisk;
}

// The names in folders on disk, each by its name without regard to case, and the folders on disk
// that the host's folder names name.
class FolderListings {
public:
  static FolderListings& Shared() {
    static FolderListings listings;
    return listings;
  }

  // FolderOnDisk, kept for the process: a folder that goes or changes its name shows as a file
  // that cannot be stamped, and is then forgotten.
  std::optional<std::string> OnDisk(const std::string& folder) {
    const std::lock_guard lock(mutex_);
    const auto known = onDisk_.find(folder);
    if (known != onDisk_.end()) return known->second;
    auto found = FolderOnDisk(folder);
    if (found) onDisk_.emplace(folder, *found);
    return found;
  }

  // The name on disk in the folder that matches name, or nothing. A name missing from the
  // listing read before is looked for again after a change of the folder, when checkForChanges.
  std::optional<std::string> Match(const std::string& folder, std::string_view name, bool checkForChanges) {
    const std::lock_guard lock(mutex_);
    auto it = listings_.find(folder);
    if (it == listings_.end()) {
      auto listing = Read(folder);
      if (!listing) return std::nullopt;
      it = listings_.emplace(folder, std::move(*listing)).first;
    } else if (!it->second.Names.contains(name) && checkForChanges) {
      const auto modified = FolderModified(folder);
      if (modified != it->second.Modified) {
        auto listing = Read(folder);
        if (!listing) {
          listings_.erase(it);
          return std::nullopt;
        }
        it->second = std::move(*listing);
      }
    }
    const auto found = it->second.Names.find(name);
    if (found == it->second.Names.end()) return std::nullopt;
    return *found;
  }

  // Drops what is known of the host's folder and of its folder on disk.
  void Forget(const std::string& folder, const std::string& onDisk) {
    const std::lock_guard lock(mutex_);
    onDisk_.erase(folder);
    listings_.erase(onDisk);
  }

private:
  struct Listing {
    std::optional<std::int64_t> Modified;
    // Where names differ only in case (a folder on Linux under wine), the first in byte order.
    std::unordered_set<std::string, NoCaseHash, NoCaseEqual> Names;
  };

  static std::optional<Listing> Read(const std::string& folder) {
    Listing listing;
    listing.Modified = FolderModified(folder);
    if (!listing.Modified) return std::nullopt;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional(listing) : std::nullopt;
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const auto [at, added] = listing.Names.insert(name);
      if (!added && name < *at) {
        listing.Names.erase(at);
        listing.Names.insert(name);
      }
    } while (FindNextFileA(search, &entry));
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    if (!complete) return std::nullopt;
    return listing;
  }

  std::mutex mutex_;
  std::unordered_map<std::string, std::string> onDisk_;
  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace

struct LookupBatch::Folders {
  // The host's folder names (up to their last separator), each with its folder on disk; nothing
  // for a folder that is not there, which cannot hold the names looked for in it.
  std::unordered_map<std::string, std::optional<std::string>> OnDisk;
  // Folders on disk already looked at for names added since their listing was read.
  std::unordered_set<std::string> Checked;
};

LookupBatch::LookupBatch() : folders_(std::make_unique<Folders>()) {}
LookupBatch::~LookupBatch() = default;

std::optional<StampedFile> StampFile(std::string_view path, LookupBatch& batch) {
  const std::size_t separator = path.find_last_of("/\\:");
  const std::string_view folder = separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
  const std::string_view name = path.substr(folder.size());
  // A name that walks the folders, or a drive's own current folder, is left to the whole look-up.
  if (name.empty() || name == "." || name == ".." || folder.ends_with(':')) return StampFile(path);
  LookupBatch::Folders& folders = *batch.folders_;
  auto known = folders.OnDisk.find(std::string(folder));
  if (known == folders.OnDisk.end())
    known = folders.OnDisk.emplace(std::string(folder), FolderListings::Shared().OnDisk(std::string(folder))).first;
  if (!known->second) return std::nullopt;
  const std::string& onDisk = *known->second;
  const auto found = FolderListings::Shared().Match(onDisk, name, !folders.Checked.contains(onDisk));
  if (!found) {
    folders.Checked.insert(onDisk);
    return std::nullopt;
  }
  if (auto stamped = StampFile(onDisk + *found)) {
    // The path as the host gave it, as the single look-up gives it.
    stamped->Path = std::string(path);
    return stamped;
  }
  // The listing named a file that is gone, or a folder: the whole look-up decides.
  FolderListings::Shared().Forget(std::string(folder), onDisk);
  return StampFile(path);
}

}  // namespace pawnsmith::files
