// The document's figures as the dialog reads them with the shipped catalogue: each figure
// chosen shows its parts in the slots they were composed for (a head is no headgear's
// accessory, a torso no neckwear), and gives its own lines back; the same document read by
// "pawnsmith figure --from" names the same parts (tests/app/FigureFromCommandTest.cpp). No box
// marks a part as missing from its list when the list offers it under its new number.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/editor/FigureChoices.h"
#include "base/Text1252.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

// A brick of another model at the origin, between the figures.
constexpr std::string_view kBrick = "1 4 0 0 0 1 0 0 0 1 0 0 0 1  3001.DAT\r\n";

std::vector<FigureChoices> Figures() {
  std::vector<FigureChoices> figures{DefaultChoices()};
  FigureChoices knight = DefaultChoices();
  knight.Parts[SlotHat] = "2446.DAT";
  knight.Parts[SlotHatAccessory] = "2447.DAT";
  knight.Parts[SlotNeckwear] = "3838.DAT";
  knight.Parts[SlotTorso] = "973P01.DAT";
  knight.Parts[SlotRightTool] = "3899.DAT";
  knight.Parts[SlotHips] = "3815B.DAT";
  knight.Angles[SlotHead] = 1250000;
  knight.Angles[SlotRightArm] = 3012500;
  knight.Angles[SlotRightTool] = 9000000;
  figures.push_back(knight);
  FigureChoices crowded = DefaultChoices();  // every slot but the accessory and left footwear
  crowded.Parts[SlotHat] = "29580P01.DAT";
  crowded.Parts[SlotHead] = "3626CPS6.DAT";
  crowded.Parts[SlotNeckwear] = "4524.DAT";
  crowded.Parts[SlotTorso] = "973PRV.DAT";
  crowded.Parts[SlotLeftTool] = "59231P40.DAT";
  crowded.Parts[SlotRightTool] = "53454.DAT";
  crowded.Parts[SlotHips] = "3815BPC44.DAT";
  crowded.Parts[SlotLeftLeg] = "87775PK4.DAT";
  crowded.Parts[SlotRightLeg] = "3816BPX2.DAT";
  crowded.Parts[SlotRightFootwear] = "6120.DAT";
  figures.push_back(crowded);
  FigureChoices handWritten = DefaultChoices();
  handWritten.Parts[SlotRightTool] = "3959.DAT";
  handWritten.Instructions[SlotRightTool] = "x,30,t,1,2,3";
  handWritten.Angles[SlotRightTool] = 9000000;
  figures.push_back(handWritten);
  // Chosen arms and hands, a hip accessory, and the old arms on the side that keeps its
  // standard parts.
  FigureChoices armed = DefaultChoices();
  armed.OldParts = true;
  armed.Parts[SlotRightArm] = "3818PX1.DAT";
  armed.Parts[SlotRightHand] = "2531.DAT";
  armed.Parts[SlotLeftTool] = "3841.DAT";
  armed.Parts[SlotHipAccessory] = "24087.DAT";
  armed.Colors[SlotHipAccessory] = 5;
  armed.Angles[SlotRightArm] = 2000000;
  figures.push_back(armed);
  FigureChoices harpooned = DefaultChoices();
  harpooned.Parts[SlotLeftArm] = "3819PX1.DAT";
  harpooned.Parts[SlotLeftHand] = "65611.DAT";
  harpooned.Parts[SlotHipAccessory] = "27145.DAT";
  figures.push_back(harpooned);
  return figures;
}

class ShippedCatalogueFiguresTest : public DialogTest {};

TEST_F(ShippedCatalogueFiguresTest, EachFigureShowsItsPartsInTheirOwnSlots) {
  if (IsSkipped()) return;
  host.WriteMiniPart(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
  Open();
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  const IniFile catalogue = IniFile::FromText(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
  const std::vector<FigureChoices> figures = Figures();
  std::string document(kBrick);
  std::vector<std::string> texts;
  for (const FigureChoices& figure : figures) {
    texts.push_back(ChoicesText(figure, &catalogue));
    document += texts.back() + std::string(kBrick);
  }
  dialog->UseDocument(document);
  AwaitDocumentFigures(app, *dialog);
  ASSERT_EQ(dialog->cboFigure.ItemCount(), static_cast<int>(figures.size()) + 1);
  for (std::size_t k = 0; k < figures.size(); ++k) {
    SCOPED_TRACE("figure " + std::to_string(k + 1));
    User().Select("cboFigure", static_cast<int>(k) + 1);
    ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
    const FigureChoices shown = dialog->CurrentChoices();
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const auto index = static_cast<std::size_t>(slot);
      // A standard arm or hand is worn under the arm set's name, and shows as the list's entry.
      if (HoldsStandardPart(slot, figures[k].Parts[index])) {
        EXPECT_TRUE(HoldsStandardPart(slot, shown.Parts[index])) << "slot " << slot << ": " << shown.Parts[index];
      } else {
        EXPECT_TRUE(EqualsNoCase(shown.Parts[index], figures[k].Parts[index]))
            << "slot " << slot << ": " << shown.Parts[index] << " for " << figures[k].Parts[index];
      }
      // The preview shows what the slot holds.
      EXPECT_EQ(dialog->Row(slot).Preview->Polygons().Count() > 0, !shown.Parts[index].empty()) << "slot " << slot;
      // Every part here is one the catalogue offers, a renumbered one (the default hips 970,
      // now 3815) as the entry it leads to: no box gains an entry of its own for it.
      if (const ui::ComboBox* box = dialog->Row(slot).PartList) {
        EXPECT_NE(box->Text().rfind(std::string(kFromDocumentMark), 0), 0u) << "slot " << slot << ": " << box->Text();
      }
    }
    EXPECT_EQ(dialog->FigureText, texts[k]);
  }
}

}  // namespace
}  // namespace pawnsmith::test
