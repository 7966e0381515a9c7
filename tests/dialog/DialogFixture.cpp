/*
 * Builds the surroundings in which the dialog's suites run: temporary host and LDraw folders,
 * catalogue texts, and the opening of the dialog with a headless user. A test first writes its
 * library, MiniPart.ini and settings, then calls Open, because the dialog takes them in at
 * start-up. From there the user object drives the dialog, the application collects its messages,
 * and ExpectedFigure supplies the text to compare with, made by the figure model without a dialog.
 */
#include "tests/dialog/DialogFixture.h"

#include <fstream>

#include "catalogue/read/PartCatalogue.h"
#include "tests/support/HostFolderSources.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {

// The values under "Color Defaults" must agree with kTestSlotColors, and tests name the torsos
// listed here; change them together.
const char* const kTestMiniPart =
    "; Pawnsmith part catalogue for the dialog's tests.\r\n"
    "; Comments like these and the blank lines must survive a save.\r\n"
    "\r\n"
    "[Hats]\r\n"
    "3624=Y\r\n"
    "2446=v,-22,-9\r\n"
    "3844=f,0,-24,0\r\n"
    "4485=x,0,0\r\n"
    "\r\n"
    "[Hat Accessories]\r\n"
    "2447=v,-22.5,-10.5\r\n"
    "6119=v,-21,-10\r\n"
    "44740=f,0,-2,0\r\n"
    "4506c01=q,0,0,0\r\n"
    "\r\n"
    "[Heads]\r\n"
    "3626bp01=Y\r\n"
    "3626b=Y\r\n"
    "30483=Y\r\n"
    "92759p01=Y\r\n"
    "\r\n"
    "[Necks]\r\n"
    "3838=th,0,-2,0\r\n"
    "2526=tn,0,1,0\r\n"
    "\r\n"
    "[Torsos]\r\n"
    "973=Y\r\n"
    "973p01=Y\r\n"
    "973psm=Y\r\n"
    "\r\n"
    "[Hips]\r\n"
    "3815b=Y\r\n"
    "3815=Y\r\n"
    "\r\n"
    "[Left Legs]\r\n"
    "3817=Y\r\n"
    "\r\n"
    "[Right Legs]\r\n"
    "3816=Y\r\n"
    "\r\n"
    "[Shoes]\r\n"
    "10190=Y\r\n"
    "\r\n"
    "[Tools]\r\n"
    "3899=t,0,0,0\r\n"
    "95330=x,90\r\n"
    "30374=rx,30\r\n"
    "\r\n"
    "[Hip Accessories]\r\n"
    "24087=Y\r\n"
    "27145=Y\r\n"
    "\r\n"
    "[Colors]\r\n"
    "0=Black\r\n"
    "1=Blue\r\n"
    "4=Red\r\n"
    "7=Light Gray\r\n"
    "14=Yellow\r\n"
    "15=White\r\n"
    "\r\n"
    "[Color Defaults]\r\n"
    "Hat Acc=0\r\n"
    "Hat=4\r\n"
    "Head=14\r\n"
    "Neck=0\r\n"
    "Torso=4\r\n"
    "Arms=4\r\n"
    "Hands=14\r\n"
    "LTool=7\r\n"
    "RTool=7\r\n"
    "Hips=1\r\n"
    "Legs=1\r\n"
    "Shoes=0\r\n"
    "\r\n"
    "[Preview Background Color]\r\n"
    "; a dark grey\r\n"
    "Color=0x404040\r\n";

// One default can fill several slots: 4, 14, 7 for arm, hand and tool stands at indices 5 to 7 and
// again at 8 to 10. The last slot has no line among the defaults and is 0.
const std::array<std::int32_t, FigureSlotCount> kTestSlotColors = {0, 4, 14, 0, 4, 4, 14, 7, 4, 14, 7, 1, 1, 0, 1, 0, 0};

const char* const kTestShippedTemplates =
    "[Default Figure]\r\n\r\n[Knight]\r\nHat=3844.DAT\r\nHat Color=7\r\nTorso=973P40.DAT\r\nTorso Color=0\r\n";

HostFolder::HostFolder() : root_(temp_.Path() / "Kelvra") {
  // Creates the host's root as well, so both WriteSettings and WriteMiniPart find their folder.
  fs::create_directories(root_ / "Plugins");
}

void HostFolder::WriteMiniPart(const std::string& text) const { WriteTextFile(MiniPartPath(), text); }

void HostFolder::WriteSettings(const HostSettings& settings) const {
  std::string text = "[TfrOptions]\r\n";
  // An empty setting leaves its key out altogether instead of writing a key without a value.
  if (!settings.LDrawDir.empty()) text += "edLDrawDir_Text=" + settings.LDrawDir + "\r\n";
  if (!settings.L3LabDir.empty()) text += "edL3LabDir_Text=" + settings.L3LabDir + "\r\n";
  if (!settings.LDViewDir.empty()) text += "edLDViewDir_Text=" + settings.LDViewDir + "\r\n";
  WriteTextFile(root_ / "KVED.ini", text);
}

ConfigurationSourcesFactory HostFolder::Sources() const { return HostFolderSources((root_ / "").string()); }

FixtureLDrawLibrary::FixtureLDrawLibrary() : root_(temp_.Path() / "ldraw") {
  // "parts/s" lets WritePart take names such as "s/loopb.dat" for subfiles.
  for (const char* folder : {"parts", "parts/s", "p", "models"}) fs::create_directories(root_ / folder);
}

void FixtureLDrawLibrary::WritePart(const std::string& name, const std::string& lines) const {
  WriteTextFile(root_ / "parts" / name, lines);
}

void FixtureLDrawLibrary::WritePrimitive(const std::string& name, const std::string& lines) const {
  WriteTextFile(root_ / "p" / name, lines);
}

void FixtureLDrawLibrary::WritePartsList(const std::string& lines) const {
  WriteTextFile(root_ / "parts.lst", lines);
}

// Has its effect on the start-up when called before Open, which then cannot write the live model
// file. Removing a folder that is already gone is no error.
void FixtureLDrawLibrary::RemoveModelsFolder() const { fs::remove_all(root_ / "models"); }

std::string ExpectedFigure(const std::function<void(TDATMinifig&)>& setup, const PoseAngles& angles) {
  TDATMinifig figure;
  // The colours come before setup, so setup overrides single slots: setting the torso to 15
  // replaces its 4 and leaves the others as they are.
  for (int slot = 0; slot < FigureSlotCount; ++slot) figure.Slot(slot).Color = kTestSlotColors[static_cast<std::size_t>(slot)];
  if (setup) setup(figure);
  std::string text;
  figure.GenerateFigure(text, angles);
  return text;
}

TfrmMinifig& HandWrittenLibraryTest::Open() {
  // The settings must be on disk before the dialog is constructed, and the user needs the finished
  // dialog.
  host.WriteSettings({library.Path().string(), "", ""});
  dialog = std::make_unique<TfrmMinifig>(app, host.Sources());
  user.emplace(app, *dialog);
  return *dialog;
}

void HandWrittenLibraryTest::ChooseTorso(const std::string& file) {
  const auto& box = dialog->Get<ui::ComboBox>("cboTorso");
  for (int i = 0; i < box.ItemCount(); ++i)
    if (PartEntryFileName(box.Item(i)) == file) return user->Select("cboTorso", i);
  // FAIL returns from this helper only; the calling test goes on with the torso unchanged.
  FAIL() << "no torso " << file;
}

std::string MessagesText(const ui::HeadlessApplication& app) {
  std::string text;
  for (const auto& message : app.Messages()) text += message.Text + "\n";
  return text;
}

void AwaitDocumentFigures(ui::HeadlessApplication& app, const TfrmMinifig& dialog) {
  // Loops because what was posted need not be this reading's result: one dropped for an earlier
  // document may come first.
  while (dialog.ReadingFigures())
    if (app.WaitForPosted() == 0) {
      ADD_FAILURE() << "the document's figures were never read";
      return;
    }
}

void DialogTest::SetUp() {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  // A writable copy, since the dialog's start-up writes its live model file into the library.
  library.emplace(SharedLDrawLibrary());
  settings.LDrawDir = library->Path().string();
  host.WriteMiniPart(kTestMiniPart);
}

void OpenedDialogTest::SetUp() {
  DialogTest::SetUp();
  // A skip in the base's SetUp ends only that call. Without this check Open would run with no
  // library.
  if (IsSkipped()) return;
  Open();
  // Starting without messages lets a test attribute any later one to its own actions.
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TfrmMinifig& DialogTest::Open() {
  host.WriteSettings(settings);
  // The user goes before the dialog it refers to, and the old dialog before the new one is built;
  // assigning alone would keep both alive for a while. References from an earlier Open are invalid
  // afterwards.
  user_.reset();
  dialog.reset();
  dialog = std::make_unique<TfrmMinifig>(app, host.Sources());
  user_.emplace(app, *dialog);
  return *dialog;
}

// Needs a SetUp that did not skip, as library is empty otherwise.
fs::path DialogTest::LiveModelFile() const { return library->Path() / "models" / "PPawnsmith.dat"; }

}  // namespace pawnsmith::test
