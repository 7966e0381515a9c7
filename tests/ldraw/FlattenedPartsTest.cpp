// A part flattened again from the cache's kept parts: the same polygons as a flatten from nothing,
// and a flatten anew as soon as any file of it moved, changed or was stood in for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "ldraw/PreviewFlattening.h"
#include "tests/ldraw/LDrawFixture.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {
namespace {

// One flatten's whole outcome, so that two runs can be compared on the names they report as well
// as on their shapes.
struct Flattened {
  PreviewMesh Mesh;
  std::vector<std::string> SelfReferences;
  std::vector<UnfoundReference> Unfound;
};

// The mesh comes by value: a caller's held mesh is copied, so two runs given the same one start
// from equal points and neither sees what the other added.
Flattened FlattenInto(const std::string& name, const std::string& modelFolder, PartFileCache& cache, PreviewMesh mesh = {}) {
  Flattened out{std::move(mesh), {}, {}};
  FlattenForPreview(name, modelFolder, cache, out.Mesh, out.SelfReferences, &out.Unfound);
  return out;
}

// Equality is exact, with no tolerance: a kept part must come back as the very points a new
// flatten computes. Each size is asserted before its loop because the loops index b by a's count.
// A failed ASSERT leaves this helper but not the calling test.
void ExpectSame(const PreviewMesh& a, const PreviewMesh& b, const std::string& what) {
  EXPECT_EQ(a.Points, b.Points) << what;
  auto polygon = [](const MeshPolygon& p) { return std::tuple(p.Color, p.FirstPoint, p.PointCount); };
  auto edge = [](const MeshEdge& e) { return std::tuple(e.Color, e.A, e.B); };
  auto optional = [](const MeshOptionalLine& o) { return std::tuple(o.Color, o.A, o.B, o.ControlA, o.ControlB); };
  ASSERT_EQ(a.Polygons.size(), b.Polygons.size()) << what;
  for (std::size_t i = 0; i < a.Polygons.size(); ++i) EXPECT_EQ(polygon(a.Polygons[i]), polygon(b.Polygons[i])) << what;
  ASSERT_EQ(a.Edges.size(), b.Edges.size()) << what;
  for (std::size_t i = 0; i < a.Edges.size(); ++i) EXPECT_EQ(edge(a.Edges[i]), edge(b.Edges[i])) << what;
  ASSERT_EQ(a.OptionalLines.size(), b.OptionalLines.size()) << what;
  for (std::size_t i = 0; i < a.OptionalLines.size(); ++i)
    EXPECT_EQ(optional(a.OptionalLines[i]), optional(b.OptionalLines[i])) << what;
}

class FlattenedPartsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The second placement of s/mid.dat swaps x and y and shifts by 5, so (1, 0, 0) lands on (5,
    // 1, 0). The last two lines name a file that does not exist and top.dat itself, for one
    // unfound reference and one self-reference.
    library.Write("parts/top.dat",
                  "1 4 0 0 0 1 0 0 0 1 0 0 0 1 s/mid.dat\n1 16 5 0 0 0 1 0 1 0 0 0 0 1 s/mid.dat\n"
                  "1 16 0 0 0 1 0 0 0 1 0 0 0 1 gone.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 top.dat\n");
    // An edge, an optional line and a deeper reference: with the polygons of tri.dat, no list that
    // ExpectSame compares is empty.
    library.Write("parts/s/mid.dat", "2 24 0 0 0 1 1 1\n5 24 0 0 0 0 1 0 1 0 0 0 0 1\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\n");
    library.Write("p/tri.dat", "3 16 0 0 0 1 0 0 0 1 0\n4 2 0 0 0 1 0 0 1 1 0 0 1 0\n");
  }
  std::string ModelFolder() const { return library.Models().string() + "/"; }
  FixtureLibrary library;
};

TEST_F(FlattenedPartsTest, AgainGivesWhatAFlattenFromNothingGivesAndReadsNothing) {
  PartFileCache cache;
  const Flattened first = FlattenInto("TOP.DAT", ModelFolder(), cache);
  const std::size_t reads = cache.Reads();
  // The part asked for is kept as one flattened whole; s/mid.dat and tri.dat below it do not count
  // as parts of their own.
  ASSERT_EQ(cache.Flattened().Parts(), 1u);
  // Into a mesh that already holds a part: its polygons point at their own points.
  PreviewMesh held;
  // Three points stand ahead of the part's own, so a polygon that started at point 0 in the first
  // run must now start at 3. Indices handed back unshifted would differ from the reference.
  held.Points = {{9, 9, 9}, {8, 8, 8}, {7, 7, 7}};
  held.Polygons = {{1, 0, 3}};
  const Flattened again = FlattenInto("TOP.DAT", ModelFolder(), cache, held);
  EXPECT_EQ(cache.Reads(), reads);
  PartFileCache fresh;
  const Flattened reference = FlattenInto("TOP.DAT", ModelFolder(), fresh, held);
  ExpectSame(again.Mesh, reference.Mesh, "again, after a part");
  EXPECT_EQ(again.SelfReferences, first.SelfReferences);
  EXPECT_EQ(again.Unfound, first.Unfound);
  // Without these counts the two comparisons above would also pass on empty lists.
  EXPECT_EQ(first.SelfReferences.size(), 1u);
  EXPECT_EQ(first.Unfound.size(), 1u);
}

TEST_F(FlattenedPartsTest, AnyChangeToItsFilesFlattensItAnew) {
  struct Change {
    const char* What;
    void (*Make)(const FixtureLibrary&);
  };
  const Change changes[] = {
      {"a file edited", [](const FixtureLibrary& l) {
         const fs::path tri = l.Root() / "p" / "tri.dat";
         const auto before = fs::last_write_time(tri);
         l.Write("p/tri.dat", "3 16 0 0 0 7 0 0 0 1 0\n4 2 0 0 0 1 0 0 1 1 0 0 1 0\n");
         // The new text is as long as the old, so the size cannot show the edit. Two writes in
         // quick succession may carry the same time, hence the step of two seconds.
         fs::last_write_time(tri, before + std::chrono::seconds(2));
       }},
      {"a file put in the model's folder", [](const FixtureLibrary& l) { l.Write(l.Models() / "tri.dat", "3 16 0 0 0 6 0 0 0 1 0\n"); }},
      {"a missing file added", [](const FixtureLibrary& l) { l.Write("p/gone.dat", "3 1 0 0 0 0 0 5 0 5 0\n"); }},
      {"a file gone, found further on", [](const FixtureLibrary& l) {
         // With p/tri.dat gone the name can still be met by this copy, whose triangle reaches x =
         // 3 and which has no quadrilateral.
         l.Write("parts/tri.dat", "3 16 0 0 0 3 0 0 0 1 0\n");
         fs::remove(l.Root() / "p" / "tri.dat");
       }},
  };
  for (const Change& change : changes) {
    // Each pass has its own library, which takes over the process-wide base folder and gives it
    // back at the end, so no change leaks into the next pass.
    FixtureLibrary fresh;
    fresh.Write("parts/top.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s/mid.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 gone.dat\n");
    fresh.Write("parts/s/mid.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\n");
    fresh.Write("p/tri.dat", "3 16 0 0 0 1 0 0 0 1 0\n4 2 0 0 0 1 0 0 1 1 0 0 1 0\n");
    const std::string models = fresh.Models().string() + "/";
    fs::create_directories(fresh.Models());
    PartFileCache cache;
    // The result is dropped: this run fills the cache with the state before the change.
    FlattenInto("TOP.DAT", models, cache);
    change.Make(fresh);
    const Flattened after = FlattenInto("TOP.DAT", models, cache);
    PartFileCache empty;
    ExpectSame(after.Mesh, FlattenInto("TOP.DAT", models, empty).Mesh, change.What);
    EXPECT_EQ(after.Unfound, FlattenInto("TOP.DAT", models, empty).Unfound) << change.What;
  }
}

TEST_F(FlattenedPartsTest, APartWhoseFilesTheCacheLetGoIsReadAgain) {
  PartFileCache unbounded;
  FlattenInto("TOP.DAT", ModelFolder(), unbounded);
  // The limit is just what TOP.DAT took, so the flatten of OTHER.DAT below cannot be held beside
  // it and has to push some of it out.
  PartFileCache cache(unbounded.Bytes());
  FlattenInto("TOP.DAT", ModelFolder(), cache);
  library.Write("parts/other.dat", "3 16 0 0 0 1 0 0 0 1 0\n3 16 0 0 0 1 0 0 0 1 0\n3 16 0 0 0 1 0 0 0 1 0\n");
  FlattenInto("OTHER.DAT", ModelFolder(), cache);
  const std::size_t reads = cache.Reads();
  FlattenInto("TOP.DAT", ModelFolder(), cache);
  // More reads show that a part whose files have left the cache is not answered from memory alone.
  EXPECT_GT(cache.Reads(), reads);
}

}  // namespace
}  // namespace pawnsmith::test
