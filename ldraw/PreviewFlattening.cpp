// The preview's walk through a part's files: depth first, in file order, as the model's resolution
// puts the elements of each file at the place of its reference.
#include "ldraw/PreviewFlattening.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/ReferenceChain.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

constexpr std::int32_t kMainColor = 16;

// A point p placed as M p + t: rows of M with t as the fourth column.
struct Placement {
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // Most polygons of the heaviest parts sit in the part's own file, at the origin: they are
  // taken as they are.
  bool identity = true;

  MeshPoint Apply(const float* p) const {
    const double x = p[0], y = p[1], z = p[2];
    return {static_cast<float>(m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3]),
            static_cast<float>(m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3]),
            static_cast<float>(m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3])};
  }

  // This placement after the reference's own (x y z a b c d e f g h i).
  Placement Then(const std::array<float, 12>& local) const {
    Placement result;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) sum += m[row][k] * local[static_cast<std::size_t>(3 + k * 3 + column)];
        result.m[row][column] = sum;
      }
      double position = m[row][3];
      for (int k = 0; k < 3; ++k) position += m[row][k] * local[static_cast<std::size_t>(k)];
      result.m[row][3] = position;
    }
    const Placement unit;
    result.identity = true;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) result.identity = result.identity && result.m[row][column] == unit.m[row][column];
    return result;
  }
};

class Flattening {
public:
  Flattening(const std::string& modelFolder, PartFileCache& cache, PreviewMesh& mesh, FlattenedPart& part)
      : modelFolder_(modelFolder), cache_(cache), mesh_(mesh), selfReferences_(part.SelfReferences),
        unfound_(&part.Unfound), resolutions_(part.Resolutions) {}

  void Reference(const std::string& fileName, const Placement& placement, std::int32_t color) {
    for (const std::string_view outer : chain_) {
      if (SameFileName(outer, fileName)) {
        selfReferences_.push_back(DescribeSelfReference(chain_, fileName));
        return;
      }
    }
    const ParsedPartFile* file = Find(fileName);
    if (!file) {
      if (unfound_) unfound_->push_back({CurrentPath(), fileName});
      return;
    }
    chain_.push_back(fileName);
    Walk(*file, placement, color);
    chain_.pop_back();
  }

private:
  // Where the file being walked was found; empty before the first.
  std::string CurrentPath() const { return chain_.empty() ? std::string() : found_.at(std::string(chain_.back())).Path; }

  // Each name is looked up once per flattening; the files found stay held until it ends.
  const ParsedPartFile* Find(const std::string& fileName) {
    if (const auto it = found_.find(fileName); it != found_.end()) return it->second.File.get();
    Found found;
    std::optional<files::StampedFile> where;
    for (const std::string& path : ReferenceSearchPaths(modelFolder_, fileName)) {
      auto stamped = files::StampFile(path, lookups_);
      if (!stamped) continue;
      found.File = cache_.Load(path, *stamped);
      if (found.File) {
        found.Path = path;
        where = std::move(stamped);
        break;
      }
    }
    resolutions_.push_back({fileName, std::move(where)});
    return found_.emplace(fileName, std::move(found)).first->second.File.get();
  }

  void Walk(const ParsedPartFile& file, const Placement& placement, std::int32_t color) {
    const float* numbers = file.Numbers().data();
    for (const ParsedPartFile::Item& item : file.Items()) {
      const std::int32_t itemColor = item.Color == kMainColor ? color : item.Color;
      const float* points = numbers + item.Index();
      switch (item.GetKind()) {
        case ParsedPartFile::Kind::Triangle: AddPolygon(placement, itemColor, points, 3); break;
        case ParsedPartFile::Kind::Quad: AddPolygon(placement, itemColor, points, 4); break;
        case ParsedPartFile::Kind::Edge:
          mesh_.Edges.push_back({itemColor, placement.Apply(points), placement.Apply(points + 3)});
          break;
        case ParsedPartFile::Kind::Optional:
          mesh_.OptionalLines.push_back({itemColor, placement.Apply(points), placement.Apply(points + 3),
                                         placement.Apply(points + 6), placement.Apply(points + 9)});
          break;
        case ParsedPartFile::Kind::Reference: {
          const ParsedPartFile::Reference& reference = file.References()[item.Index()];
          Reference(reference.FileName, placement.Then(reference.Placement), itemColor);
          break;
        }
      }
    }
  }

  void AddPolygon(const Placement& placement, std::int32_t color, const float* points, std::uint32_t count) {
    mesh_.Polygons.push_back({color, static_cast<std::uint32_t>(mesh_.Points.size()), count});
    if (placement.identity) {
      for (std::uint32_t p = 0; p < count; ++p) mesh_.Points.push_back({points[3 * p], points[3 * p + 1], points[3 * p + 2]});
      return;
    }
    for (std::uint32_t p = 0; p < count; ++p) mesh_.Points.push_back(placement.Apply(points + 3 * p));
  }

  const std::string& modelFolder_;
  PartFileCache& cache_;
  PreviewMesh& mesh_;
  std::vector<std::string>& selfReferences_;
  std::vector<UnfoundReference>* unfound_;
  std::vector<NameResolution>& resolutions_;
  std::vector<std::string_view> chain_;  // the files the current one came through, outermost first
  // A name's file and the path it was found at; no file where none was.
  struct Found {
    std::shared_ptr<const ParsedPartFile> File;
    std::string Path;
  };
  std::unordered_map<std::string, Found> found_;
  // One rebuild: its folders are mapped once, and looked at for new names once.
  files::LookupBatch lookups_;
};

// Whether every name of the part still leads to the file it led to, unchanged and still held.
bool StillResolves(const FlattenedPart& part, PartFileCache& cache) {
  files::LookupBatch lookups;
  for (const NameResolution& resolution : part.Resolutions) {
    std::optional<files::StampedFile> found;
    for (const std::string& path : ReferenceSearchPaths(part.ModelFolder, resolution.Name))
      if ((found = files::StampFile(path, lookups))) break;
    if (found.has_value() != resolution.Found.has_value()) return false;
    if (found && (found->Path != resolution.Found->Path || !(found->Stamp == resolution.Found->Stamp) || !cache.Touch(*found)))
      return false;
  }
  return true;
}

// Where a mesh ended before more was appended to it.
struct MeshEnd {
  std::size_t Points = 0, Polygons = 0, Edges = 0, OptionalLines = 0;
  explicit MeshEnd(const PreviewMesh& mesh)
      : Points(mesh.Points.size()), Polygons(mesh.Polygons.size()), Edges(mesh.Edges.size()),
        OptionalLines(mesh.OptionalLines.size()) {}
  MeshEnd() = default;
};

template <class Item>
void AppendFrom(const std::vector<Item>& from, std::size_t first, std::vector<Item>& to) {
  to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(first), from.end());
}

// Appends what `from` holds after `since` to `to`, its polygons pointing at their points there.
void AppendMesh(const PreviewMesh& from, const MeshEnd& since, PreviewMesh& to) {
  const std::size_t firstPolygon = to.Polygons.size();
  const auto shift = static_cast<std::int64_t>(to.Points.size()) - static_cast<std::int64_t>(since.Points);
  to.Points.reserve(to.Points.size() + from.Points.size() - since.Points);
  AppendFrom(from.Points, since.Points, to.Points);
  AppendFrom(from.Polygons, since.Polygons, to.Polygons);
  if (shift != 0)
    for (std::size_t i = firstPolygon; i < to.Polygons.size(); ++i)
      to.Polygons[i].FirstPoint = static_cast<std::uint32_t>(to.Polygons[i].FirstPoint + shift);
  AppendFrom(from.Edges, since.Edges, to.Edges);
  AppendFrom(from.OptionalLines, since.OptionalLines, to.OptionalLines);
}

template <class Item>
void AppendAll(const std::vector<Item>& from, std::vector<Item>* to) {
  if (to) to->insert(to->end(), from.begin(), from.end());
}

}  // namespace

void FlattenForPreview(const std::string& fileName, const std::string& modelFolder, PartFileCache& cache,
                       PreviewMesh& mesh, std::vector<std::string>& selfReferences,
                       std::vector<UnfoundReference>* unfound) {
  FlattenedParts& kept = cache.Flattened();
  if (const FlattenedPart* part = kept.Find(fileName, modelFolder); part && StillResolves(*part, cache)) {
    AppendMesh(part->Mesh, MeshEnd(), mesh);
    AppendAll(part->SelfReferences, &selfReferences);
    AppendAll(part->Unfound, unfound);
    return;
  }
  FlattenedPart part{fileName, modelFolder, {}, {}, {}, {}};
  const MeshEnd before(mesh);
  try {
    Flattening(modelFolder, cache, mesh, part).Reference(fileName, Placement(), kMainColor);
  } catch (...) {
    kept.Forget(fileName, modelFolder);
    AppendAll(part.SelfReferences, &selfReferences);
    AppendAll(part.Unfound, unfound);
    throw;
  }
  AppendAll(part.SelfReferences, &selfReferences);
  AppendAll(part.Unfound, unfound);
  AppendMesh(mesh, before, part.Mesh);
  kept.Keep(std::move(part));
}

}  // namespace pawnsmith
