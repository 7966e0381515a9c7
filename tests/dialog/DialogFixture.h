#pragma once
// What the dialog's suites share: a host program's folder with its settings, the MiniPart.ini
// fixture, a small LDraw library of hand-written parts, and a test base that opens the dialog
// headless against the real library.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "dialog/MinifigWindow.h"
#include "figure/PoseAngles.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {

// The catalogue the suites use, written for the shared library's parts, with comments and
// blank lines that a save must keep.
extern const char* const kTestMiniPart;
// The slot colours kTestMiniPart's "Color Defaults" give, in slot order.
extern const std::array<std::int32_t, FigureSlotCount> kTestSlotColors;
// A shipped Templates.ini for the suites: the default figure and a knight whose torso
// kTestMiniPart's lists lack.
extern const char* const kTestShippedTemplates;

struct HostSettings {
  std::string LDrawDir;
  std::string L3LabDir;
  std::string LDViewDir;
};

// The folder of a host program: Plugins\MiniPart.ini and KVED.ini.
class HostFolder {
public:
  HostFolder();
  const std::filesystem::path& Path() const { return root_; }
  std::filesystem::path MiniPartPath() const { return root_ / "Plugins" / "MiniPart.ini"; }
  void WriteMiniPart(const std::string& text) const;
  void WriteSettings(const HostSettings& settings) const;
  // Reads only these two files: no registry, no environment.
  ConfigurationSourcesFactory Sources() const;

private:
  TempFolder temp_;
  std::filesystem::path root_;
};

// An LDraw folder of hand-written files: parts/, p/, models/ and parts.lst, all lower case as
// on a Linux library.
class FixtureLDrawLibrary {
public:
  FixtureLDrawLibrary();
  const std::filesystem::path& Path() const { return root_; }
  void WritePart(const std::string& name, const std::string& lines) const;      // parts/<name>
  void WritePrimitive(const std::string& name, const std::string& lines) const;  // p/<name>
  void WritePartsList(const std::string& lines) const;
  void RemoveModelsFolder() const;

private:
  TempFolder temp_;
  std::filesystem::path root_;
};

// The figure text the dialog's figure gives: the default parts with kTestSlotColors, changed
// by setup, for the angles as the figure takes them.
std::string ExpectedFigure(const std::function<void(TDATMinifig&)>& setup = {},
                           const PoseAngles& angles = {});

// Waits for the dialog's worker to read the figures of the document it was given and lets the
// result in, as the dialog's loop would; a failure of the test when it never comes.
void AwaitDocumentFigures(ui::HeadlessApplication& app, const TfrmMinifig& dialog);

// The messages shown so far, one per line, for failure output.
std::string MessagesText(const ui::HeadlessApplication& app);

// Opens the dialog headless on a FixtureLDrawLibrary; the suite writes its files and MiniPart.ini
// before Open.
class HandWrittenLibraryTest : public ::testing::Test {
protected:
  TfrmMinifig& Open();
  void ChooseTorso(const std::string& file);
  int TorsoPolygons() const { return dialog->Row(SlotTorso).Preview->Polygons().Count(); }

  ui::HeadlessApplication app;
  ui::ApplicationScope scope{app};
  HostFolder host;
  FixtureLDrawLibrary library;
  std::unique_ptr<TfrmMinifig> dialog;
  std::optional<ui::HeadlessUser> user;
};

// Opens the dialog headless on the real library (a writable copy of ../shared/ldraw) with
// kTestMiniPart; skips without the library.
class DialogTest : public ::testing::Test {
protected:
  void SetUp() override;
  // Runs the start-up; settings and MiniPart.ini may be changed before.
  TfrmMinifig& Open();
  ui::HeadlessUser& User() { return *user_; }
  std::filesystem::path LiveModelFile() const;

  ui::HeadlessApplication app;
  ui::ApplicationScope scope{app};
  HostFolder host;
  std::optional<WritableLDrawLibrary> library;
  HostSettings settings;
  std::unique_ptr<TfrmMinifig> dialog;

private:
  std::optional<ui::HeadlessUser> user_;
};

// The dialog opened with the fixture's settings, its start-up reporting nothing.
class OpenedDialogTest : public DialogTest {
protected:
  void SetUp() override;
};

}  // namespace pawnsmith::test
