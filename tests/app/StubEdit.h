#pragma once
// pawnsmith edit with a stub plug-in, in-process: what it wrote, and whether the stub's dialog
// was reached at all (the stub notes each activation in the file PAWNSMITH_STUB_LOG names).
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/edit/PluginHost.h"
#include "tests/app/CommandRunner.h"
#include "tests/process/RecordArgsStandIn.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {

// The line the stub appends, as "Create" appends the figure.
inline constexpr const char* kStubLine = "1 16 0 0 0 1 0 0 0 1 0 0 0 1  STUB.DAT\r\n";

struct EditRun {
  test::CommandResult result;
  bool dialogCalled = false;
};

// Runs pawnsmith edit --plugin plugin ARGUMENTS... as a build whose own plug-in shows its dialog
// as builtPlugin says.
inline EditRun RunStubEdit(const std::string& plugin, const std::vector<std::string>& arguments,
                           app::PluginUserInterface builtPlugin = app::BuiltPluginUserInterface()) {
  TempFolder logFolder;
  const std::filesystem::path log = logFolder / "calls";
  const ScopedEnvironment variable("PAWNSMITH_STUB_LOG", log.string().c_str());
  std::vector<std::string> all{"--plugin", plugin};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<std::string_view> views(all.begin(), all.end());
  std::ostringstream out, err;
  EditRun run;
  run.result.code = app::RunEditCommandWith(views, out, err, builtPlugin);
  run.result.out = out.str();
  run.result.err = err.str();
  run.dialogCalled = std::filesystem::exists(log);
  return run;
}

// The names in a folder, to see that nothing was left or taken away.
inline std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace pawnsmith::test
