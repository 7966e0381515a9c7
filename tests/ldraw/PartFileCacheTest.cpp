// The preview's cache of parsed files: each file read once, read again when it changed on disk,
// and kept within its limit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/ldraw/LDrawFixture.h"
#include "tests/ldraw/PreviewComparison.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {
namespace {

// The library is three levels deep: top.dat refers to mid.dat twice and mid.dat to tri.dat once.
// So a flattening of TOP.DAT needs three files and gives two triangles with six points, and the
// counts in the tests below follow from that.
class PartFileCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    library.Write("parts/top.dat", "0 Top\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 s/mid.dat\n1 16 5 0 0 1 0 0 0 1 0 0 0 1 s/mid.dat\n");
    library.Write("parts/s/mid.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\n");
    library.Write("p/tri.dat", "3 16 0 0 0 1 0 0 0 1 0\n");
  }
  fs::path Triangle() const { return library.Root() / "p" / "tri.dat"; }
  FixtureLibrary library;
};

TEST_F(PartFileCacheTest, EachFileIsReadOnceAndChoosingAgainReadsNothing) {
  PartFileCache cache;
  const FastPreview first = FastFlatten("TOP.DAT", cache);
  // mid.dat and tri.dat are each met twice in the walk, but the second meeting is answered from
  // the cache, so three reads and not five.
  EXPECT_EQ(cache.Reads(), 3u);
  EXPECT_EQ(cache.Files(), 3u);
  const FastPreview again = FastFlatten("TOP.DAT", cache);
  EXPECT_EQ(cache.Reads(), 3u);
  ASSERT_EQ(again.Mesh.Points.size(), 6u);
  // Point 3 is the first corner of the second triangle: 0 in tri.dat, moved by the x of 5 in
  // top.dat's second reference.
  EXPECT_EQ(again.Mesh.Points[3][0], 5);
  EXPECT_EQ(first.Mesh.Points.size(), again.Mesh.Points.size());
}

TEST_F(PartFileCacheTest, AFileEditedOnDiskIsReadAgain) {
  struct Edit {
    const char* What;
    const char* Lines;
    bool KeepTime;  // the edit keeps the modification time: only the size tells
  };
  for (const Edit& edit : {Edit{"same size, later time", "3 16 0 0 0 7 0 0 0 1 0\n", false},
                           Edit{"other size, same time", "4 16 0 0 0 7 0 0 7 7 0 0 7 0\n", true}}) {
    // Puts back the text the previous edit replaced. The new cache below makes the read count
    // start from zero for each edit.
    library.Write("p/tri.dat", "3 16 0 0 0 1 0 0 0 1 0\n");
    PartFileCache cache;
    FastFlatten("TOP.DAT", cache);
    const auto before = fs::last_write_time(Triangle());
    library.Write("p/tri.dat", edit.Lines);
    // The time is set by hand because writing stamps the file with the current time, which may or
    // may not differ from the first. With KeepTime the longer quadrilateral line is the only sign
    // of the edit; without it the new line has the same length and only the two seconds tell.
    fs::last_write_time(Triangle(), edit.KeepTime ? before : before + std::chrono::seconds(2));
    const FastPreview after = FastFlatten("TOP.DAT", cache);
    // Three reads for the first flattening and one for tri.dat; the unchanged top.dat and mid.dat
    // are not read again.
    EXPECT_EQ(cache.Reads(), 4u) << edit.What;
    ASSERT_FALSE(after.Mesh.Points.empty()) << edit.What;
    EXPECT_EQ(after.Mesh.Points[1][0], 7) << edit.What;
    ExpectAgreement("TOP.DAT", after.Mesh, ExactFlatten("TOP.DAT").Mesh);
  }
}

TEST_F(PartFileCacheTest, AFileThatNowFailsToReadIsReportedAndNotShownAsItWas) {
  PartFileCache cache;
  FastFlatten("TOP.DAT", cache);
  library.Write("p/tri.dat", "3 16 0 0 0 1 0 0 0 1 nought\n");
  fs::last_write_time(Triangle(), fs::last_write_time(Triangle()) + std::chrono::seconds(2));
  const FastPreview broken = FastFlatten("TOP.DAT", cache);
  EXPECT_EQ(broken.Error, ExactFlatten("TOP.DAT").Error);
  EXPECT_NE(broken.Error, "");
  EXPECT_TRUE(broken.Mesh.Polygons.empty());
  // Mended, it shows again.
  library.Write("p/tri.dat", "3 16 0 0 0 1 0 0 0 1 0\n");
  // The mended text is shorter than the broken one, so its size tells the change even if both
  // writes get the same time.
  EXPECT_EQ(FastFlatten("TOP.DAT", cache).Mesh.Polygons.size(), 2u);
}

TEST_F(PartFileCacheTest, AFileThatIsGoneIsLookedForFurtherOn) {
  library.Write("parts/tri.dat", "3 16 0 0 0 3 0 0 0 1 0\n");
  PartFileCache cache;
  EXPECT_EQ(FastFlatten("TOP.DAT", cache).Mesh.Points[1][0], 3);  // PARTS before P
  fs::remove(library.Root() / "parts" / "tri.dat");
  // The parsed parts/tri.dat is still known to the cache from the first call. Its x of 3 must not
  // come back; the search has to go on to p/tri.dat, which has 1.
  EXPECT_EQ(FastFlatten("TOP.DAT", cache).Mesh.Points[1][0], 1);
}

TEST_F(PartFileCacheTest, TheLeastRecentlyUsedFilesGoBeyondTheLimit) {
  library.Write("parts/other.dat", "3 16 0 0 0 1 0 0 0 1 0\n3 16 0 0 0 1 0 0 0 1 0\n");
  PartFileCache unbounded;
  FastFlatten("TOP.DAT", unbounded);
  // The limit is measured with an unbounded cache, so the test holds however the cache counts the
  // bytes of a file. It is exactly enough for top.dat, mid.dat and tri.dat.
  const std::size_t topBytes = unbounded.Bytes();
  PartFileCache cache(topBytes);
  FastFlatten("TOP.DAT", cache);
  EXPECT_EQ(cache.Bytes(), topBytes);
  FastFlatten("OTHER.DAT", cache);
  EXPECT_LE(cache.Bytes(), topBytes);
  // Four would be the three files of TOP.DAT and other.dat together, which cannot fit in a limit
  // the three already fill.
  EXPECT_LT(cache.Files(), 4u);
  const std::size_t reads = cache.Reads();
  EXPECT_EQ(FastFlatten("TOP.DAT", cache).Mesh.Polygons.size(), 2u);
  EXPECT_GT(cache.Reads(), reads) << "what went is read again";
  cache.Clear();
  EXPECT_EQ(cache.Bytes(), 0u);
  EXPECT_EQ(cache.Files(), 0u);
}

}  // namespace
}  // namespace pawnsmith::test
