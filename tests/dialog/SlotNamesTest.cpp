// Every name a slot goes by comes from the table of slots: the command line's (--color NAME=N
// colours that slot's line), the template keys (a saved section holds the table's keys and reads
// back into the same slot), the dialog's captions, control names and Lock labels.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "compose/editor/FigureEditor.h"
#include "compose/templates/TemplateSection.h"
#include "figure/SlotTable.h"
#include "tests/app/CommandRunner.h"
#include "tests/dialog/DialogFixture.h"
#include "toolkit/ui/CheckBox.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/Label.h"

namespace pawnsmith::test {
namespace {

// A colour no slot starts with, so that the line that carries it names the slot it was given to.
constexpr std::int32_t kMarkColor = 5;

TEST(SlotNamesTest, EachCommandLineNameColoursItsOwnSlot) {
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const SlotFacts& facts = Facts(slot);
    SCOPED_TRACE(facts.CommandName);
    std::vector<std::string> arguments{"--color", std::string(facts.CommandName) + "=" + std::to_string(kMarkColor)};
    FigureEditor expected;
    if (SlotHasPartList(slot) && !SlotHoldsPart(expected.Figure().Slot(slot))) {
      // A slot without a part shows no line: give it one.
      const std::string part = slot == SlotHatAccessory ? "2447" : "3624";
      if (slot == SlotHatAccessory) {
        arguments.insert(arguments.end(), {"--part", "hat=3624", "--instruction", "hat=v,0,0", "--instruction",
                                           "hat-accessory=v,-22.5,-10.5"});
        expected.SetInstruction(SlotHat, "v,0,0");
        expected.ChoosePart(SlotHat, "3624");
        expected.SetInstruction(SlotHatAccessory, "v,-22.5,-10.5");
      } else if (SlotIsAttachment(slot)) {
        arguments.insert(arguments.end(), {"--instruction", std::string(facts.CommandName) + "=y,0"});
        expected.SetInstruction(slot, "y,0");
      }
      arguments.insert(arguments.end(), {"--part", std::string(facts.CommandName) + "=" + part});
      expected.ChoosePart(slot, part);
    }
    expected.SetColor(slot, kMarkColor);
    const auto result = RunFigure(arguments);
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, expected.FigureText());
  }
}

TEST(SlotNamesTest, ATemplatesKeysAreTheTablesAndReadBackIntoTheirSlots) {
  FigureChoices choices = DefaultChoices();
  // Every slot that can hold a part of its own holds one, so that every key is written.
  for (const int slot : {SlotLeftArm, SlotLeftHand, SlotRightArm, SlotRightHand, SlotHipAccessory})
    choices.Parts[static_cast<std::size_t>(slot)] = "P" + std::to_string(slot) + ".DAT";
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    choices.Colors[static_cast<std::size_t>(slot)] = 100 + slot;
    if (SlotHasAngleBox(slot)) choices.Angles[static_cast<std::size_t>(slot)] = (slot + 1) * kAngleUnitsPerDegree;
    // The headgear's string names the family of the accessory it carries.
    if (SlotTakesInstruction(slot))
      choices.Instructions[static_cast<std::size_t>(slot)] =
          (slot == SlotHat ? "v,0," : "x,") + std::to_string(slot);
  }
  IniFile file;
  AppendTemplateSection(file, "Marked", choices);
  std::set<std::string> keys;
  file.Section("Marked").ForEachEntry([&](std::string_view key, std::string_view) { keys.insert(std::string(key)); });
  std::set<std::string> expected{"Old Parts"};
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const std::string key(Facts(slot).TemplateKey);
    if (SlotHasPartList(slot)) expected.insert(key);
    expected.insert(key + " Color");
    if (SlotHasAngleBox(slot)) expected.insert(key + " Angle");
    if (SlotTakesInstruction(slot)) expected.insert(key + " Instruction");
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(ReadTemplateSection(file.SectionLines("Marked"), "Marked", "T.ini"), choices);

  // Standard arms and hands (under any of their names) and no hip accessory: the figure is
  // written with the keys it had before those slots had parts, and reads back the same.
  FigureChoices plain = DefaultChoices();
  plain.Parts[SlotLeftArm] = "3819.DAT";
  plain.Parts[SlotRightHand] = "983.dat";
  IniFile plainFile;
  AppendTemplateSection(plainFile, "Plain", plain);
  std::set<std::string> plainKeys;
  plainFile.Section("Plain").ForEachEntry([&](std::string_view key, std::string_view) { plainKeys.insert(std::string(key)); });
  for (const char* key : {"Left Arm", "Left Hand", "Right Arm", "Right Hand", "Hip Accessory", "Hip Accessory Color"})
    EXPECT_EQ(plainKeys.count(key), 0u) << key;
  EXPECT_EQ(ChoicesText(ReadTemplateSection(plainFile.SectionLines("Plain"), "Plain", "T.ini"), nullptr),
            ChoicesText(plain, nullptr));
}

class SlotControlNamesTest : public HandWrittenLibraryTest {};

TEST_F(SlotControlNamesTest, TheDialogsCaptionsControlsAndLocksAreTheTables) {
  TfrmMinifig& form = Open();
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const SlotFacts& facts = Facts(slot);
    SCOPED_TRACE(facts.CommandName);
    const TfrmMinifig::SlotRow& row = form.Row(slot);
    EXPECT_EQ(row.Label->Caption(), facts.Caption);
    EXPECT_EQ(form.LockBox(slot).Caption(), facts.LockLabel);
    EXPECT_EQ(row.ColorBox, &form.Get<ui::ComboBox>(facts.ColorBox));
    EXPECT_EQ(row.PartList != nullptr, SlotHasPartList(slot));
    if (row.PartList) {
      EXPECT_EQ(row.PartList, &form.Get<ui::ComboBox>(facts.PartList));
    }
    EXPECT_EQ(row.AngleBox != nullptr, SlotHasAngleBox(slot));
    if (row.AngleBox) {
      EXPECT_EQ(row.AngleBox, &form.Get<ui::FloatEdit>(facts.AngleBox));
    }
    EXPECT_EQ(row.Preview->Name(), facts.Preview);
  }
}

}  // namespace
}  // namespace pawnsmith::test
