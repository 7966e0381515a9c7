// The dialog's size in the user's Dialog.ini.
#include "dialog/DialogSize.h"

#include <filesystem>

#include "base/DecimalInteger.h"
#include "config/IniFile.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith {

namespace {

// Stores the dialog's client size in an INI file that lies next to the user's MiniPart.ini.
// DialogSizePath gives the path, empty when there is no such folder, and reading treats an empty
// path as no saved size.
constexpr const char* kFileName = "Dialog.ini";
constexpr const char* kSection = "Dialog";
constexpr const char* kWidthKey = "Width";
constexpr const char* kHeightKey = "Height";

}  // namespace

std::string DialogSizePath(const std::string& userMiniPartPath) {
  if (userMiniPartPath.empty()) return "";
  return (std::filesystem::path(userMiniPartPath).parent_path() / kFileName).string();
}

std::optional<ClientSize> ReadDialogSize(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // A file that cannot be read counts as no saved size instead of an error.
  try {
    const IniFile file = IniFile::Load(path);
    const auto width = file.Find(kSection, kWidthKey), height = file.Find(kSection, kHeightKey);
    if (!width || !height) return std::nullopt;
    const auto w = TryParseDecimalInteger(*width), h = TryParseDecimalInteger(*height);
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return ClientSize{*w, *h};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void SaveDialogSize(const std::string& path, ClientSize size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Starts from the file as it is, so its other lines survive; one that cannot be read throws
  // here, before anything is overwritten.
  IniFile file = IniFile::Load(path);
  file.WriteString(kSection, kWidthKey, DecimalText(size.Width));
  file.WriteString(kSection, kHeightKey, DecimalText(size.Height));
  platform::ReplaceFileContents(path, file.Text());
}

}  // namespace pawnsmith
