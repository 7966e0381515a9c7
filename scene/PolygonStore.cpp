/*
 * Keeps an object's polygons as records that point into one shared array of points, with a side
 * list of the records tagged as main colour. Additions check their input first, then append points
 * and records and, for the main tag, the record's index. Material names become indexes through the
 * scene's name table, so records can move between stores of one scene only. Changes end by telling
 * the scene, and those that alter the points also raise the revision.
 */
#include "scene/PolygonStore.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/Errors.h"
#include "scene/Scene.h"

namespace pawnsmith::scene {

namespace {

Error TooFewOrManyPoints(std::size_t points) {
  return Error("A polygon needs 3 to " + std::to_string(PolygonRecord::kMaxPoints) + " points, not " + std::to_string(points));
}

}  // namespace

const PolygonRecord& PolygonStore::Record(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return records_[static_cast<std::size_t>(index)];
}

// The view borrows its data: the points lie in this store's array and the name in the scene's
// table, so do not keep it across additions to either.
PolygonView PolygonStore::At(int index) const {
  const PolygonRecord& r = Record(index);
  return {std::span<const Vec3>(points_).subspan(r.FirstPoint, r.PointCount), scene_.Names().Name(r.Material),
          r.Tag, r.Visible != 0};
}

int PolygonStore::Add(int tag, std::string_view materialName, std::span<const Vec3> points) {
  if (points.size() < 3 || points.size() > PolygonRecord::kMaxPoints) throw TooFewOrManyPoints(points.size());
  if (points_.size() + points.size() > std::numeric_limits<std::uint32_t>::max())
    throw Error("Too many polygon points in one object");
  PolygonRecord r;
  r.FirstPoint = static_cast<std::uint32_t>(points_.size());
  // The size check above already keeps the count within 15 bits, so the mask leaves the value as
  // it is.
  r.PointCount = static_cast<std::uint16_t>(points.size() & PolygonRecord::kMaxPoints);
  r.Material = scene_.Names().Intern(materialName);
  r.Tag = tag;
  points_.insert(points_.end(), points.begin(), points.end());
  const int index = Count();
  records_.push_back(r);
  if (tag == kMainColorTag) mainColor_.push_back(static_cast<std::uint32_t>(index));
  ++revision_;
  scene_.StructureChanged();
  return index;
}

void PolygonStore::AddPolygons(std::span<const std::array<float, 3>> points, std::span<const PolygonShape> shapes) {
  // The whole batch is checked before anything is appended, so a bad shape or a wrong total leaves
  // the store unchanged.
  std::size_t total = 0;
  for (const PolygonShape& shape : shapes) {
    if (shape.PointCount < 3 || shape.PointCount > PolygonRecord::kMaxPoints) throw TooFewOrManyPoints(shape.PointCount);
    total += shape.PointCount;
  }
  if (total != points.size())
    throw Error("The polygons take " + std::to_string(total) + " points, not " + std::to_string(points.size()));
  if (points_.size() + total > std::numeric_limits<std::uint32_t>::max()) throw Error("Too many polygon points in one object");
  std::uint32_t first = static_cast<std::uint32_t>(points_.size());
  points_.reserve(points_.size() + total);
  for (const auto& p : points) points_.push_back({p[0], p[1], p[2]});
  records_.reserve(records_.size() + shapes.size());
  // Each shape starts where the one before ended: with 10 points already stored, shapes of 4 and 3
  // points get FirstPoint 10 and 14.
  for (const PolygonShape& shape : shapes) {
    PolygonRecord r;
    r.FirstPoint = first;
    r.PointCount = shape.PointCount & PolygonRecord::kMaxPoints;
    r.Material = shape.Material;
    r.Tag = shape.Tag;
    // Taken before the push, the size is the index the new record is about to get.
    if (shape.Tag == kMainColorTag) mainColor_.push_back(static_cast<std::uint32_t>(records_.size()));
    records_.push_back(r);
    first += shape.PointCount;
  }
  ++revision_;
  scene_.StructureChanged();
}

MaterialIndex PolygonStore::InternMaterial(std::string_view materialName) { return scene_.Names().Intern(materialName); }

// Both numbers are total capacities, not additions to what is stored; zero or less leaves that
// array alone.
void PolygonStore::Reserve(int polygons, int points) {
  if (polygons > 0) records_.reserve(static_cast<std::size_t>(polygons));
  if (points > 0) points_.reserve(static_cast<std::size_t>(points));
}

// The main material is kept, so MainMaterial still reports the last recolouring after the polygons
// are gone.
void PolygonStore::Clear() {
  // Keep the capacity: a slot's next part usually needs about as much.
  points_.clear();
  records_.clear();
  mainColor_.clear();
  ++revision_;
  scene_.StructureChanged();
}

void PolygonStore::SwapContents(PolygonStore& other) {
  // Records hold material indexes, which mean something only in the name table of their own scene.
  if (&other.scene_ != &scene_) throw Error("Polygons can only change places within one scene");
  points_.swap(other.points_);
  records_.swap(other.records_);
  mainColor_.swap(other.mainColor_);
  std::swap(mainMaterial_, other.mainMaterial_);
  // Both hold other points than before: new revisions, which no cached result bears.
  revision_ = other.revision_ = std::max(revision_, other.revision_) + 1;
  scene_.StructureChanged();
}

void PolygonStore::SetMaterial(int index, std::string_view materialName) {
  // Called for its bounds check alone, so a bad index throws before a new name enters the table.
  Record(index);
  records_[static_cast<std::size_t>(index)].Material = scene_.Names().Intern(materialName);
  scene_.StructureChanged();
}

void PolygonStore::SetVisible(int index, bool visible) {
  Record(index);
  records_[static_cast<std::size_t>(index)].Visible = visible ? 1 : 0;
  scene_.StructureChanged();
}

// Overwrites what SetMaterial gave a polygon of the main tag. The material is remembered even when
// there are no such polygons, but ones added later keep the name passed to Add.
int PolygonStore::RecolorMainColor(std::string_view materialName) {
  const MaterialIndex material = scene_.Names().Intern(materialName);
  for (const std::uint32_t index : mainColor_) records_[index].Material = material;
  mainMaterial_ = material;
  scene_.StructureChanged();
  return static_cast<int>(mainColor_.size());
}

}  // namespace pawnsmith::scene
