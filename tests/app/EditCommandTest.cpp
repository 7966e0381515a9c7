// pawnsmith edit as the editor's stand-in, with a stub plug-in: which texts reach the file, and
// that a file the user did not change (or that cannot be handled) stays exactly as it was.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/CommandRunner.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

using test::ReadTextFile;
using test::RunCommand;
using test::TempFolder;
using test::WriteTextFile;

// The line the tests expect the stub plug-in to add, with its CRLF; it has to match the stub's
// output byte for byte.
constexpr const char* kStubLine = "1 16 0 0 0 1 0 0 0 1 0 0 0 1  STUB.DAT\r\n";

// The stub is named first, so a "--plugin" among the arguments comes later and is the one that
// counts. The "missing plug-in" case relies on this.
test::CommandResult RunEdit(const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"--plugin", PAWNSMITH_STUB_PLUGIN};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return RunCommand(app::RunEditCommand, all);
}

// The order of a directory_iterator is unspecified; comparing with a list is sound here because
// one name is expected.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(EditCommandTest, TheTextHandedBackReplacesTheFile) {
  TempFolder folder;
  const auto file = folder / "figure.ldr";
  WriteTextFile(file, "0 My model\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1  3001.DAT\r\n");
  const auto result = RunEdit({file.string()});
  EXPECT_EQ(result.code, 0) << result.err;
  // The old text comes back whole, then an empty line, then the stub's line.
  EXPECT_EQ(ReadTextFile(file), std::string("0 My model\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1  3001.DAT\r\n\r\n") + kStubLine);
  // Written beside and renamed over: nothing else is left in the folder.
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"figure.ldr"});
}

TEST(EditCommandTest, AFileThatDoesNotExistStartsEmpty) {
  TempFolder folder;
  const auto file = folder / "new.ldr";
  const auto result = RunEdit({file.string()});
  EXPECT_EQ(result.code, 0) << result.err;
  // With no old text, the empty line and the stub's line are all that is written.
  EXPECT_EQ(ReadTextFile(file), std::string("\r\n") + kStubLine);
}

TEST(EditCommandTest, AnUnchangedTextLeavesTheFileUntouched) {
  TempFolder folder;
  const auto file = folder / "figure.ldr";
  // The content steers the stub: with "0 cancel" the text counts as unchanged, and "0 fail"
  // further down makes it hand none back.
  WriteTextFile(file, "0 cancel\n");
  const auto before = std::filesystem::last_write_time(file);
  const auto result = RunEdit({file.string()});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(ReadTextFile(file), "0 cancel\n");
  // Catches a rewrite with the same bytes, which comparing the contents would miss.
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
  EXPECT_NE(result.out.find("unchanged"), std::string::npos);
}

TEST(EditCommandTest, FailuresLeaveTheFileAsItWas) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> arguments;  // FILE is added
    const char* message;
  };
  // The NUL case gives its length, 15, because a string built from the bare literal would end
  // before the NUL, after the 7 characters of "0 model".
  const Case cases[] = {
      {"no callback", "0 fail\r\n", {}, "handed no text back"},
      {"NUL byte", std::string("0 model\0 rest\r\n", 15), {}, "NUL byte"},
      {"missing plug-in", "0 model\r\n", {"--plugin", "no-such-plugin.so"}, "no-such-plugin.so"},
      {"missing library folder", "0 model\r\n", {"--ldraw", "no-such-ldraw-folder"}, "no-such-ldraw-folder (--ldraw)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder / "figure.ldr";
    WriteTextFile(file, c.content);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back(file.string());
    const auto result = RunEdit(arguments);
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(ReadTextFile(file), c.content);
    // Also rules out a temporary file left behind by the failed run.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"figure.ldr"});
  }
}

TEST(EditCommandTest, AWrongCommandLineIsAUsageError) {
  // RunEdit is avoided here, as it would put a "--plugin" before these arguments. Code 2 marks a
  // wrong command line, against 1 for the failures above; an empty "--ldraw" value belongs to the
  // former, a folder that does not exist to the latter.
  for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"a.ldr", "b.ldr"},
                                std::vector<std::string>{"--frobnicate", "a.ldr"},
                                std::vector<std::string>{"--ldraw", "", "a.ldr"}}) {
    const auto result = RunCommand(app::RunEditCommand, arguments);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("Usage: pawnsmith edit"), std::string::npos);
  }
  const auto help = RunCommand(app::RunEditCommand, {"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("LDRAWDIR"), std::string::npos);
}

}  // namespace
}  // namespace pawnsmith
