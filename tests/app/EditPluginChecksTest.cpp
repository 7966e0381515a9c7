// pawnsmith edit and the plug-in it loads: a plug-in of this build that has no user interface,
// or no display to show it on, is never called; a bare library name is a file in this folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/StubEdit.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;
using test::EditRun;
using test::ReadTextFile;
using test::TempFolder;
using test::WriteTextFile;
using ScopedVariable = test::ScopedEnvironment;

// The stub under the real plug-in's file name, which the host's knowledge of its build covers.
class BuiltPluginStandIn : public testing::Test {
protected:
  void SetUp() override {
    fs::copy_file(PAWNSMITH_STUB_PLUGIN, plugin_);
    WriteTextFile(file_, "0 old\r\n");
  }
  EditRun Run(app::PluginUserInterface userInterface) {
    return test::RunStubEdit(plugin_.string(), {file_.string()}, userInterface);
  }
  void ExpectRefused(const EditRun& run, const std::vector<std::string>& phrases) {
    EXPECT_EQ(run.result.code, 1);
    EXPECT_FALSE(run.dialogCalled);
    for (const std::string& phrase : phrases)
      EXPECT_NE(run.result.err.find(phrase), std::string::npos) << phrase << "\n" << run.result.err;
    EXPECT_EQ(ReadTextFile(file_), "0 old\r\n");
  }
  TempFolder folder_;
  fs::path plugin_ = folder_ / platform::SharedLibrary::FileName("PluginPawnsmith");
  fs::path file_ = folder_ / "t.ldr";
};

TEST_F(BuiltPluginStandIn, APluginBuiltWithoutAUserInterfaceIsNotCalled) {
  ExpectRefused(Run(app::PluginUserInterface::None), {"has no user interface", "PAWNSMITH_BUILD_QT"});
}

TEST_F(BuiltPluginStandIn, WithoutADisplayTheDesktopPluginIsNotCalled) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows always has its desktop";
#else
  const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  {
    const ScopedVariable display("DISPLAY", nullptr);
    ExpectRefused(Run(app::PluginUserInterface::Desktop), {"DISPLAY", "xvfb-run pawnsmith edit"});
  }
  {
    // A display number nobody serves, as after an Xvfb has gone.
    const ScopedVariable display("DISPLAY", ":59999");
    ExpectRefused(Run(app::PluginUserInterface::Desktop), {":59999", "cannot be reached", "xvfb-run"});
  }
  // A plug-in under any other name is taken as it comes: the stub needs no display.
  const ScopedVariable display("DISPLAY", nullptr);
  const EditRun other = test::RunStubEdit(PAWNSMITH_STUB_PLUGIN, {file_.string()}, app::PluginUserInterface::Desktop);
  EXPECT_EQ(other.result.code, 0) << other.result.err;
  EXPECT_TRUE(other.dialogCalled);
#endif
}

TEST(EditPluginChecks, ABarePluginNameIsAFileInTheCurrentFolder) {
  // The system's loader would find libm in its own folders; as a path in this folder it is
  // not there.
  const std::string systemLibrary = platform::SharedLibrary::FileName(
#ifdef _WIN32
      "kernel32"
#else
      "libm"
#endif
  );
  TempFolder folder;
  const EditRun missing = test::RunStubEdit(systemLibrary, {(folder / "t.ldr").string()});
  EXPECT_EQ(missing.result.code, 1);
  EXPECT_NE(missing.result.err.find((fs::current_path() / systemLibrary).string() + " does not exist"),
            std::string::npos)
      << missing.result.err;
  EXPECT_EQ(missing.result.err.find("lacks its exports"), std::string::npos) << missing.result.err;

  // The stub by its bare name, from its own folder.
  const fs::path stub(PAWNSMITH_STUB_PLUGIN);
  const fs::path previous = fs::current_path();
  fs::current_path(stub.parent_path());
  const EditRun found = test::RunStubEdit(stub.filename().string(), {(folder / "t.ldr").string()});
  fs::current_path(previous);
  EXPECT_EQ(found.result.code, 0) << found.result.err;
  EXPECT_TRUE(found.dialogCalled);
}

}  // namespace
}  // namespace pawnsmith
