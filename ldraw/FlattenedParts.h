#pragma once
// The parts the preview flattened last, kept whole: a part chosen again is given its polygons,
// edges and optional lines as they came out, once every file that went into them is found where
// it was, with the same size and modification time. A file that moved, changed or appeared where
// the part looked first makes the part flatten anew.
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "ldraw/PreviewMesh.h"
#include "ldraw/UnfoundReference.h"
#include "platform/files/Files.h"

namespace pawnsmith {

// How the flattening resolved one name: where the file was found and its stamp then, or nothing
// where no file answered.
struct NameResolution {
  std::string Name;
  std::optional<files::StampedFile> Found;
};

struct FlattenedPart {
  std::string FileName;  // a FullFileName
  std::string ModelFolder;
  std::vector<NameResolution> Resolutions;  // every name the part's files give, once each
  PreviewMesh Mesh;
  std::vector<std::string> SelfReferences;
  std::vector<UnfoundReference> Unfound;
};

class FlattenedParts {
public:
  static constexpr std::size_t kDefaultParts = 8;

  explicit FlattenedParts(std::size_t parts = kDefaultParts) : capacity_(parts) {}

  // The part as kept, or nothing; the caller checks its resolutions before using it.
  const FlattenedPart* Find(const std::string& fileName, const std::string& modelFolder);
  void Keep(FlattenedPart part);
  void Forget(const std::string& fileName, const std::string& modelFolder);
  void Clear() { parts_.clear(); }
  std::size_t Parts() const { return parts_.size(); }

private:
  std::size_t capacity_;
  std::list<FlattenedPart> parts_;  // the most recently used first
};

}  // namespace pawnsmith
