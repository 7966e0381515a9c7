// The dialog as it opens: its controls, the start-up steps, their errors, and the two ways out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/SlotControls.h"
#include "ldraw/LDrawBaseFolder.h"
#include "plugin/Activation.h"
#include "plugin/PluginDialog.h"
#include "scene/Footprint.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

using ui::Bounds;

// Opens the dialog under different settings and catalogues and checks what start-up leaves behind:
// controls, scene, colours, messages and the live file. A test changes settings or the host's
// MiniPart before Open(), since the dialog takes them in while it starts. Tests of the two ways
// out go through RunActivation instead: a driver set on app plays the user, and a callback puts
// what the host would get into an ActivationResult. Several tests stop start-up partway and read
// from the untouched controls how far it came.
int LineCount(const std::string& text) {
  int lines = 0;
  // The search resumes two characters on, past the pair just found. Line ends are counted, not
  // lines: "a\r\nb" gives 1.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

// Keeps copies of what the result callback receives. Called tells a callback that never ran from
// one that handed over empty texts.
struct ActivationResult {
  bool Called = false;
  std::string Text;
  std::string Second;
};

using StartupTest = DialogTest;

TEST_F(StartupTest, TheFormHasItsFrameButtonsAndViewer) {
  TfrmMinifig& form = Open();
  EXPECT_EQ(form.Caption(), "Pawnsmith");
  EXPECT_EQ(form.ClientWidth(), 792);
  // The band of arm, hand and hip-accessory lists below the legs, and the figure strip.
  EXPECT_EQ(form.ClientHeight(), 566 + 120 + 96);

  struct ButtonCase {
    const char* Name;
    const char* Caption;
    Bounds At;
    ui::ModalResult Result;
  };
  // Only Cancel closes the form by its own modal result. Create carries None, and its click
  // handling sets OK.
  for (const ButtonCase& c : std::vector<ButtonCase>{
           {"btnCreate", "C&reate", {8, 648, 113, 33}, ui::ModalResult::None},
           {"btnL3Lab", "Run L&3Lab", {256, 648, 105, 33}, ui::ModalResult::None},
           {"btnLDView", "Run L&DView", {368, 648, 105, 33}, ui::ModalResult::None},
           {"btnCancel", "&Cancel", {672, 648, 113, 33}, ui::ModalResult::Cancel},
       }) {
    SCOPED_TRACE(c.Name);
    auto& button = form.Get<ui::Button>(c.Name);
    EXPECT_EQ(button.Caption(), c.Caption);
    EXPECT_EQ(button.GetBounds(), c.At);
    EXPECT_EQ(button.GetModalResult(), c.Result);
  }
  EXPECT_EQ(form.GLSceneViewer1.GetBounds(), (Bounds{608, 120, 177, 249}));
  EXPECT_EQ(form.GLSceneViewer1.GetCamera(), &form.GLCamera1);

  EXPECT_EQ(form.cboIncrement.GetBounds(), (Bounds{584, 16, 137, 21}));
  // Compared to the letter, including the blank that ends the second entry.
  EXPECT_EQ(form.cboIncrement.Items(), (std::vector<std::string>{"x 1 (Ones)", "x 0.1 (Tenths) ",
                                                                 "x 0.01 (Hundredths)",
                                                                 "x 0.0001 (Thousandths)"}));
  EXPECT_EQ(form.cboIncrement.ItemIndex(), 0);
  EXPECT_EQ(form.Get<ui::Label>("lblIncrement").Caption(), "Increment");
  EXPECT_FALSE(form.lblLdrawWarning.Visible());
}

TEST_F(StartupTest, EverySlotRowCarriesItsSlotAsTagAndSitsWhereTheLayoutPutsIt) {
  TfrmMinifig& form = Open();
  // A few rows spelled out; the tags of all.
  struct RowCase {
    const char* PartList;
    Bounds PartAt;
    const char* ColorBox;
    Bounds ColorAt;
    const char* AngleBox;
    Bounds AngleAt;
    const char* Arrows;
    Bounds ArrowsAt;
    ui::Orientation Orientation;
  };
  // The rows differ in kind: arrows lying or standing, the colour box beside the part list or, for
  // the leg, on a line below it, and an arm whose case names no part list.
  for (const RowCase& c : std::vector<RowCase>{
           {"cboHatAcc", {8, 16, 258, 21}, "cboHatAccC", {265, 16, 208, 21}, "txtHatAcc", {472, 16, 49, 21},
            "udHatAcc", {521, 16, 32, 21}, ui::Orientation::Horizontal},
           {"cboRTool", {8, 296, 298, 21}, "cboRToolC", {305, 296, 208, 21}, "txtRTool", {512, 296, 49, 21},
            "udRTool", {561, 296, 32, 21}, ui::Orientation::Horizontal},
           {"cboLLeg", {368, 416, 353, 21}, "cboLLegC", {368, 440, 208, 21}, "txtLLeg", {575, 440, 49, 21},
            "udLLeg", {624, 440, 24, 21}, ui::Orientation::Vertical},
           {nullptr, {}, "cboLArmC", {303, 216, 208, 21}, "txtLarm", {510, 216, 49, 21}, "udLArm",
            {559, 216, 24, 21}, ui::Orientation::Vertical},
       }) {
    SCOPED_TRACE(c.ColorBox);
    if (c.PartList) {
      EXPECT_EQ(form.Get<ui::ComboBox>(c.PartList).GetBounds(), c.PartAt);
    }
    EXPECT_EQ(form.Get<ui::ComboBox>(c.ColorBox).GetBounds(), c.ColorAt);
    auto& angle = form.Get<ui::FloatEdit>(c.AngleBox);
    EXPECT_EQ(angle.GetBounds(), c.AngleAt);
    // These limits are what makes the boxes refuse keys and the arrows wrap.
    EXPECT_EQ(angle.Minimum(), 0);
    EXPECT_EQ(angle.Maximum(), 360);
    EXPECT_EQ(angle.MaxDecimals(), 5);
    EXPECT_EQ(angle.TextAlignment(), ui::Alignment::Right);
    EXPECT_EQ(angle.Text(), "");
    EXPECT_EQ(form.Get<ui::UpDown>(c.Arrows).GetBounds(), c.ArrowsAt);
    EXPECT_EQ(form.Get<ui::UpDown>(c.Arrows).GetOrientation(), c.Orientation);
  }

  // The position in this list is the slot number, so the order must follow the slots.
  const std::vector<std::string> colorBoxes = {"cboHatAccC", "cboHatC", "cboHeadC", "cboNeckC",
                                               "cboTorsoC", "cboLArmC", "cboLHandC", "cboLToolC",
                                               "cboRArmC", "cboRHandC", "cboRToolC", "cboHipsC",
                                               "cboLLegC", "cboLFootC", "cboRLegC", "cboRFootC"};
  for (int slot = 0; slot < 16; ++slot) {
    auto& box = form.Get<ui::ComboBox>(colorBoxes[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(box.Tag(), slot) << box.Name();
    EXPECT_TRUE(box.Editable()) << box.Name();
  }
  // The arms and hands, slots 5, 6, 8 and 9, are not in this list. Part lists only let the user
  // choose, while the colour boxes above also take typed numbers.
  for (const auto& [name, slot] : std::vector<std::pair<const char*, int>>{
           {"cboHatAcc", 0}, {"cboHat", 1}, {"cboHead", 2}, {"cboNeck", 3}, {"cboTorso", 4},
           {"cboLTool", 7}, {"cboRTool", 10}, {"cboHips", 11}, {"cboLLeg", 12}, {"cboLFoot", 13},
           {"cboRLeg", 14}, {"cboRFoot", 15}}) {
    auto& box = form.Get<ui::ComboBox>(name);
    EXPECT_EQ(box.Tag(), slot) << name;
    EXPECT_FALSE(box.Editable()) << name;
  }
  // The accessory row waits for a headgear that carries one.
  EXPECT_FALSE(form.cboHatAcc().Enabled());
  EXPECT_FALSE(form.cboHatAccC().Enabled());
  EXPECT_FALSE(form.txtHatAcc().Enabled());
  EXPECT_FALSE(form.udHatAcc().Enabled());
  EXPECT_TRUE(form.Get<ui::ComboBox>("cboHat").Enabled());
}

TEST_F(StartupTest, TheSceneHasItsObjectsCameraAndLight) {
  TfrmMinifig& form = Open();
  for (const char* name : {"HatAcc", "Hat", "Head", "Neck", "Torso", "LArm", "LHand", "LTool", "RArm",
                           "RHand", "RTool", "Hip", "LLeg", "LFoot", "RLeg", "RFoot"})
    EXPECT_NO_THROW(form.GLScene1.Get<scene::DummyCube>(name)) << name;
  EXPECT_EQ(form.GLCamera1.Parent(), &form.Target);
  // It looks from (50, 0, -280) off its target, as the preview always began; framing the figure
  // moved the target to the middle of the figure and the camera as near as lets it all in.
  const scene::Vec3 from = scene::Normalized(form.GLCamera1.Position());
  const scene::Vec3 first = scene::Normalized(scene::Vec3{50, 0, -280});
  EXPECT_NEAR(from.X, first.X, 1e-5);
  EXPECT_NEAR(from.Y, first.Y, 1e-5);
  EXPECT_NEAR(from.Z, first.Z, 1e-5);
  EXPECT_EQ(form.GLCamera1.Direction(), (scene::Vec3{0, 0, 1}));
  EXPECT_EQ(form.GLCamera1.Up(), (scene::Vec3{0, -1, 0}));
  EXPECT_EQ(form.GLCamera1.TargetObject(), &form.Target);
  EXPECT_EQ(form.GLCamera1.FocalLength(), 50);
  const scene::PixelBox box =
      scene::Footprint(form.GLScene1, form.GLCamera1, form.GLSceneViewer1.Width(), form.GLSceneViewer1.Height(), 0);
  // The figure must fit between the lower and upper edge without touching them and still fill at
  // least 85 percent of the height. At a height of 249 that is 211 pixels, as the integer division
  // drops the rest.
  EXPECT_GT(box.Bottom, 0);
  EXPECT_LT(box.Top, form.GLSceneViewer1.Height());
  EXPECT_GE(box.Top - box.Bottom, form.GLSceneViewer1.Height() * 85 / 100);
  // The light hangs on the camera at its origin, so it moves along and lights whatever side is in
  // view.
  EXPECT_EQ(form.GLLightSource1.Parent(), &form.GLCamera1);
  EXPECT_EQ(form.GLLightSource1.Position(), (scene::Vec3{0, 0, 0}));
  EXPECT_EQ(form.GLLightSource1.SpotCutOff, 180);
  EXPECT_EQ(form.GLLightSource1.ConstAttenuation, 1);
  // The table's 513, and those the library defines beyond it.
  EXPECT_GE(form.GLMaterialLibrary1.Count(), 513);
}

TEST_F(StartupTest, StartUpFillsTheBoxesAndColoursWithoutTouchingTheParts) {
  TfrmMinifig& form = Open();
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  auto& heads = form.Get<ui::ComboBox>("cboHead");
  EXPECT_EQ(heads.ItemCount(), 4);
  auto& hats = form.Get<ui::ComboBox>("cboHat");
  // An assertion, because the next line reads entry 0.
  ASSERT_GE(hats.ItemCount(), 1);
  EXPECT_EQ(hats.Item(0), "None");
  EXPECT_EQ(hats.ItemIndex(), 0);
  // The literal is split because a hex escape takes in every hex digit that follows: written in
  // one piece, 973 would become part of the escape.
  EXPECT_EQ(form.Get<ui::ComboBox>("cboTorso").Text(), "Minifig Torso\x95" "973");
  EXPECT_EQ(form.Get<ui::ComboBox>("cboTorsoC").Text(), "Red");
  EXPECT_EQ(form.Get<ui::ComboBox>("cboLArmC").Text(), "Red");
  EXPECT_EQ(form.Get<ui::ComboBox>("cboRHandC").Text(), "Yellow");
  // The figure keeps its built-in parts; the colours come from the defaults.
  EXPECT_EQ(form.DATMinifig1.Slot(2).SubPart(), "3626BP01");
  for (int slot = 0; slot < 16; ++slot)
    EXPECT_EQ(form.DATMinifig1.Slot(slot).Color, kTestSlotColors[static_cast<std::size_t>(slot)]) << slot;
  EXPECT_EQ(form.GLSceneViewer1.BackgroundColor(), 0x404040u);
  // Without their folders the viewer buttons are shown but disabled, unlike the start without an
  // LDraw folder, which hides them.
  EXPECT_TRUE(form.btnL3Lab.Visible());
  EXPECT_FALSE(form.btnL3Lab.Enabled());
  EXPECT_FALSE(form.btnLDView.Enabled());
}

TEST_F(StartupTest, CreateHandsTheHostItsTextAndTheDefaultFigureWrittenToTheLiveFile) {
  // This first opening writes the live file, which holds the figure's text and one more line end.
  Open();
  const std::string figure = ExpectedFigure();
  EXPECT_EQ(LineCount(figure), 9);
  EXPECT_EQ(dialog->FigureText, figure);
  EXPECT_EQ(ReadTextFile(LiveModelFile()), figure + "\r\n");
  // The dialog opened above is gone before the activation builds its own.
  dialog.reset();

  app.SetDriver([](ui::HeadlessUser& user) { user.Click("btnCreate"); });
  ActivationResult result;
  RunActivation(
      "0 Untitled\r\n", "second", [&] { return CreateMinifigDialog(app, host.Sources()); },
      [&](const char* text, const char* second) { result = {true, text, second}; },
      [](const std::string& message) { ADD_FAILURE() << message; });
  ASSERT_TRUE(result.Called);
  // The figure goes after the text the host passed in, and the second string comes back as it was.
  EXPECT_EQ(result.Text, "0 Untitled\r\n" + figure);
  EXPECT_EQ(result.Second, "second");
}

TEST_F(StartupTest, CancelAndTheCloseBoxHandTheTextBackUnchanged) {
  // Open() is not called here, so the settings are written to the host for the dialogs that
  // CreateMinifigDialog builds.
  host.WriteSettings(settings);
  using Action = void (*)(ui::HeadlessUser&);
  // Each lambda has a type of its own; turning both into the same function pointer type lets one
  // list hold them.
  for (Action action : {Action{[](ui::HeadlessUser& u) { u.Click("btnCancel"); }},
                        Action{[](ui::HeadlessUser& u) { u.CloseWindow(); }}}) {
    app.SetDriver([&](ui::HeadlessUser& user) {
      // An edit comes first, so that there is a change for Cancel and the close box to throw away.
      user.ReplaceText("txtHead", "30");
      action(user);
    });
    ActivationResult result;
    RunActivation(
        "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n", nullptr,
        [&] { return CreateMinifigDialog(app, host.Sources()); },
        [&](const char* text, const char* second) { result = {true, text, second}; },
        [](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(result.Called);
    EXPECT_EQ(result.Text, "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n");
    // The null second string passed in comes back as an empty one.
    EXPECT_EQ(result.Second, "");
  }
}

TEST_F(StartupTest, WithoutAnLDrawFolderOnlyCancelIsLeft) {
  settings.LDrawDir.clear();
  // A viewer folder is set on purpose: even so, btnL3Lab must stay hidden when there is no LDraw
  // folder.
  settings.L3LabDir = "C:\\L3Lab";
  TfrmMinifig& form = Open();
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  EXPECT_FALSE(form.btnCreate.Visible());
  EXPECT_FALSE(form.btnL3Lab.Visible());
  EXPECT_FALSE(form.btnLDView.Visible());
  EXPECT_TRUE(form.btnCancel.Visible());
  // Cancel is the only control left below the warning: the strip's rows have nothing to act on.
  for (const ui::Control* control : form.Controls()) {
    const Bounds& b = control->GetBounds();
    // The warning covers the form down to 648, so what reaches below that would still be seen.
    // Cancel, from 648 to 681, is the one exception.
    if (b.Top + b.Height > 648 && control != &form.btnCancel) {
      EXPECT_FALSE(control->Visible()) << control->Name();
    }
  }
  EXPECT_TRUE(form.lblLdrawWarning.Visible());
  EXPECT_EQ(form.lblLdrawWarning.GetBounds(), (Bounds{0, 0, 792, 648}));
  EXPECT_EQ(form.lblLdrawWarning.GetFont().Size, 20);
  // The Windows editor's menu on Windows; on Linux what `pawnsmith edit` takes.
#ifdef _WIN32
  EXPECT_EQ(form.lblLdrawWarning.Caption(),
            "Path to the LDraw base directory not set\r\n"
            "Please set this path under Edit->Misc. Options->External Programs\r\n"
            "and activate this plugin again\r\n"
            "Click Cancel");
#else
  EXPECT_EQ(form.lblLdrawWarning.Caption(),
            "Path to the LDraw base directory not set\r\n"
            "Please set LDRAWDIR to the library's folder, or give it with pawnsmith edit --ldraw DIR,\r\n"
            "and open the dialog again\r\n"
            "Click Cancel");
  EXPECT_EQ(form.lblLdrawWarning.Caption().find("Misc. Options"), std::string::npos);
#endif
  EXPECT_EQ(form.Controls().back(), &form.lblLdrawWarning);  // drawn over the rest
  for (const char* box : {"cboHat", "cboHead", "cboTorso", "cboRFoot"})
    EXPECT_EQ(form.Get<ui::ComboBox>(box).ItemCount(), 0) << box;
  EXPECT_FALSE(std::filesystem::exists(LiveModelFile()));
  // A hidden button cannot be clicked, so there is no way to hand over a figure from this state.
  EXPECT_THROW(User().Click("btnCreate"), ui::UserActionRefused);
  User().Click("btnCancel");
  EXPECT_EQ(form.GetModalResult(), ui::ModalResult::Cancel);
}

TEST_F(StartupTest, AViewerFolderEnablesOnlyItsOwnButton) {
  settings.L3LabDir = "C:\\L3Lab";
  TfrmMinifig& form = Open();
  EXPECT_TRUE(form.btnL3Lab.Enabled());
  EXPECT_TRUE(form.btnLDView.Visible());
  EXPECT_FALSE(form.btnLDView.Enabled());
}

// LDrawBaseFolder() is shared by the dialogs of the process. The second opening must not go on
// with the folder that the first one set.
TEST_F(StartupTest, EachActivationStartsFromAClearedLDrawFolder) {
  Open();
  EXPECT_FALSE(LDrawBaseFolder().empty());
  settings.LDrawDir.clear();
  TfrmMinifig& second = Open();
  EXPECT_EQ(LDrawBaseFolder(), "");
  EXPECT_TRUE(second.lblLdrawWarning.Visible());
}

TEST_F(StartupTest, AMissingPartsListIsOneMessageAndEndsTheStartUp) {
  // The library has a folder but no list in it, so start-up gets past the missing-folder warning
  // and fails at its next need.
  FixtureLDrawLibrary empty;  // no parts.lst
  settings.LDrawDir = empty.Path().string();
  TfrmMinifig& form = Open();
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("parts.lst"), std::string::npos) << app.Messages()[0].Text;
  // Nothing after the parts list: no colours, no configured state, no live file, no preview.
  EXPECT_EQ(form.Get<ui::ComboBox>("cboHeadC").ItemCount(), 0);
  // These are the texts the boxes carry before start-up fills them, so seeing them shows that the
  // colour step was not reached.
  EXPECT_EQ(form.Get<ui::ComboBox>("cboHeadC").Text(), "Choose Color");
  EXPECT_EQ(form.Get<ui::ComboBox>("cboLArmC").Text(), "Select Color");
  // Enabled only because start-up ended before the step that disables a viewer button without a
  // folder.
  EXPECT_TRUE(form.btnL3Lab.Enabled());
  EXPECT_FALSE(std::filesystem::exists(empty.Path() / "models" / "PPawnsmith.dat"));
  EXPECT_EQ(form.Row(SlotHead).Preview->Polygons().Count(), 0);
  // Black is the state before start-up sets its grey; a complete start ends with 0x404040.
  EXPECT_EQ(form.GLSceneViewer1.BackgroundColor(), ui::kColorBlack);
  EXPECT_EQ(form.FigureText, "");
}

TEST_F(StartupTest, AColourDefaultThatIsNoNumberEndsTheStartUpWithTheBoxesFilled) {
  // Defaults are applied slot by slot. Slots 0 and 1 take 2 and 3, the x stops the third, and
  // those already set are not taken back.
  host.WriteMiniPart(std::string(kTestMiniPart) + "[Color Defaults]\r\nHat Acc=2\r\nHat=3\r\nHead=x\r\n");
  TfrmMinifig& form = Open();
  ASSERT_EQ(app.Messages().size(), 1u) << MessagesText(app);
  EXPECT_NE(app.Messages()[0].Text.find("'x'"), std::string::npos) << app.Messages()[0].Text;
  EXPECT_EQ(form.DATMinifig1.Slot(0).Color, 2);
  EXPECT_EQ(form.DATMinifig1.Slot(1).Color, 3);
  EXPECT_EQ(form.DATMinifig1.Slot(2).Color, 14);  // the figure's own
  auto& torso = form.Get<ui::ComboBox>("cboTorsoC");
  // The boxes are filled before the defaults are read, so the six colours are there but none is
  // selected. Materials and the live file come later and are missing.
  EXPECT_EQ(torso.ItemCount(), 6);
  EXPECT_EQ(torso.ItemIndex(), -1);
  EXPECT_EQ(form.GLMaterialLibrary1.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(LiveModelFile()));
}

TEST_F(StartupTest, WithoutAColourTableThePreviewStillGetsEveryMaterial) {
  // The catalogue has heads but no colours, so the colour boxes stay empty; the materials do not
  // depend on it.
  host.WriteMiniPart("[Heads]\r\n3626bp01=Y\r\n");
  TfrmMinifig& form = Open();
  EXPECT_EQ(form.Get<ui::ComboBox>("cboTorsoC").ItemCount(), 0);
  EXPECT_GE(form.GLMaterialLibrary1.Count(), 513);
  // Counted from 0, the 513th material is Color512, so the table must be there to its end.
  ASSERT_NE(form.GLMaterialLibrary1.Find("Color512"), nullptr);
}

TEST_F(StartupTest, TheShippedCatalogueStartsWithoutAMessage) {
  // The catalogue that is shipped replaces the small test one, so its real entries go through the
  // whole start-up.
  host.WriteMiniPart(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
  TfrmMinifig& form = Open();
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  for (const char* box : {"cboHat", "cboHead", "cboNeck", "cboTorso", "cboLTool", "cboHips", "cboLLeg",
                          "cboLFoot", "cboRLeg"})
    EXPECT_GT(form.Get<ui::ComboBox>(box).ItemCount(), 1) << box;
  EXPECT_EQ(ReadTextFile(LiveModelFile()), form.FigureText + "\r\n");
  EXPECT_EQ(LineCount(form.FigureText), 9);
  // The boxes start on what a new figure wears, so the figure keeps its own parts.
  const TDATMinifig fresh;
  for (const int slot : {SlotHead, SlotTorso, SlotHips, SlotLeftLeg, SlotRightLeg})
    EXPECT_EQ(form.DATMinifig1.Slot(slot).SubPart(), fresh.Slot(slot).SubPart()) << "slot " << slot;
}

TEST_F(StartupTest, TheEndWritesNoFile) {
  Open();
  const auto before = ReadTextFile(host.MiniPartPath());
  const auto live = ReadTextFile(LiveModelFile());
  // The edit gives the dialog something it could save. Neither the edit nor the end of the dialog
  // may write to the catalogue or the live file.
  User().ReplaceText("txtHead", "45");
  dialog.reset();
  EXPECT_EQ(ReadTextFile(host.MiniPartPath()), before);
  EXPECT_EQ(ReadTextFile(LiveModelFile()), live);
}

// Every colour box's entry shows a swatch of its colour as the library's LDConfig.ldr defines it
// (Red is #B40000 there, not the table's 204, 0, 0; White #F4F4F4), framed.
TEST_F(StartupTest, EveryColourEntryShowsItsColourAsTheLibraryDefinesIt) {
  TfrmMinifig& form = Open();
  // Values are written as 0xRRGGBB and taken apart below by shifts: 0xB40000 >> 16 gives 0xB4, or
  // 180, for Red.
  const struct {
    const char* Name;
    std::uint32_t Value;
  } cases[] = {{"Black", 0x1B2A34}, {"Blue", 0x1E5AA8}, {"Red", 0xB40000}, {"Yellow", 0xFAC80A}, {"White", 0xF4F4F4}};
  // The boxes of the first and the last slot and one between them stand for all sixteen.
  for (const char* box : {"cboTorsoC", "cboHatAccC", "cboRFootC"}) {
    const auto& colors = form.Get<ui::ComboBox>(box);
    EXPECT_GT(colors.PictureWidth(), 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(box) + " " + c.Name);
      const int index = colors.IndexOf(c.Name);
      // Later lines use the index and then the picture, so a missing one ends the test here.
      ASSERT_GE(index, 0);
      const ui::Thumbnail* swatch = colors.ItemPicture(index);
      ASSERT_NE(swatch, nullptr);
      // Four bytes make a pixel, row after row. The middle one is taken to stay clear of the
      // frame: in a picture 16 wide and 12 high it starts at (6 * 16 + 8) * 4 = 416.
      const std::uint8_t* middle = &swatch->Rgba[(static_cast<std::size_t>(swatch->Height / 2) * swatch->Width + swatch->Width / 2) * 4];
      EXPECT_EQ(middle[0], (c.Value >> 16) & 0xFF);
      EXPECT_EQ(middle[1], (c.Value >> 8) & 0xFF);
      EXPECT_EQ(middle[2], c.Value & 0xFF);
      // Byte 0 is the red of the top left corner, which belongs to the frame and not to the
      // colour.
      EXPECT_EQ(swatch->Rgba[0], 64) << "framed in dark grey";
    }
  }
}

}  // namespace
}  // namespace pawnsmith::test
