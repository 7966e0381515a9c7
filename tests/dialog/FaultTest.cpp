// Faults the dialog must survive, on a small library of hand-written parts: part files that
// reference themselves, and a library where the live model file cannot be written.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "tests/dialog/DialogFixture.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {
namespace {

constexpr const char* kTriangle = "3 16 0 0 0 1 0 0 0 1 0\r\n";

class FixtureDialogTest : public HandWrittenLibraryTest {
protected:
  void SetUp() override {
    library.WritePartsList(
        "973.DAT         Minifig Torso\r\n"
        "LOOPSELF.DAT    Minifig Torso Referencing Itself\r\n"
        "LOOPA.DAT       Minifig Torso Looping Through Another\r\n"
        "FIRST.DAT       Minifig Torso Without Title\r\n"
        "GOOD.DAT        Minifig Torso Good\r\n");
    host.WriteMiniPart(
        "[Torsos]\r\n973=Y\r\nloopself=Y\r\nloopa=Y\r\nfirst=Y\r\ngood=Y\r\n"
        "[Colors]\r\n0=Black\r\n14=Yellow\r\n"
        "[Preview Background Color]\r\nColor=1193046\r\n");
    library.WritePrimitive("tri.dat", std::string("0 A triangle\r\n") + kTriangle);
    library.WritePart("973.dat", std::string("0 Torso\r\n") + kTriangle + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\r\n");
    library.WritePart("good.dat", "0 Good\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\r\n");
    // A triangle, a reference to itself, a quadrilateral and a red primitive.
    library.WritePart("loopself.dat", std::string("0 Referencing itself\r\n") + kTriangle +
                                          "1 16 0 0 0 1 0 0 0 1 0 0 0 1 loopself.dat\r\n"
                                          "4 16 0 0 0 1 0 0 1 1 0 0 1 0\r\n"
                                          "1 4 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\r\n");
    // LOOPA -> S\LOOPB -> LOOPA, reached twice.
    library.WritePart("loopa.dat", std::string("0 Loop A\r\n") + kTriangle +
                                       "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\loopb.dat\r\n"
                                       "1 16 5 0 0 1 0 0 0 1 0 0 0 1 s\\loopb.dat\r\n");
    library.WritePart("s/loopb.dat", std::string("0 Loop B\r\n") + kTriangle +
                                         "1 16 0 0 0 1 0 0 0 1 0 0 0 1 loopa.dat\r\n");
    // Files whose first line is no title: a triangle, and a reference.
    library.WritePart("first.dat", std::string(kTriangle) + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s\\firstsub.dat\r\n");
    library.WritePart("s/firstsub.dat", std::string("1 16 0 0 0 1 0 0 0 1 0 0 0 1 tri.dat\r\n") + kTriangle);
  }

};

TEST_F(FixtureDialogTest, APartThatReferencesItselfIsDrawnWithoutTheLoopAndReportedOnce) {
  Open();
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  ChooseTorso("LOOPSELF");
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("LOOPSELF.DAT references itself"), std::string::npos) << MessagesText(app);
  EXPECT_EQ(app.Messages()[0].Kind, ui::MessageKind::Error);
  // Everything but the loop: the triangle, the quadrilateral and the red primitive.
  ASSERT_EQ(TorsoPolygons(), 3);
  EXPECT_EQ(dialog->Row(SlotTorso).Preview->Polygons().At(2).Tag, 4);
  // The rest of the change went on, and the dialog goes on working.
  EXPECT_EQ(dialog->DATMinifig1.Slot(SlotTorso).SubPart(), "LOOPSELF");
  EXPECT_NE(dialog->FigureText.find("LOOPSELF.DAT"), std::string::npos);
  ChooseTorso("GOOD");
  EXPECT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_EQ(TorsoPolygons(), 1);
  user->Click("btnCreate");
  EXPECT_EQ(dialog->GetModalResult(), ui::ModalResult::OK);
  EXPECT_NE(dialog->FigureText.find("GOOD.DAT"), std::string::npos);
}

TEST_F(FixtureDialogTest, ALoopThroughOtherFilesIsReportedOnceWithTheFilesItRunsThrough) {
  Open();
  ChooseTorso("LOOPA");
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("LOOPA.DAT -> S\\LOOPB.DAT -> LOOPA.DAT"), std::string::npos)
      << MessagesText(app);
  EXPECT_EQ(TorsoPolygons(), 3);  // LOOPA's triangle and both LOOPB's
}

TEST_F(FixtureDialogTest, AStartPartThatReferencesItselfLeavesTheStartUpGoingOn) {
  library.WritePart("973.dat", std::string("0 Torso\r\n") + kTriangle + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 973.dat\r\n");
  TfrmMinifig& form = Open();
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("973.DAT"), std::string::npos) << MessagesText(app);
  EXPECT_EQ(TorsoPolygons(), 1);
  EXPECT_EQ(form.GLSceneViewer1.BackgroundColor(), 1193046u);
  EXPECT_FALSE(form.FigureText.empty());
}

TEST_F(FixtureDialogTest, FilesWithoutATitleLineAreDrawnCompletely) {
  Open();
  ChooseTorso("FIRST");
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  EXPECT_EQ(TorsoPolygons(), 3);
}

TEST_F(FixtureDialogTest, TheLiveFileGoesIntoTheLibrarysOwnModelsFolder) {
  TfrmMinifig& form = Open();
  EXPECT_EQ(ReadTextFile(library.Path() / "models" / "PPawnsmith.dat"), form.FigureText + "\r\n");
#ifndef _WIN32
  EXPECT_FALSE(fs::exists(library.Path() / "MODELS"));
#endif
}

TEST_F(FixtureDialogTest, ALibraryWithoutModelsFolderStillGetsItsPreview) {
  library.RemoveModelsFolder();
  TfrmMinifig& form = Open();
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("PPawnsmith.dat"), std::string::npos) << MessagesText(app);
  EXPECT_FALSE(fs::exists(library.Path() / "models"));
  EXPECT_FALSE(fs::exists(library.Path() / "MODELS"));
  // The steps after the live file ran: preview, figure, background.
  EXPECT_EQ(TorsoPolygons(), 2);
  EXPECT_EQ(form.FigureText, ExpectedFigure([](TDATMinifig& f) {
              for (int slot = 0; slot < 16; ++slot) f.Slot(slot).Color = 0;
              for (int slot : {SlotHead, SlotLeftHand, SlotRightHand}) f.Slot(slot).Color = 14;
            }));
  EXPECT_EQ(form.GLSceneViewer1.BackgroundColor(), 1193046u);
  EXPECT_EQ(form.Get<ui::ComboBox>("cboHeadC").Text(), "Yellow");
  EXPECT_EQ(form.Get<ui::ComboBox>("cboTorso").ItemCount(), 5);
  // And the dialog works as usual.
  ChooseTorso("GOOD");
  EXPECT_EQ(TorsoPolygons(), 1);
}

TEST_F(FixtureDialogTest, WithoutModelsFolderTheArmsStillShowTheFiguresOwnParts) {
  // The figure is built with the old arm and hand parts and takes the current ones at its first
  // pose; the preview must load those, also when the live file cannot be written.
  library.WritePart("981.dat", std::string("0 Arm left\r\n") + kTriangle);
  library.WritePart("976.dat", std::string("0 Old arm left\r\n") + kTriangle + kTriangle);
  library.RemoveModelsFolder();
  Open();
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_EQ(dialog->Row(SlotLeftArm).Preview->Polygons().Count(), 1);
}

}  // namespace
}  // namespace pawnsmith::test
