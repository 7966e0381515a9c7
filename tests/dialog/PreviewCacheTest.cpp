// The preview's files within one activation, on a writable library of hand-written parts: read
// once, shown again from memory, read again once edited, and gone with the dialog.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "tests/dialog/DialogFixture.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {
namespace {

// The catalogue offers two torsos. 973 takes its triangle from the primitive tri.dat; EDITED takes
// its own from s/edited.dat, one reference below the listed file, so a test can change nested
// geometry while parts/edited.dat stays untouched.
class PreviewCacheTest : public HandWrittenLibraryTest {
protected:
  void SetUp() override {
    library.WritePartsList("973.DAT         Minifig Torso\r\nEDITED.DAT      Minifig Torso Edited\r\n");
    host.WriteMiniPart("[Torsos]\r\n973=Y\r\nedited=Y\r\n[Colors]\r\n0=Black\r\n14=Yellow\r\n");
    // The second point lies at X = 1 here and at X = 2 in s/edited.dat, so Points[1].X tells which
    // torso is on show.
    library.WritePrimitive("tri.dat", "0 A triangle\r\n3 16 0 0 0 1 0 0 0 1 0\r\n");
    library.WritePart("973.dat", "0 Torso\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\r\n");
    library.WritePart("edited.dat", "0 Edited\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\edited.dat\r\n");
    library.WritePart("s/edited.dat", "3 16 0 0 0 2 0 0 0 2 0\r\n");
    Open();
    ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  }

  const scene::PolygonStore& Torso() const { return dialog->Row(SlotTorso).Preview->Polygons(); }
};

TEST_F(PreviewCacheTest, ChoosingAPartAgainShowsItWithoutReadingItAgain) {
  ChooseTorso("EDITED");
  // Both torsos must have been read by now: the count may not rise for 973 either.
  const std::size_t reads = dialog->PreviewFiles().Reads();
  ChooseTorso("973");
  ChooseTorso("EDITED");
  EXPECT_EQ(dialog->PreviewFiles().Reads(), reads);
  ASSERT_EQ(Torso().Count(), 1);
  EXPECT_EQ(Torso().At(0).Points[1].X, 2);
  EXPECT_EQ(Torso().At(0).MaterialName, "Color0");
}

TEST_F(PreviewCacheTest, APartFileEditedWhileTheDialogIsOpenShowsItsNewGeometry) {
  ChooseTorso("EDITED");
  ASSERT_EQ(Torso().Count(), 1);
  const fs::path file = library.Path() / "parts" / "s" / "edited.dat";
  const auto before = fs::last_write_time(file);
  library.WritePart("s/edited.dat", "4 16 0 0 0 5 0 0 5 5 0 0 5 0\r\n3 4 0 0 0 1 0 0 0 1 0\r\n");
  // Two writes in quick succession can leave the same time stamp on a coarse file clock, so the
  // new time is set two seconds past the old one.
  fs::last_write_time(file, before + std::chrono::seconds(2));
  ChooseTorso("973");
  ChooseTorso("EDITED");
  ASSERT_EQ(Torso().Count(), 2);
  EXPECT_EQ(Torso().At(0).Points.size(), 4u);
  EXPECT_EQ(Torso().At(0).Points[1].X, 5);
  EXPECT_EQ(Torso().At(1).Tag, 4);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(PreviewCacheTest, TheFilesGoWithTheDialog) {
  ChooseTorso("EDITED");
  EXPECT_GT(dialog->PreviewFiles().Files(), 0u);
  // FormDestroy is called directly, so the dialog object lives on and its counts can still be
  // read.
  dialog->FormDestroy();
  EXPECT_EQ(dialog->PreviewFiles().Files(), 0u);
  EXPECT_EQ(dialog->PreviewFiles().Bytes(), 0u);
}

}  // namespace
}  // namespace pawnsmith::test
