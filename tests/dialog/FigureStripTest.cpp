// The figure strip, headless: a figure of the host's document chosen, shown in every box,
// changed and written back over its own lines; a new figure still appended; Random filling
// the slots that are not locked.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "compose/editor/FigureChoices.h"
#include "compose/editor/RandomFigure.h"
#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/LibraryColors.h"
#include "ldraw/MovedParts.h"
#include "preview/ColorMaterials.h"
#include "plugin/Activation.h"
#include "plugin/PluginDialog.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/dialog/StripFixture.h"

namespace pawnsmith::test {
namespace {

TEST_F(FigureStripTest, TheStripSitsBelowTheSlotControlsInThreeRows) {
  EXPECT_EQ(dialog->ClientWidth(), kDialogClientWidth);
  EXPECT_EQ(dialog->ClientHeight(), kDialogClientHeight + kFigureStripHeight);
  struct Place {
    const char* Name;
    int Left, Top, Width, Height;
  };
  // The first row: the figure, whether it is written as a submodel and under which name, Random.
  std::vector<Place> places{{"lblFigure", 8, 698, 60, 13},
                            {"cboFigure", 72, 694, 336, 21},
                            {"chkSubmodel", 416, 696, 104, 17},
                            {"cboSubmodel", 528, 694, 136, 21},
                            {"btnRandom", 672, 692, 113, 27},
                            {"lblLock", 8, 728, 36, 13}};
  // In the order the rows read, the right-hand one of a pair first; the hip accessory last.
  const char* locks[] = {"chkHatAcc", "chkHat",  "chkHead", "chkNeck",  "chkTorso", "chkRArm",
                         "chkLArm",   "chkRHand", "chkLHand", "chkRTool", "chkLTool", "chkHip",
                         "chkRLeg",   "chkLLeg",  "chkRFoot", "chkLFoot", "chkHipAcc"};
  static_assert(std::size(locks) == FigureSlotCount);
  // The locks share the row from 44 to 785, 43 or 44 pixels each.
  const auto lockLeft = [](int slot) { return 44 + slot * (785 - 44) / FigureSlotCount; };
  for (int place = 0; place < FigureSlotCount; ++place)
    places.push_back({locks[place], lockLeft(place), 726, lockLeft(place + 1) - lockLeft(place), 17});
  // The third row: the templates.
  places.push_back({"lblTemplate", 8, 758, 60, 13});
  places.push_back({"cboTemplate", 72, 754, 389, 21});
  const char* templateButtons[] = {"btnTemplateLoad", "btnTemplateSave", "btnTemplateRename", "btnTemplateDelete"};
  for (int i = 0; i < 4; ++i) places.push_back({templateButtons[i], 469 + 80 * i, 754, 76, 21});
  std::set<std::string> strip;
  // Each row ends at the right edge of the dialog's column of buttons.
  std::map<int, int> rowRight;
  for (const Place& p : places) {
    SCOPED_TRACE(p.Name);
    strip.insert(p.Name);
    const auto& control = dialog->Get<ui::Control>(p.Name);
    EXPECT_EQ(control.GetBounds(), (ui::Bounds{p.Left, p.Top, p.Width, p.Height}));
    EXPECT_TRUE(control.Visible());
    int& right = rowRight[(p.Top - 692) / 30];
    right = std::max(right, p.Left + p.Width);
  }
  EXPECT_EQ(rowRight, (std::map<int, int>{{0, 785}, {1, 785}, {2, 785}}));
  const ui::Bounds& cancel = dialog->Get<ui::Control>("btnCancel").GetBounds();
  EXPECT_EQ(cancel.Left + cancel.Width, 785);
  EXPECT_EQ(dialog->Get<ui::Button>("btnRandom").Caption(), "Ra&ndom");
  EXPECT_EQ(dialog->LockBox(SlotTorso).Name(), "chkTorso");
  for (int slot = 0; slot < FigureSlotCount; ++slot) EXPECT_FALSE(dialog->LockBox(slot).Checked());
  // Everything else stays within the client area it had; the strip within the grown one.
  for (const ui::Control* control : dialog->Controls()) {
    SCOPED_TRACE(control->Name());
    const ui::Bounds& b = control->GetBounds();
    const int bottom = strip.count(control->Name()) ? kDialogClientHeight + kFigureStripHeight : kDialogClientHeight;
    EXPECT_LE(b.Top + b.Height, bottom);
  }
}

// The locks read in the order the slots' rows above them do: by the row's label, top to bottom,
// then left to right. Each says in its hint which slot it keeps.
TEST_F(FigureStripTest, TheLocksFollowTheRowsAboveThemAndNameTheirSlotInAHint) {
  std::vector<int> byRows(FigureSlotCount), byLocks(FigureSlotCount);
  for (int slot = 0; slot < FigureSlotCount; ++slot) byRows[static_cast<std::size_t>(slot)] = byLocks[static_cast<std::size_t>(slot)] = slot;
  const auto label = [&](int slot) { return dialog->Row(slot).Label->GetBounds(); };
  std::sort(byRows.begin(), byRows.end(), [&](int a, int b) {
    return std::pair(label(a).Top, label(a).Left) < std::pair(label(b).Top, label(b).Left);
  });
  std::sort(byLocks.begin(), byLocks.end(),
            [&](int a, int b) { return dialog->LockBox(a).Left() < dialog->LockBox(b).Left(); });
  EXPECT_EQ(byLocks, byRows);
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const ui::CheckBox& lock = dialog->LockBox(slot);
    EXPECT_EQ(lock.Hint(), "Lock the " + dialog->Row(slot).Label->Caption() + " when Random draws a figure")
        << lock.Name();
  }
}

// Both backends' Tab follows the form's order of controls: the strip comes after every slot
// row, its rows top to bottom, each left to right.
TEST_F(FigureStripTest, TabReachesTheStripAfterTheSlotRowsTopToBottom) {
  const std::vector<ui::Control*> order = dialog->Controls();
  const auto at = [&](const ui::Control* control) {
    return std::find(order.begin(), order.end(), control) - order.begin();
  };
  std::vector<std::string> strip{"cboFigure", "chkSubmodel", "cboSubmodel", "btnRandom"};
  // The locks, left to right.
  std::vector<const ui::CheckBox*> locks;
  for (int slot = 0; slot < FigureSlotCount; ++slot) locks.push_back(&dialog->LockBox(slot));
  std::sort(locks.begin(), locks.end(), [](const ui::CheckBox* a, const ui::CheckBox* b) { return a->Left() < b->Left(); });
  for (const ui::CheckBox* lock : locks) strip.push_back(lock->Name());
  for (const char* name : {"cboTemplate", "btnTemplateLoad", "btnTemplateSave", "btnTemplateRename", "btnTemplateDelete"})
    strip.push_back(name);
  std::vector<std::string> stripInOrder;
  for (const ui::Control* control : order)
    if (std::find(strip.begin(), strip.end(), control->Name()) != strip.end()) stripInOrder.push_back(control->Name());
  EXPECT_EQ(stripInOrder, strip);
  const auto first = at(&dialog->Get<ui::Control>(strip.front()));
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const TfrmMinifig::SlotRow& row = dialog->Row(slot);
    for (const ui::Control* control : std::initializer_list<const ui::Control*>{row.PartList, row.ColorBox, row.AngleBox, row.Arrows})
      if (control) {
        EXPECT_LT(at(control), first) << control->Name();
      }
  }
}

TEST_F(FigureStripTest, TheDocumentsFiguresAreOfferedByLinesAndTorsoAfterANewFigure) {
  EXPECT_EQ(dialog->cboFigure.Items(), std::vector<std::string>{"New figure"});
  EXPECT_FALSE(dialog->cboFigure.Enabled());

  const Document d = TwoFigures("\r\n");
  dialog->UseDocument(d.Text());
  AwaitDocumentFigures(app, *dialog);
  const int farmerFirst = LineCount(kModelBefore) + 1;
  const int farmerLast = LineCount(d.Before) - LineCount(kModelBetween);
  const int knightFirst = LineCount(d.Before) + 1;
  const int knightLast = LineCount(d.Before) + LineCount(d.Figure);
  EXPECT_EQ(dialog->cboFigure.Items(),
            (std::vector<std::string>{
                "New figure",
                "Lines " + std::to_string(farmerFirst) + "-" + std::to_string(farmerLast) + ": " +
                    std::string(PartEntryDescription(EntryFor(SlotTorso, "973PSM.DAT"))),
                "Lines " + std::to_string(knightFirst) + "-" + std::to_string(knightLast) + ": " +
                    std::string(PartEntryDescription(EntryFor(SlotTorso, "973P01.DAT")))}));
  EXPECT_EQ(dialog->cboFigure.ItemIndex(), 0);
  EXPECT_TRUE(dialog->cboFigure.Enabled());
  // Offering them changes nothing of the figure being composed.
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
}

TEST_F(FigureStripTest, AChosenFigureShowsInEveryBoxAndComesBackUnchanged) {
  const Document d = TwoFigures("\r\n");
  ChooseLast(d);
  const FigureChoices knight = Knight();
  const FigureChoices& found = dialog->DocumentFigures().back().Choices;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const auto index = static_cast<std::size_t>(slot);
    const TfrmMinifig::SlotRow& row = dialog->Row(slot);
    if (row.PartList) {
      EXPECT_EQ(PartShown(slot), EntryFor(slot, knight.Parts[index]));
    }
    // A slot the figure leaves empty keeps the colour it had; the others show the figure's.
    const bool holds = slot == SlotLeftArm || slot == SlotLeftHand || slot == SlotRightArm ||
                       slot == SlotRightHand || !knight.Parts[index].empty();
    ASSERT_GE(row.ColorBox->ItemIndex(), 0) << row.ColorBox->Text();
    EXPECT_EQ(ColorNumberOf(dialog->ColorNumbers(), row.ColorBox->Text()),
              holds ? knight.Colors[index] : kTestSlotColors[index]);
    if (row.AngleBox) {
      // The angle found again, which may differ from the one typed where both give the same lines.
      EXPECT_EQ(ParseAngleUnits(row.AngleBox->Text()).value_or(0), found.Angles[index]);
    }
    // The preview shows what the slot holds.
    EXPECT_EQ(Geometry(slot) > 0, holds);
  }
  EXPECT_TRUE(dialog->cboHatAcc().Enabled());
  EXPECT_EQ(dialog->FigureText, d.Figure);
  User().Click("btnCreate");
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text());
}

TEST_F(FigureStripTest, CreateWritesTheChangedFigureOverItsLinesInTheDocumentsLineEnds) {
  for (const std::string_view end : {std::string_view("\r\n"), std::string_view("\n")}) {
    SCOPED_TRACE(end.size() == 2 ? "CR LF" : "LF");
    Open();
    const Document d = TwoFigures(end);
    ChooseLast(d);
    User().SelectEntry("cboTorsoC", "White");
    User().ReplaceText("txtRArm", "45.5");
    User().Click("btnCreate");
    ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);

    FigureChoices changed = Knight();
    changed.Colors[SlotTorso] = 15;
    changed.Angles[SlotRightArm] = 4550000;
    const std::string after = dialog->DocumentAfterCreate(d.Text());
    EXPECT_EQ(after, d.Before + WithEnds(Composed(changed), end) + d.After);
    // Only the torso's and the right arm's lines differ (the arm carries its hand and tool).
    EXPECT_NE(after, d.Text());
  }
}

TEST_F(FigureStripTest, ANewFigureIsStillAppended) {
  const Document d = TwoFigures("\n");
  dialog->UseDocument(d.Text());
  AwaitDocumentFigures(app, *dialog);
  User().SelectEntry("cboTorsoC", "White");
  User().Click("btnCreate");
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text() + dialog->FigureText);

  // Going back to "New figure" after a figure starts from the default figure again; nothing was
  // changed, so nothing is asked.
  Open();
  ChooseLast(d);
  User().Select("cboFigure", 0);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
  User().Click("btnCreate");
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text() + ExpectedFigure());
}

TEST_F(FigureStripTest, APartTheListLacksIsAddedMarkedAndKept) {
  // Torso and head that the library holds but the catalogue does not list.
  FigureChoices stranger = Knight();
  stranger.Parts[SlotTorso] = "973P02.DAT";
  stranger.Parts[SlotHead] = "3626BP02.DAT";
  ASSERT_EQ(EntryFor(SlotTorso, "973P02.DAT"), "") << "the test catalogue lists the torso after all";
  const Document d = TwoFigures("\r\n", stranger);
  ChooseLast(d);
  // Described by the titles of the library's files.
  const std::string torso = PartEntryText("(from the document) Minifig Torso with Vertical Striped Blue/Red Pattern", "973P02");
  EXPECT_EQ(PartShown(SlotTorso), torso);
  EXPECT_EQ(PartShown(SlotHead), PartEntryText("(from the document) Minifig Head with Standard Woman Pattern", "3626BP02"));
  EXPECT_EQ(dialog->cboFigure.Item(2).substr(dialog->cboFigure.Item(2).find(": ")),
            ": Minifig Torso with Vertical Striped Blue/Red Pattern");
  // The user can leave it and come back to it: it is an entry like the others.
  User().SelectEntry("cboTorso", EntryFor(SlotTorso, "973P01.DAT"));
  User().SelectEntry("cboTorso", torso);
  User().Click("btnCreate");
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Text());
}

TEST_F(FigureStripTest, AFigureWithTheOldArmsKeepsThem) {
  FigureChoices old = Knight();
  old.OldParts = true;
  const Document d = TwoFigures("\r\n", old);
  ChooseLast(d);
  EXPECT_TRUE(dialog->Editor.OldParts());
  EXPECT_EQ(dialog->FigureText, d.Figure);
  User().SelectEntry("cboLArmC", "Blue");
  User().Click("btnCreate");
  old.Colors[SlotLeftArm] = 1;
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Before + Composed(old) + d.After);
}

TEST_F(FigureStripTest, RandomRedrawsTheSlotsNotLockedAndTheLockedOnesStay) {
  const Document d = TwoFigures("\r\n");
  ChooseLast(d);
  const std::vector<int> locked{SlotHat, SlotHatAccessory, SlotTorso, SlotRightTool, SlotLeftArm};
  for (const int slot : locked) User().Toggle(dialog->LockBox(slot).Name());
  SlotLocks locks{};
  for (const int slot : locked) locks[static_cast<std::size_t>(slot)] = true;

  std::set<int> changed;
  for (const std::uint64_t seed : {1u, 2u, 3u, 42u, 1000u}) {
    SCOPED_TRACE(seed);
    const FigureChoices before = dialog->CurrentChoices();
    dialog->NextRandomSeed = [seed] { return seed; };
    User().Click("btnRandom");
    ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
    const FigureChoices after = dialog->CurrentChoices();
    for (const int slot : locked) {
      const auto index = static_cast<std::size_t>(slot);
      EXPECT_EQ(after.Parts[index], before.Parts[index]) << slot;
      EXPECT_EQ(after.Colors[index], before.Colors[index]) << slot;
    }
    EXPECT_EQ(after.Angles, before.Angles);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const auto index = static_cast<std::size_t>(slot);
      if (after.Parts[index] != before.Parts[index] || after.Colors[index] != before.Colors[index])
        changed.insert(slot);
      // The preview follows as for the user's own picks.
      const bool holds = slot == SlotLeftArm || slot == SlotLeftHand || slot == SlotRightArm ||
                         slot == SlotRightHand || !after.Parts[index].empty();
      EXPECT_EQ(Geometry(slot) > 0, holds) << slot;
    }
    // What the boxes show composes the figure the dialog holds, and it is the drawn one.
    EXPECT_EQ(dialog->FigureText, Composed(after));
    FigureChoices drawn = RandomChoices(before, dialog->Catalogue(), dialog->ColorNumbers(),
                                        dialog->Settings().MiniPartIni, seed, locks,
                                        SolidRandomColors(ReadLibraryColors(LDrawBaseFolder())));
    EXPECT_EQ(Composed(after), Composed(drawn));
  }
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const bool isLocked = std::find(locked.begin(), locked.end(), slot) != locked.end();
    EXPECT_TRUE(isLocked || changed.count(slot)) << "slot " << slot << " was never drawn anew";
  }
  User().Click("btnCreate");
  EXPECT_EQ(dialog->DocumentAfterCreate(d.Text()), d.Before + dialog->FigureText + d.After);
}

// The line of the figure text that places the part file.
std::string LineOf(const std::string& figureText, std::string_view part) {
  const std::size_t at = figureText.find(part);
  if (at == std::string::npos) return "";
  const std::size_t begin = figureText.rfind('\n', at) + 1;
  return figureText.substr(begin, figureText.find('\r', at) - begin);
}

TEST_F(FigureStripTest, AHandWrittenInstructionStaysWithItsPartUntilTheUserChangesThePart) {
  FigureChoices held = Knight();
  held.Instructions[SlotRightTool] = "x,30,t,1,2,3";
  // With its angle as well, the tool is not found again yet and the figure ends before it.
  held.Angles[SlotRightTool] = 0;
  const Document d = TwoFigures("\r\n", held);
  ASSERT_NE(LineOf(d.Figure, "3899.DAT"), LineOf(Composed(Knight()), "3899.DAT"))
      << "the instruction places the tool as the catalogue does";
  ChooseLast(d);
  const std::string toolLine = LineOf(dialog->FigureText, "3899.DAT");
  ASSERT_FALSE(toolLine.empty()) << "the figure was found without its tool:\n" << dialog->FigureText;
  EXPECT_EQ(toolLine, LineOf(d.Figure, "3899.DAT"));
  // A locked tool keeps its placement through Random.
  User().Toggle("chkRTool");
  dialog->NextRandomSeed = [] { return 5; };
  User().Click("btnRandom");
  EXPECT_EQ(LineOf(dialog->FigureText, "3899.DAT"), toolLine);
  // Chosen again by the user, the part takes the catalogue's instruction.
  User().SelectEntry("cboRTool", EntryFor(SlotRightTool, "3899.DAT"));
  FigureChoices catalogues = dialog->CurrentChoices();
  EXPECT_EQ(catalogues.Instructions[SlotRightTool], std::nullopt);
  EXPECT_EQ(dialog->FigureText, Composed(catalogues));
  EXPECT_NE(LineOf(dialog->FigureText, "3899.DAT"), toolLine);
}

TEST_F(FigureStripTest, TheActivationHandsTheHostItsTextWithTheFigureReplaced) {
  const Document d = TwoFigures("\r\n");
  dialog.reset();
  app.SetDriver([](ui::HeadlessUser& user) {
    AwaitDocumentFigures(user.App(), dynamic_cast<const TfrmMinifig&>(user.GetForm()));
    user.Select("cboFigure", 2);
    user.SelectEntry("cboHeadC", "Red");
    user.Click("btnCreate");
  });
  std::string returned;
  RunActivation(
      d.Text().c_str(), "", [&] { return CreateMinifigDialog(app, host.Sources()); },
      [&](const char* text, const char*) { returned = text; },
      [](const std::string& message) { ADD_FAILURE() << message; });
  FigureChoices changed = Knight();
  changed.Colors[SlotHead] = 4;
  EXPECT_EQ(returned, d.Before + Composed(changed) + d.After);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

}  // namespace
}  // namespace pawnsmith::test
