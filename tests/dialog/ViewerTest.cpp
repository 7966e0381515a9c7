// The outside viewers: their command lines, the buttons, and real programs started by them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/ViewerCommands.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "platform/process/CommandLineSplit.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/process/RecordingProcessLauncher.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/process/RecordArgsStandIn.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {
namespace {

using Words = std::vector<std::string>;

const Words kL3LabOptions = {"-PollSilent", "-NoCache", "-DontAddToMRU", "-NotReusable", "-FromLDAO", "-V2"};
const Words kLDViewOptions = {"-Poll=3", "-WindowWidth=640", "-WindowHeight=480", "-WindowMaximized=0"};

// Takes the head by value, so appending the options leaves the caller's list untouched.
Words Concat(Words head, const Words& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(ViewerCommands, TheLiveFileSitsUnderModelsBehindADoubledSeparator) {
  // The base folder already ends in a separator and the path adds its own, which gives the doubled
  // one. Windows reads the two as one.
  EXPECT_EQ(LiveModelPath("C:\\LDraw\\"), "C:\\LDraw\\\\MODELS\\PPawnsmith.dat");
}

TEST(ViewerCommands, ProgramAndModelPathsAreQuoted) {
  // The viewer folder comes without a trailing separator, unlike the LDraw base folder. The
  // options hold no blanks and need no quotes.
  EXPECT_EQ(L3LabCommandLine("C:\\L3Lab", LiveModelPath("C:\\LDraw\\")),
            "\"C:\\L3Lab\\L3Lab.exe\" \"C:\\LDraw\\\\MODELS\\PPawnsmith.dat\" "
            "-PollSilent -NoCache -DontAddToMRU -NotReusable -FromLDAO -V2");
  EXPECT_EQ(LDViewCommandLine("C:\\LDView", LiveModelPath("C:\\LDraw\\")),
            "\"C:\\LDView\\LDView.exe\" \"C:\\LDraw\\\\MODELS\\PPawnsmith.dat\" "
            "-Poll=3 -WindowWidth=640 -WindowHeight=480 -WindowMaximized=0");
}

TEST(ViewerCommands, FoldersWithBlanksComeThroughWhole) {
  // Unquoted, Windows would try C:\Program.exe first and hand the viewer the model path in pieces.
  const std::string model = LiveModelPath("D:\\My Bricks\\LDraw\\");
  // The split line begins with the program itself, so the expected words do too.
  EXPECT_EQ(platform::SplitCommandLine(L3LabCommandLine("C:\\Program Files\\L3Lab", model)),
            Concat({"C:\\Program Files\\L3Lab\\L3Lab.exe", model}, kL3LabOptions));
  EXPECT_EQ(platform::SplitCommandLine(LDViewCommandLine("C:\\Program Files (x86)\\LDView", model)),
            Concat({"C:\\Program Files (x86)\\LDView\\LDView.exe", model}, kLDViewOptions));
  // An unquoted path with blanks could be read as several different programs. Quoting must leave
  // exactly one reading.
  for (const auto& line : {L3LabCommandLine("C:\\Program Files\\L3Lab", model),
                           LDViewCommandLine("C:\\Program Files\\LDView", model)})
    EXPECT_EQ(platform::ProgramReadings(line).size(), 1u) << line;
}

class ViewerButtonsTest : public DialogTest {
protected:
  platform::RecordingProcessLauncher launcher;
  // Declared after the launcher it refers to, so it is destroyed first and the launcher outlives
  // its use.
  platform::ScopedProcessLauncher scope{launcher};
};

TEST_F(ViewerButtonsTest, EachButtonStartsItsViewerOnTheLiveFileEveryTimeItIsPressed) {
  settings.L3LabDir = "C:\\Program Files\\L3Lab";
  settings.LDViewDir = "C:\\LDView";
  Open();
  User().Click("btnL3Lab");
  User().Click("btnLDView");
  // A second press must start the viewer again, giving a third command line equal to the first.
  User().Click("btnL3Lab");
  // Computed after Open(), because start-up is what sets the LDraw base folder.
  const std::string model = "\"" + files::MapPathForWriting(LiveModelPath(LDrawBaseFolder())) + "\"";
  const std::string l3lab = "\"C:\\Program Files\\L3Lab\\L3Lab.exe\" " + model +
                            " -PollSilent -NoCache -DontAddToMRU -NotReusable -FromLDAO -V2";
  EXPECT_EQ(launcher.CommandLines(),
            (Words{l3lab,
                   "\"C:\\LDView\\LDView.exe\" " + model + " -Poll=3 -WindowWidth=640 -WindowHeight=480 -WindowMaximized=0",
                   l3lab}));
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(ViewerButtonsTest, OnlyAConfiguredViewerCanBeStarted) {
  settings.LDViewDir = "C:\\LDView";
  Open();
  EXPECT_THROW(User().Click("btnL3Lab"), ui::UserActionRefused);
  User().Click("btnLDView");
  // A count of one shows that the refused click launched nothing.
  EXPECT_EQ(launcher.CommandLines().size(), 1u);
}

TEST_F(ViewerButtonsTest, AViewerThatDoesNotStartChangesNothing) {
  settings.L3LabDir = "C:\\Nowhere";
  Open();
  // Makes the launcher report failure. The dialog stays silent and keeps the button enabled, so it
  // can be pressed again.
  launcher.SetResult(false);
  User().Click("btnL3Lab");
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
  EXPECT_TRUE(dialog->btnL3Lab.Enabled());
}

#ifdef _WIN32
constexpr const char* kExe = ".exe";
#else
constexpr const char* kExe = "";  // the launcher finds "L3Lab" for "L3Lab.exe"
#endif

class RealViewersTest : public DialogTest {
protected:
  // A viewer folder with a blank in its name, holding the stand-in under both viewers' names.
  std::string ViewerFolder() {
    // The folder's text goes into a command line, so its separators are turned into the platform's
    // own.
    const fs::path folder = (programs.Path() / "Viewer Programs").make_preferred();
    fs::create_directories(folder);
    for (const char* name : {"L3Lab", "LDView"})
      fs::copy_file(RecordArgsProgram(), folder / (std::string(name) + kExe), fs::copy_options::overwrite_existing);
    return folder.string();
  }

  TempFolder programs;
  ArgumentRecorder recorder;
};

TEST_F(RealViewersTest, TheViewersReceiveTheLiveFileAndTheirOptions) {
  settings.L3LabDir = ViewerFolder();
  // One folder serves both viewers, since they differ by program name.
  settings.LDViewDir = settings.L3LabDir;
  Open();
  User().Click("btnL3Lab");
  User().Click("btnLDView");
  // The viewers run as separate processes, so the test waits for both reports. They can arrive in
  // either order, which is why both lists are sorted before comparing.
  auto records = recorder.WaitForRecords(2);
  std::sort(records.begin(), records.end());
  const std::string model = files::MapPathForWriting(LiveModelPath(LDrawBaseFolder()));
  EXPECT_TRUE(fs::is_regular_file(model)) << "the viewer must get a file it can open: " << model;
  // A report starts with the model path and leaves out the program name, unlike the split command
  // lines above.
  std::vector<Words> expected = {Concat({model}, kL3LabOptions), Concat({model}, kLDViewOptions)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(records, expected);
}

}  // namespace
}  // namespace pawnsmith::test
