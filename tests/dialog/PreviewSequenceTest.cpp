// Parts changed one after another, by the boxes, Random and a template, leave the preview as a
// scene built afresh for the figure they end on: a part that goes takes every polygon, edge line
// and optional line of its own with it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "preview/ColorMaterials.h"
#include "preview/FigureScene.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

// What one store holds, as data that two scenes can compare: per polygon or line its tag,
// material name and points.
struct Geometry {
  std::vector<int> Tags;
  std::vector<std::string> Materials;
  std::vector<scene::Vec3> Points;
  bool operator==(const Geometry&) const = default;
};

Geometry PolygonsOf(const scene::DummyCube& object) {
  Geometry g;
  const scene::PolygonStore& store = object.Polygons();
  for (int i = 0; i < store.Count(); ++i) {
    const scene::PolygonView polygon = store.At(i);
    g.Tags.push_back(polygon.Tag);
    g.Materials.emplace_back(polygon.MaterialName);
    g.Points.insert(g.Points.end(), polygon.Points.begin(), polygon.Points.end());
  }
  return g;
}

Geometry LinesOf(const scene::EdgeStore& store, const scene::Scene& scene) {
  Geometry g;
  for (const scene::EdgeRecord& record : store.Records()) {
    g.Tags.push_back(record.Tag);
    g.Materials.push_back(scene.Names().Name(record.Material));
  }
  g.Points.assign(store.Points().begin(), store.Points().end());
  return g;
}

class PreviewSequenceTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (IsSkipped()) return;
    WriteTextFile(host.Path() / "Plugins" / "Templates.ini", kTestShippedTemplates);
    Open();
    ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  }

  void ChoosePart(std::string_view box, std::string_view file) {
    const auto& combo = dialog->Get<ui::ComboBox>(box);
    for (int i = 0; i < combo.ItemCount(); ++i) {
      const auto name = PartEntryFileName(combo.Item(i));
      if (name && EqualsNoCase(*name, file)) return User().Select(box, i);
    }
    FAIL() << std::string(box) << " offers no part " << std::string(file);
  }

  // Every slot of the dialog's preview against the figure's scene built anew.
  void ExpectSceneAsBuiltAfresh(const std::string& step) {
    SCOPED_TRACE(step);
    scene::Scene fresh;
    CreateColorMaterials(fresh.Materials());
    const FigureScene figure(fresh);
    std::vector<std::string> loops;
    ShowFigureParts(figure, dialog->DATMinifig1, loops);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      const scene::DummyCube& shown = *dialog->Row(slot).Preview;
      const scene::DummyCube& built = figure.SlotObject(slot);
      EXPECT_EQ(PolygonsOf(shown), PolygonsOf(built));
      EXPECT_EQ(LinesOf(shown.Edges(), dialog->GLScene1), LinesOf(built.Edges(), fresh));
      EXPECT_EQ(LinesOf(shown.OptionalLines(), dialog->GLScene1), LinesOf(built.OptionalLines(), fresh));
    }
  }
};

TEST_F(PreviewSequenceTest, ChangingPartsInTurnLeavesTheSceneOfTheFigureAlone) {
  ExpectSceneAsBuiltAfresh("start");
  // The flippers, with their optional lines, and off again.
  ChoosePart("cboRFoot", "10190");
  ASSERT_GT(dialog->Row(SlotRightFootwear).Preview->OptionalLines().Count(), 0);
  User().SelectEntry("cboRFoot", "None");
  User().SelectEntry("cboRFootC", "Red");
  ExpectSceneAsBuiltAfresh("flippers, then none");
  // One tool for another, a headgear with an accessory for one without.
  ChoosePart("cboLTool", "30374");
  ChoosePart("cboLTool", "3899");
  ChoosePart("cboHat", "2446");
  ChoosePart("cboHatAcc", "2447");
  ChoosePart("cboHat", "3624");
  ChoosePart("cboTorso", "973p01");
  ExpectSceneAsBuiltAfresh("tools, headgear and torso");
  // A random figure, then a template over it.
  for (const std::uint64_t seed : {7u, 11u}) {
    dialog->NextRandomSeed = [seed] { return seed; };
    User().Click("btnRandom");
    ExpectSceneAsBuiltAfresh("random " + std::to_string(seed));
  }
  User().SelectEntry("cboTemplate", "Knight");
  User().Click("btnTemplateLoad");
  ExpectSceneAsBuiltAfresh("the knight after a random figure");
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

// Arms and hands picked from their lists, and back to the standard ones; then a figure of the
// document with the old arms, one of whose hands is changed: that side's arm goes to the new set,
// and the preview shows the part the figure wears, not the one picked.
TEST_F(PreviewSequenceTest, ArmsAndHandsPickedShowThePartsTheArmSetWears) {
  host.WriteMiniPart(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
  Open();
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  ChoosePart("cboLArm", "3819PX1");
  ChoosePart("cboRHand", "2531");
  ChoosePart("cboHipAcc", "24087");
  ExpectSceneAsBuiltAfresh("a printed arm, a hook and a skirt");
  ChoosePart("cboLArm", "3819");
  ChoosePart("cboRHand", "3820");
  User().SelectEntry("cboHipAcc", "None");
  ExpectSceneAsBuiltAfresh("the standard arm and hand again");
  EXPECT_EQ(dialog->DATMinifig1.Slot(SlotLeftArm).SubPart(), "981");

  FigureChoices old = DefaultChoices();
  old.OldParts = true;
  const IniFile catalogue = IniFile::FromText(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
  dialog->UseDocument(ChoicesText(old, &catalogue));
  AwaitDocumentFigures(app, *dialog);
  User().Select("cboFigure", 1);
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  ExpectSceneAsBuiltAfresh("the old arms");
  ChoosePart("cboLHand", "2531");
  EXPECT_TRUE(EqualsNoCase(dialog->DATMinifig1.Slot(SlotLeftArm).SubPart(), "981"));
  EXPECT_TRUE(EqualsNoCase(dialog->DATMinifig1.Slot(SlotRightArm).SubPart(), "975"));
  ExpectSceneAsBuiltAfresh("a hook on the old arms' left side");
}

}  // namespace
}  // namespace pawnsmith::test
