// Linux: a batch of look-ups maps each folder once and looks at a folder that lacks a name for
// changes once, so that the files of one preview rebuild, most of them in the same two or three
// folders and many of them looked for first where they are not, cost a listing look-up and the
// file's own stat each. The names come from each folder's listing, read at once (and kept for
// the process) rather than after two looks at a name, and the stat looks up the file's name alone,
// in the folder held open for the batch, rather than each folder of the path again (through
// links, as a library often lies).
#include <fcntl.h>
#include <unistd.h>

#include <unordered_map>
#include <unordered_set>

#include "platform/files/FolderCache.h"
#include "platform/files/Files.h"
#include "platform/files/MappedPaths.h"

namespace pawnsmith::files {

struct LookupBatch::Folders {
  // The host's folder names (up to their last separator), each with its folder on disk; nothing
  // for a folder that is not there, which cannot hold the names looked for in it.
  std::unordered_map<std::string, std::optional<std::string>> OnDisk;
  // Folders on disk already looked at for names added since their listing was read.
  std::unordered_set<std::string> Checked;
  // Folders on disk held open for the batch; -1 for one that cannot be opened so.
  std::unordered_map<std::string, int> Open;

  Folders() = default;
  Folders(const Folders&) = delete;
  Folders& operator=(const Folders&) = delete;
  ~Folders() {
    for (const auto& [folder, descriptor] : Open)
      if (descriptor >= 0) ::close(descriptor);
  }

  int Descriptor(const std::string& onDisk) {
    auto open = Open.find(onDisk);
    if (open == Open.end())
      open = Open.emplace(onDisk, ::open(onDisk.empty() ? "." : onDisk.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)).first;
    return open->second;
  }
};

LookupBatch::LookupBatch() : folders_(std::make_unique<Folders>()) {}
LookupBatch::~LookupBatch() = default;

std::optional<StampedFile> StampFile(std::string_view path, LookupBatch& batch) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::string_view folder = separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
  const std::string_view name = path.substr(folder.size());
  // A name that walks the folders is left to the whole look-up.
  if (name.empty() || name == "." || name == "..") return StampFile(path);
  LookupBatch::Folders& folders = *batch.folders_;
  auto known = folders.OnDisk.find(std::string(folder));
  if (known == folders.OnDisk.end()) known = folders.OnDisk.emplace(std::string(folder), MapExistingFolder(folder)).first;
  if (!known->second) return std::nullopt;
  const std::string& onDisk = *known->second;
  const int descriptor = folders.Descriptor(onDisk);
  const auto found = FolderCache::Shared().Match(onDisk, name, !folders.Checked.contains(onDisk), true);
  if (!found) {
    folders.Checked.insert(onDisk);
    return std::nullopt;
  }
  std::string mapped = onDisk;
  AppendComponent(mapped, *found);
  if (auto stamped = descriptor >= 0 ? StampMappedFileIn(descriptor, *found, std::move(mapped)) : StampMappedFile(std::move(mapped)))
    return stamped;
  // The listing named a file that is gone: the whole look-up reads the folder again.
  return StampFile(path);
}

}  // namespace pawnsmith::files
