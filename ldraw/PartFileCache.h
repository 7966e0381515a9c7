#pragma once
// The library files the preview has read, parsed, for the rebuilds of one dialog: each file is
// read and parsed once and used again for as long as its size and modification time stay the
// same. Bounded: when the files together hold more than the limit, those used longest ago go.
//
//   PartFileCache cache;
//   if (auto found = files::StampFile(path)) auto file = cache.Load(path, *found);
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "ldraw/FlattenedParts.h"
#include "ldraw/ParsedPartFile.h"
#include "platform/files/Files.h"

namespace pawnsmith {

class PartFileCache {
public:
  static constexpr std::size_t kDefaultByteLimit = 64u << 20;

  explicit PartFileCache(std::size_t byteLimit = kDefaultByteLimit) : byteLimit_(byteLimit) {}

  // The parsed file that StampFile found at `path` (read through `path`, so that an error names
  // it as given); nothing when the file has gone meanwhile. Throws the file's reading error; a
  // file that fails to read is not kept. The file stays valid for as long as the caller holds it,
  // also when the cache lets it go.
  std::shared_ptr<const ParsedPartFile> Load(const std::string& path, const files::StampedFile& found);

  // Whether the file that StampFile found is held, read at that stamp; it then counts as used now.
  bool Touch(const files::StampedFile& found);

  std::size_t Bytes() const { return bytes_; }
  std::size_t Files() const { return entries_.size(); }
  // How often a file was read and parsed, for the checks that it happens only when needed.
  std::size_t Reads() const { return reads_; }
  // The parts flattened from these files last (FlattenForPreview), let go with them by Clear; a
  // part is taken from there only while the cache holds every file of it.
  FlattenedParts& Flattened() { return flattened_; }
  void Clear();

private:
  struct Entry {
    std::string Key;  // the path on disk
    files::FileStamp Stamp;
    std::shared_ptr<const ParsedPartFile> File;
    std::size_t Bytes = 0;
  };
  using Entries = std::list<Entry>;  // most recently used first

  void Drop(Entries::iterator entry);
  void KeepWithinLimit();

  std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  std::size_t reads_ = 0;
  Entries entries_;
  std::unordered_map<std::string, Entries::iterator> byKey_;
  FlattenedParts flattened_;
};

}  // namespace pawnsmith
