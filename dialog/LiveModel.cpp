// The live model file the outside viewers watch, and starting those viewers.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files/Files.h"
#include "dialog/MinifigWindow.h"
#include "dialog/ViewerCommands.h"
#include "base/Errors.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/process/ProcessLauncher.h"

namespace pawnsmith {

namespace {

[[noreturn]] void ThrowWriteError(const std::string& path, const char* what) {
  const int error = errno;
  std::string reason = error ? std::error_code(error, std::generic_category()).message() : what;
  std::error_code ec;
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    reason = "the folder " + folder.string() + " does not exist";
  throw EInOutError("Cannot write the live model file " + path + ": " + reason);
}

}  // namespace

void TfrmMinifig::WriteLiveModel() {
  // The library's folders are upper case on Windows and usually lower case elsewhere; the file
  // goes into whichever MODELS folder there is, and no folder is made.
  // The figure comes first: its first pose also puts the arm and hand parts the preview loads
  // next into their slots, whether or not the file can be written.
  FigureText = Editor.FigureText();
  const std::string path = files::MapPathForWriting(LiveModelPath(LDrawBaseFolder()));
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) ThrowWriteError(path, "it cannot be created");
  errno = 0;
  file << FigureText << "\r\n";
  file.flush();
  if (!file) ThrowWriteError(path, "writing failed");
  file.close();
  if (!file) ThrowWriteError(path, "closing failed");
}

// The viewer gets the file it can open: on Windows the joined name itself, elsewhere the same
// file's real path in the library (its backslashes and upper-case folders mapped).
static std::string ViewerModelPath() { return files::MapPathForWriting(LiveModelPath(LDrawBaseFolder())); }

void TfrmMinifig::btnL3LabClick(ui::Control&) {
  LaunchViewer(L3LabCommandLine(configuration_.L3LabDir, ViewerModelPath()));
}

void TfrmMinifig::btnLDViewClick(ui::Control&) {
  LaunchViewer(LDViewCommandLine(configuration_.LDViewDir, ViewerModelPath()));
}

// The viewer runs on its own; whether it started is not shown (the user sees it or not).
bool TfrmMinifig::LaunchViewer(const std::string& commandLine) {
  return platform::LaunchProcess(commandLine);
}

}  // namespace pawnsmith
