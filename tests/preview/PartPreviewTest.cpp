// One part loaded as the preview loads it, on a small hand-written library: what the load left
// out comes back as data (the reference that leads nowhere with the file that holds it, the
// reference that loops, the error that stopped it) and the polygons read before an error stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "ldraw/LDrawBaseFolder.h"
#include "preview/PartPreview.h"
#include "scene/Scene.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {
namespace {

constexpr const char* kTriangle = "3 16 0 0 0 1 0 0 0 1 0\n";
constexpr const char* kQuad = "4 16 0 0 0 1 0 0 1 1 0 0 1 0\n";

std::string Reference(const std::string& name) { return "1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\n"; }

class PartPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.Path() / "parts" / "s");
    std::filesystem::create_directories(folder.Path() / "p");
    SetLDrawBaseFolder(folder.Path().string() + "\\");
    Part("gap.dat", kTriangle + Reference("nothere.dat") + kQuad);
    Part("throughgap.dat", Reference("s\\gapsub.dat"));
    Part("s/gapsub.dat", Reference("gone.dat") + Reference("gone.dat"));
    Part("self.dat", kTriangle + Reference("self.dat") + Reference("self.dat"));
    Part("loopa.dat", Reference("loopb.dat"));
    Part("loopb.dat", kQuad + Reference("loopa.dat"));
    // A file is read whole before it is walked: the polygons before the failure are those of
    // the files walked before the one that fails.
    Part("badline.dat", std::string(kTriangle) + kQuad + Reference("s\\badsub.dat") + kTriangle);
    Part("s/badsub.dat", std::string(kTriangle) + "3 16 0 0 0 1 0 zero 0 1 0\n");
    Part("whole.dat", kTriangle + Reference("prim.dat"));
    test::WriteTextFile(folder.Path() / "p" / "prim.dat", kQuad);
  }
  void TearDown() override { SetLDrawBaseFolder(saved); }

  void Part(const std::string& name, const std::string& text) const {
    test::WriteTextFile(folder.Path() / "parts" / name, text);
  }
  std::string InParts(const std::string& name) const { return LDrawBaseFolder() + "PARTS\\" + name; }

  std::string saved = LDrawBaseFolder();
  test::TempFolder folder;
  PartFileCache files;
  PartPreview preview{files};
};

TEST_F(PartPreviewTest, TellsWhatEachLoadLeftOutAndKeepsWhatItRead) {
  const std::string loopA = "The part file LOOPA.DAT references itself (LOOPA.DAT -> LOOPB.DAT -> LOOPA.DAT)";
  struct Case {
    const char* part;
    std::vector<std::string> selfReferences;
    std::vector<UnfoundReference> missing;
    bool fails;
    std::size_t polygons;
  };
  const Case cases[] = {
      {"GAP.DAT", {}, {{InParts("GAP.DAT"), "NOTHERE.DAT"}}, false, 2},
      // Met twice, told once; the holder is the file with the line, not the part.
      {"THROUGHGAP.DAT", {}, {{InParts("S\\GAPSUB.DAT"), "GONE.DAT"}}, false, 0},
      {"SELF.DAT", {"The part file SELF.DAT references itself (SELF.DAT -> SELF.DAT)"}, {}, false, 1},
      {"LOOPA.DAT", {loopA}, {}, false, 1},
      {"BADLINE.DAT", {}, {}, true, 2},
      // The part itself answers to no file: its holder is nobody.
      {"ABSENT.DAT", {}, {{"", "ABSENT.DAT"}}, false, 0},
      {"WHOLE.DAT", {}, {}, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const PartLeftOut& leftOut = preview.Load(c.part);
    EXPECT_EQ(leftOut.SelfReferences, c.selfReferences);
    EXPECT_EQ(leftOut.Missing, c.missing);
    EXPECT_EQ(leftOut.Failure.has_value(), c.fails);
    EXPECT_EQ(leftOut.Nothing(), c.selfReferences.empty() && c.missing.empty() && !c.fails);
    EXPECT_EQ(preview.Mesh().Polygons.size(), c.polygons);
  }
}

TEST_F(PartPreviewTest, TheErrorThatStoppedTheLoadIsItsMessageAndIsThrownAgainAsItWas) {
  const PartLeftOut& leftOut = preview.Load("BADLINE.DAT");
  ASSERT_TRUE(leftOut.Failure);
  EXPECT_NE(leftOut.Failure->find("zero"), std::string::npos) << *leftOut.Failure;
  try {
    preview.RethrowFailure();
    ADD_FAILURE() << "nothing was thrown";
  } catch (const Error& error) {
    EXPECT_EQ(error.what(), *leftOut.Failure);
  }
  // The next load starts clean.
  EXPECT_TRUE(preview.Load("WHOLE.DAT").Nothing());
  EXPECT_NO_THROW(preview.RethrowFailure());
}

TEST_F(PartPreviewTest, AddsItsMeshToASceneObjectWithTheColoursItWasReadIn) {
  preview.Load("BADLINE.DAT");
  scene::Scene scene;
  auto& object = scene.Root().AddChild<scene::DummyCube>("Head");
  preview.AddTo(object);
  ASSERT_EQ(object.Polygons().Count(), 2);
  EXPECT_EQ(object.Polygons().At(0).Points.size(), 3u);
  EXPECT_EQ(object.Polygons().At(1).Points.size(), 4u);
  EXPECT_EQ(object.Polygons().At(0).MaterialName, "Color16");
}

}  // namespace
}  // namespace pawnsmith::test
