// pawnsmith figure --template, --templates and --save-template: a saved figure comes back byte
// for byte, a replaced one is said, shipped names are refused, and a damaged or unwritable
// Templates.ini is an error that leaves it as it was.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/CommandRunner.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using test::ReadTextFile;
using test::RunFigure;
using test::WriteTextFile;

// Runs the figure command in-process through RunFigure and compares its exit code, output and
// error text, and often the bytes of the template file, with what is expected. Most tests go
// through the fixture, which points the command at a Templates.ini in a temporary folder, so a
// save in one run is what a later run in the same test loads. A plain RunFigure without template
// options gives the reference output. The last test leaves out --templates and redirects the
// user's settings folder through an environment variable instead.
const std::string kCatalogue = PAWNSMITH_SHIPPED_MINIPART;
using Options = std::vector<std::string>;

// Takes first by value, so a case's own options stay unchanged when it is joined several times.
// The order counts: what is in second comes later on the command line.
Options Join(Options first, const Options& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class FigureTemplateTest : public ::testing::Test {
protected:
  // Only builds the path. The file exists once a save or WriteTextFile has made it.
  std::string Templates() const { return (folder_ / "Templates.ini").string(); }
  // Adds --templates to every run, which is why the "--templates alone" case below lists only a
  // colour.
  test::CommandResult Run(const Options& options) const {
    return RunFigure(Join(options, {"--templates", Templates()}));
  }
  // gtest builds a new fixture for each test, so templates saved by one test are not seen by
  // another.
  test::TempFolder folder_;
};

// Name serves both as the trace text and as the name the template is saved under, so it must
// differ between cases and be valid as a section name.
struct FigureCase {
  const char* Name;
  Options Make;
};

TEST_F(FigureTemplateTest, ASavedFigureComesBackByteForByteAndOptionsApplyAfterIt) {
  const std::vector<FigureCase> cases = {
      {"the default figure", {}},
      {"with the catalogue", {"--config", kCatalogue}},
      {"parts, colours and angles", {"--config", kCatalogue, "--part", "hat=3624", "--part", "head=",
                                     "--color", "torso=1", "--angle", "right-arm=45.12345",
                                     "--angle", "left-leg=359.99999"}},
      {"tools by the catalogue and by hand", {"--config", kCatalogue, "--part", "right-tool=3959",
                                              "--part", "left-tool=3847", "--instruction",
                                              "left-tool=x,45,t,0,2,0", "--angle", "right-hand=30"}},
      {"an accessory on a headgear", {"--config", kCatalogue, "--part", "hat=3842A", "--part",
                                      "hat-accessory=2447", "--angle", "hat-accessory=20"}},
      {"old arms", {"--old-parts", "--angle", "left-arm=10", "--color", "left-hand=4"}},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one Templates.ini that grows with each save. Since the names differ, nothing
    // is replaced and the error text stays empty.
    const auto saved = Run(Join(c.Make, {"--save-template", c.Name}));
    ASSERT_EQ(saved.code, 0) << saved.err;
    EXPECT_EQ(saved.err, "");
    // What was saved is the figure composed without saving.
    EXPECT_EQ(saved.out, RunFigure(c.Make).out);
    // Loading gives the catalogue even for cases made without it, such as "old arms"; the output
    // must still match.
    const auto loaded = Run({"--config", kCatalogue, "--template", c.Name});
    ASSERT_EQ(loaded.code, 0) << loaded.err;
    EXPECT_EQ(loaded.out, saved.out);
    // A change after the template is the change after the options that made it.
    const Options change{"--color", "hips=2", "--angle", "head=15"};
    EXPECT_EQ(Run(Join({"--config", kCatalogue, "--template", c.Name}, change)).out,
              RunFigure(Join(c.Make, change)).out);
  }
}

TEST_F(FigureTemplateTest, ShippedTemplatesLoadAndTheDefaultIsTheNewFigure) {
  const auto shipped = Run({"--config", kCatalogue, "--template", "Default Figure"});
  ASSERT_EQ(shipped.code, 0) << shipped.err;
  EXPECT_EQ(shipped.out, RunFigure({"--config", kCatalogue}).out);
  // Without --config, from the catalogue beside them; here the program's folder has none, so a
  // figure without tools is the same.
  EXPECT_EQ(Run({"--template", "default figure"}).out, shipped.out);
  for (const char* name : {"Classic Spaceman", "Knight", "Pirate", "Police Officer"}) {
    const auto figure = Run({"--config", kCatalogue, "--template", name});
    EXPECT_EQ(figure.code, 0) << name << ": " << figure.err;
    EXPECT_NE(figure.out, shipped.out) << name;
  }
}

// Says is a part of the error text, not the whole of it. Code is 1 where the request itself is
// refused and 2 for a wrong combination of options.
struct RefusalCase {
  const char* Name;
  Options Arguments;
  int Code;
  const char* Says;
};

TEST_F(FigureTemplateTest, RefusalsAndDamagedFilesSayWhyAndLeaveTheFileByteForByte) {
  const std::string mine = "; mine\r\n[Mine]\r\nHead Color=2\r\n";
  const std::vector<RefusalCase> cases = {
      {"a shipped name", {"--save-template", "Knight"}, 1, "belongs to a shipped template"},
      {"a shipped name in other case", {"--save-template", "KNIGHT"}, 1, "belongs to a shipped template"},
      {"an unknown name", {"--template", "Nobody"}, 1, "\"Default Figure\", \"Classic Spaceman\""},
      {"an unknown name names the user's", {"--template", "Nobody"}, 1, "\"Mine\")"},
      {"a name a section cannot hold", {"--save-template", "a]b"}, 2, "\"]\""},
      {"a name with a control character", {"--save-template", "a\x7f"}, 2, "control characters"},
      {"--template with --from", {"--template", "Mine", "--from", "x.ldr"}, 2, "give one"},
      {"--templates alone", {"--color", "hips=2"}, 2, "--templates FILE needs"},
      {"saving a list", {"--from", "x.ldr", "--list", "--save-template", "Mine"}, 2, "--list"},
      {"an empty file name", {"--template", "Mine", "--templates", ""}, 2, "--templates needs a file name"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteTextFile(Templates(), mine);
    const auto result = Run(c.Arguments);
    EXPECT_EQ(result.code, c.Code);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.Says), std::string::npos) << result.err;
    EXPECT_EQ(ReadTextFile(Templates()), mine);
  }
  const std::string damaged = "[Mine]\r\nHead Color=yellow\r\n[Other]\r\nHead=3626BP01.DAT\r\n";
  for (const Options& use : {Options{"--template", "Other"}, Options{"--save-template", "New"},
                             Options{"--save-template", "Mine"}}) {
    SCOPED_TRACE(use.back());
    WriteTextFile(Templates(), damaged);
    const auto result = Run(use);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(Templates() + ": in the template \"Mine\", the line \"Head Color=yellow\""), std::string::npos)
        << result.err;
    EXPECT_EQ(ReadTextFile(Templates()), damaged);
  }
  // The shipped templates stay usable beside a damaged file of the user's, and the command says
  // why the user's are left out.
  WriteTextFile(Templates(), damaged);
  const auto shipped = Run({"--template", "Knight"});
  EXPECT_EQ(shipped.code, 0) << shipped.err;
  EXPECT_EQ(shipped.out, RunFigure({"--template", "Knight"}).out);
  EXPECT_NE(shipped.err.find(Templates() + ": in the template \"Mine\", the line \"Head Color=yellow\""), std::string::npos) << shipped.err;
  EXPECT_NE(shipped.err.find("your own templates are left out until the file is mended"), std::string::npos)
      << shipped.err;
  EXPECT_EQ(ReadTextFile(Templates()), damaged);
  // A control character, as a template lets none into the figure's lines.
  WriteTextFile(Templates(), "[Mine]\r\nHat=3624\x01.dat\r\n");
  const auto control = Run({"--template", "Mine"});
  EXPECT_EQ(control.code, 1);
  EXPECT_EQ(control.out, "");
  EXPECT_NE(control.err.find("Hat=3624\\x01.dat\": the value holds a control character (code 1"), std::string::npos)
      << control.err;
}

// A file the user names is saved only into a folder that exists, as every other output.
TEST_F(FigureTemplateTest, SavingIntoAMissingFolderFailsAndMakesNoFolder) {
  const fs::path named = folder_.Path() / "nonexistent" / "dir" / "T.ini";
  const auto result = RunFigure({"--templates", named.string(), "--save-template", "S1"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("does not exist"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(folder_.Path() / "nonexistent"));
}

TEST_F(FigureTemplateTest, ReplacingSaysSoAndAFailedSaveLosesNothing) {
  ASSERT_EQ(Run({"--save-template", "Mine"}).code, 0);
  const auto replaced = Run({"--color", "torso=1", "--save-template", "Mine"});
  EXPECT_EQ(replaced.code, 0) << replaced.err;
  EXPECT_EQ(replaced.err, "pawnsmith figure: replaced the template \"Mine\" in " + Templates() + "\n");
  EXPECT_EQ(Run({"--template", "Mine"}).out, RunFigure({"--color", "torso=1"}).out);

  // The user made the file read-only: the save fails, prints nothing and keeps the file.
  const std::string before = ReadTextFile(Templates());
  fs::permissions(Templates(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto refused = Run({"--color", "torso=2", "--save-template", "Yours"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("Templates.ini"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadTextFile(Templates()), before);
  // The checks above are EXPECT, not ASSERT, so this line is reached and the file made writable
  // again even when one of them fails.
  fs::permissions(Templates(), fs::perms::owner_write, fs::perm_options::add);
}

#ifndef _WIN32
// Names typed in a UTF-8 terminal are kept in the configuration's code page, as the dialog keeps
// them; a character the code page lacks is a usage error.
TEST_F(FigureTemplateTest, NamesFromTheTerminalAreKeptInTheCodePage) {
  const auto saved = Run({"--save-template", "R\xC3\xA4uber"});
  ASSERT_EQ(saved.code, 0) << saved.err;
  // The two UTF-8 bytes C3 A4 from the command line are stored as the single byte E4.
  EXPECT_NE(ReadTextFile(Templates()).find("[R\xE4uber]"), std::string::npos);
  EXPECT_EQ(Run({"--template", "R\xC3\xA4uber"}).out, saved.out);
  const auto replaced = Run({"--save-template", "R\xC3\xA4uber"});
  // The message gives the name back in UTF-8, not in the stored byte.
  EXPECT_NE(replaced.err.find("\"R\xC3\xA4uber\""), std::string::npos) << replaced.err;
  const auto refused = Run({"--save-template", "\xE2\x86\x92"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("Windows-1252"), std::string::npos) << refused.err;
}
#endif

// Without --templates the user's own file, in the user's settings folder.
TEST_F(FigureTemplateTest, WithoutTemplatesTheUsersOwnFileIsUsed) {
#ifdef _WIN32
  const char* variable = "APPDATA";
  const fs::path user = folder_.Path() / "Pawnsmith" / "Templates.ini";
#else
  const char* variable = "XDG_CONFIG_HOME";
  const fs::path user = folder_.Path() / "pawnsmith" / "Templates.ini";
#endif
  const char* old = std::getenv(variable);
  // Copied before the variable is changed, because the text getenv points to may not survive that.
  // Afterwards old is only tested for null.
  const std::string kept = old ? old : "";
#ifdef _WIN32
  _putenv_s(variable, folder_.Path().string().c_str());
#else
  setenv(variable, folder_.Path().c_str(), 1);
#endif
  // Calls RunFigure directly, since Run would add --templates.
  const auto saved = RunFigure({"--color", "hips=4", "--save-template", "At Home"});
  // Other case than the saved "At Home", so the lookup must ignore case here too.
  const auto loaded = RunFigure({"--template", "at home"});
#ifdef _WIN32
  // On Windows an empty value removes the variable, so one that was unset before is unset again.
  _putenv_s(variable, kept.c_str());
#else
  if (old) setenv(variable, kept.c_str(), 1); else unsetenv(variable);
#endif
  // Checked only after the variable is restored, so a failure cannot leave it changed for later
  // tests.
  EXPECT_EQ(saved.code, 0) << saved.err;
  EXPECT_TRUE(fs::exists(user)) << user;
  EXPECT_EQ(loaded.out, saved.out);
}

}  // namespace
}  // namespace pawnsmith
