// pawnsmith catalogue --check on small libraries written for it, each fault alone in a file of its
// own, and on the shared library, whose only faults are two prints that name logos it lacks.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalogue/PartFileWireText.h"
#include "tests/app/CommandRunner.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* kTriangle = "3 16 0 0 0 1 0 0 0 1 0\n";
constexpr const char* kQuad = "4 16 0 0 0 1 0 0 1 1 0 0 1 0\n";

std::string Reference(const std::string& name) { return "1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\n"; }

// parts/, parts/s/ and p/ of a library, in lower case as on a Linux library.
class FixtureLibrary {
public:
  FixtureLibrary() {
    std::filesystem::create_directories(folder_ / "parts" / "s");
    std::filesystem::create_directories(folder_ / "p");
  }
  void Part(const std::string& name, const std::string& text) const { test::WriteTextFile(folder_ / "parts" / name, text); }
  void Primitive(const std::string& name, const std::string& text) const { test::WriteTextFile(folder_ / "p" / name, text); }
  std::string Path() const { return folder_.Path().string(); }

private:
  test::TempFolder folder_;
};

test::CommandResult RunCheck(const std::string& library, Lines extra = {}) {
  Lines arguments{"--check", "--ldraw", library, "--jobs", "4"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return test::RunCommand(app::RunCatalogueCommand, arguments);
}

// The report's lines under the heading, up to the next line that does not start with blanks.
Lines Section(const std::string& report, const std::string& heading) {
  Lines lines;
  std::istringstream in(report);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (inside && !line.starts_with("  ")) break;
    if (inside) lines.push_back(line.substr(2));
    if (line.ends_with(heading)) inside = true;
  }
  return lines;
}

TEST(LibraryCheck, NamesEachFaultyFileWithItsFaultAndNothingElse) {
  FixtureLibrary library;
  library.Part("good.dat", std::string("0 Good\n") + kTriangle + Reference("prim.dat"));
  library.Primitive("prim.dat", kQuad);
  library.Part("s/goodsub.dat", kTriangle);
  library.Part("usesgood.dat", Reference("s\\goodsub.dat"));
  library.Part("missing.dat", kTriangle + Reference("gone.dat"));
  library.Part("s/gap.dat", kTriangle + Reference("nothere.dat"));
  library.Part("throughgap.dat", Reference("s\\gap.dat"));
  library.Part("primgap.dat", Reference("gapprim.dat"));
  library.Primitive("gapprim.dat", Reference("absent.dat"));
  library.Part("self.dat", kTriangle + Reference("self.dat"));
  library.Part("loopa.dat", Reference("loopb.dat"));
  library.Part("loopb.dat", kQuad + Reference("loopa.dat"));
  library.Part("badline.dat", std::string(kTriangle) + "3 16 0 0 0 1 0 zero 0 1 0\n" + kQuad);

  const auto result = RunCheck(library.Path());
  EXPECT_EQ(result.code, 1) << result.out << result.err;
  EXPECT_EQ(result.err, "");
  const Lines faults = Section(result.out, "faults:");
  ASSERT_EQ(faults.size(), 8u) << result.out;
  EXPECT_TRUE(faults[0].starts_with("parts/badline.dat: does not load: ")) << faults[0];
  const Lines rest(faults.begin() + 1, faults.end());
  EXPECT_EQ(rest, (Lines{
                      "parts/loopa.dat: The part file LOOPA.DAT references itself (LOOPA.DAT -> LOOPB.DAT -> LOOPA.DAT)",
                      "parts/loopb.dat: The part file LOOPB.DAT references itself (LOOPB.DAT -> LOOPA.DAT -> LOOPB.DAT)",
                      "parts/missing.dat: references GONE.DAT, which the library lacks",
                      "parts/primgap.dat: reaches p/gapprim.dat, which references ABSENT.DAT, which the library lacks",
                      "parts/self.dat: The part file SELF.DAT references itself (SELF.DAT -> SELF.DAT)",
                      "parts/throughgap.dat: reaches parts/s/gap.dat, which references NOTHERE.DAT, which the library lacks",
                      "parts/s/gap.dat: references NOTHERE.DAT, which the library lacks",
                  }))
      << result.out;
  EXPECT_NE(result.out.find("Checked 11 part files of " + library.Path()), std::string::npos) << result.out;
}

// What lies in the parts folder but cannot be read: the preview would show nothing, or an error.
#ifndef _WIN32
TEST(LibraryCheck, ALinkThatLeadsNowhereIsAFault) {
  FixtureLibrary library;
  library.Part("fine.dat", kTriangle);
  fs::create_symlink("nowhere.dat", fs::path(library.Path()) / "parts" / "dangling.dat");
  const auto result = RunCheck(library.Path());
  EXPECT_EQ(result.code, 1) << result.out << result.err;
  EXPECT_EQ(Section(result.out, "faults:"),
            (Lines{"parts/dangling.dat: is not a file the preview can read (not a regular file, or a link that leads nowhere)"}))
      << result.out;
}

// Windows has no permission that keeps the owner from reading (only a read-only attribute).
TEST(LibraryCheck, AFileWithoutReadPermissionIsAFaultNamingIt) {
  FixtureLibrary library;
  library.Part("fine.dat", kTriangle);
  library.Part("locked.dat", kTriangle);
  const fs::path locked = fs::path(library.Path()) / "parts" / "locked.dat";
  fs::permissions(locked, fs::perms::none);
  if (std::ifstream(locked).good())
    GTEST_SKIP() << "this account reads files without read permission (root, or a file system without it)";
  const auto result = RunCheck(library.Path());
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(result.code, 1) << result.out << result.err;
  const Lines faults = Section(result.out, "faults:");
  ASSERT_EQ(faults.size(), 1u) << result.out;
  EXPECT_TRUE(faults[0].starts_with("parts/locked.dat: does not load: ")) << faults[0];
  // The error names the file as the preview asked for it.
  EXPECT_NE(faults[0].find("LOCKED.DAT"), std::string::npos) << faults[0];
}

#endif

TEST(LibraryCheck, CountsThePolygonsThePreviewShows) {
  FixtureLibrary library;
  // A triangle and a primitive's quad used twice: three polygons; the edge line is not drawn.
  library.Part("three.dat", std::string(kTriangle) + Reference("prim.dat") + Reference("prim.dat") +
                                "2 24 0 0 0 1 1 1\n");
  library.Primitive("prim.dat", std::string(kQuad));
  library.Part("one.dat", kTriangle);
  const auto result = RunCheck(library.Path());
  EXPECT_EQ(result.code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("No faults."), std::string::npos) << result.out;
  const Lines largest = Section(result.out, "Largest:");
  ASSERT_EQ(largest.size(), 2u) << result.out;
  EXPECT_TRUE(largest[0].starts_with("parts/three.dat: ") && largest[0].ends_with(", 3 polygons")) << largest[0];
  EXPECT_TRUE(largest[1].starts_with("parts/one.dat: ") && largest[1].ends_with(", 1 polygons")) << largest[1];
}

// fan x fan x fan triangles through two levels of primitives.
void WriteSlowPart(const FixtureLibrary& library, int fan) {
  std::string top, mid, leaf;
  for (int i = 0; i < fan; ++i) {
    top += Reference("mid.dat");
    mid += Reference("leaf.dat");
    leaf += kTriangle;
  }
  library.Part("aslow.dat", top);
  library.Primitive("mid.dat", mid);
  library.Primitive("leaf.dat", leaf);
}

// The seconds the report gives the file under "Slowest:".
double ReportedSeconds(const std::string& report, const std::string& file) {
  for (const std::string& line : Section(report, "Slowest:"))
    if (line.starts_with(file + ": ")) return std::stod(line.substr(file.size() + 2));
  ADD_FAILURE() << file << " is not among the slowest:\n" << report;
  return 0;
}

// The slow file grows until it takes a time that a limit of a quarter of it tells clearly from
// the quick files' fractions of a millisecond, however fast the preview has become.
TEST(LibraryCheck, AFileOverTheTimeLimitIsAFaultAndTheCheckGoesOn) {
  constexpr double kClearlySlow = 0.08;
  FixtureLibrary library;
  library.Part("bquick.dat", kTriangle);
  library.Part("cquick.dat", kQuad);
  double slow = 0;
  for (const int fan : {20, 40, 80, 120}) {
    WriteSlowPart(library, fan);
    // The quicker of two checks: a first one may read the new file cold (under wine it once
    // took almost five times as long), and the limit below must be clearly under a warm read.
    slow = 0;
    for (int run = 0; run < 2; ++run) {
      const auto timed = RunCheck(library.Path(), {"--jobs", "1"});
      ASSERT_EQ(timed.code, 0) << timed.out << timed.err;
      const double seconds = ReportedSeconds(timed.out, "parts/aslow.dat");
      slow = run == 0 ? seconds : std::min(slow, seconds);
    }
    if (slow >= kClearlySlow) break;
  }
  ASSERT_GE(slow, kClearlySlow) << "even 1.7 million triangles load too fast to tell from a quick file";

  const double limit = slow / 4;
  const auto result = RunCheck(library.Path(), {"--jobs", "1", "--time-limit", std::to_string(limit)});
  EXPECT_EQ(result.code, 1) << result.out << result.err;
  const Lines faults = Section(result.out, "faults:");
  ASSERT_EQ(faults.size(), 1u) << result.out;
  EXPECT_TRUE(faults[0].starts_with("parts/aslow.dat: takes longer than the limit of ")) << faults[0];
  // The files after it were still checked.
  EXPECT_NE(result.out.find("parts/bquick.dat: "), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("parts/cquick.dat: "), std::string::npos) << result.out;
}

struct UsageCase {
  Lines Arguments;
  const char* Message;
};

TEST(LibraryCheck, AWrongCommandLineIsAUsageError) {
  const UsageCase cases[] = {
      {{"--check", "--jobs", "0"}, "--jobs needs a positive number, not \"0\""},
      {{"--check", "--jobs", "two"}, "--jobs needs a positive number, not \"two\""},
      {{"--check", "--time-limit", "-1"}, "--time-limit needs a positive number, not \"-1\""},
      {{"--jobs", "2"}, "--jobs needs --check"},
      {{"--check", "--generate"}, "--check takes none of --generate, --json and --config"},
      {{"--check", "--json"}, "--check takes none of --generate, --json and --config"},
  };
  for (const UsageCase& usage : cases) {
    const auto result = test::RunCommand(app::RunCatalogueCommand, usage.Arguments);
    EXPECT_EQ(result.code, 2) << usage.Message;
    EXPECT_TRUE(result.err.starts_with(std::string("pawnsmith catalogue: ") + usage.Message + "\n")) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST(LibraryCheck, AFolderWithoutPartsIsNamed) {
  test::TempFolder empty;
  const auto result = RunCheck(empty.Path().string());
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "pawnsmith catalogue: The LDraw folder " + empty.Path().string() + " has no parts folder.\n");
}

TEST(LibraryCheck, WorkerLinesKeepTabsLineEndsAndBackslashes) {
  app::PartFileOutcome outcome;
  outcome.File = "parts/s/a b.dat";
  outcome.Polygons = 143966;
  outcome.Seconds = 0.1;
  outcome.Faults = {"does not load: line\t1\r\nof S\\X.DAT", "", "\\t is no tab"};
  const std::string line = app::OutcomeLine(outcome);
  ASSERT_EQ(line.find('\n'), line.size() - 1) << line;
  const app::PartFileOutcome back = app::OutcomeFromLine(std::string_view(line).substr(0, line.size() - 1));
  EXPECT_EQ(back.File, outcome.File);
  EXPECT_EQ(back.Polygons, outcome.Polygons);
  EXPECT_EQ(back.Seconds, outcome.Seconds);
  EXPECT_EQ(back.Faults, outcome.Faults);
}

// Linux only: under wine each of the sweep's hundred thousand file opens searches a folder for
// the name's case, which takes the sequential Windows sweep many minutes. The fixture libraries
// above hold the Windows build to the same faults.
#ifndef _WIN32
TEST(LibraryCheck, TheSharedLibraryLacksExactlyTwoLogos) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const auto result = RunCheck(test::SharedLDrawLibrary().string());
  EXPECT_EQ(result.code, 1) << result.err;
  EXPECT_EQ(Section(result.out, "faults:"), (Lines{
                                                      "parts/973py9.dat: references LOGOMOBIL01.DAT, which the library lacks",
                                                      "parts/973py9.dat: references LOGOMICHL05.DAT, which the library lacks",
                                                      "parts/973pya.dat: references LOGOMOBIL01.DAT, which the library lacks",
                                                      "parts/973pya.dat: references LOGOMICHL05.DAT, which the library lacks",
                                                  }))
      << result.out;
}
#endif

}  // namespace
}  // namespace pawnsmith
