// The preview's parsed library files: found by their path on disk, checked by their stamp, the
// least recently used let go first.
#include "ldraw/PartFileCache.h"

namespace pawnsmith {

std::shared_ptr<const ParsedPartFile> PartFileCache::Load(const std::string& path, const files::StampedFile& found) {
  if (const auto it = byKey_.find(found.Path); it != byKey_.end()) {
    if (it->second->Stamp == found.Stamp) {
      entries_.splice(entries_.begin(), entries_, it->second);
      return it->second->File;
    }
    // Edited since it was read: the old form goes before the new one is read, so that a file
    // that now fails to read is not shown as it was.
    Drop(it->second);
  }
  const auto text = files::ReadFoundFile(found, path);
  if (!text) return nullptr;
  ++reads_;
  auto file = std::make_shared<const ParsedPartFile>(ParsedPartFile::Parse(*text));
  const std::size_t bytes = file->Bytes() + found.Path.capacity();
  entries_.push_front({found.Path, found.Stamp, file, bytes});
  byKey_.emplace(found.Path, entries_.begin());
  bytes_ += bytes;
  KeepWithinLimit();
  return file;
}

bool PartFileCache::Touch(const files::StampedFile& found) {
  const auto it = byKey_.find(found.Path);
  if (it == byKey_.end() || !(it->second->Stamp == found.Stamp)) return false;
  entries_.splice(entries_.begin(), entries_, it->second);
  return true;
}

void PartFileCache::Drop(Entries::iterator entry) {
  bytes_ -= entry->Bytes;
  byKey_.erase(entry->Key);
  entries_.erase(entry);
}

void PartFileCache::KeepWithinLimit() {
  // The newest file stays even when it alone is over the limit: it is in use.
  while (bytes_ > byteLimit_ && entries_.size() > 1) Drop(std::prev(entries_.end()));
}

void PartFileCache::Clear() {
  entries_.clear();
  byKey_.clear();
  bytes_ = 0;
  flattened_.Clear();
}

}  // namespace pawnsmith
