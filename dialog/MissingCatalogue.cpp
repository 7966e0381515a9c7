// A dialog started without a MiniPart.ini says so once at start-up, naming the file it looked
// for, and offers to write one for the user's LDraw library. The writing runs once the dialog is
// on the screen, with its progress in a label, and the lists are then filled from the new file in
// the same activation (besides the start-up's one filling).
#include <filesystem>
#include <string>

#include "base/Errors.h"
#include "catalogue/generate/Generator.h"
#include "dialog/MinifigWindow.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/ReplaceFile.h"

namespace pawnsmith {

namespace {

constexpr int kPercent = 100;

// The library folder as the generator takes it: without the separator start-up appended.
std::string LibraryFolder() {
  std::string folder = LDrawBaseFolder();
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace

std::string MissingCatalogueText(const std::string& path) {
  return "The part catalogue " + path + " was not found, so the part and colour lists are empty.";
}

std::string CatalogueOfferText(const std::string& path, const std::string& library) {
  return MissingCatalogueText(path) + "\r\n\r\nWrite one now for the LDraw library in " + library +
         "? This reads every part of the library.";
}

void TfrmMinifig::ReportMissingCatalogue() {
  const std::string library = LibraryFolder();
  if (library.empty()) {
    App().ShowMessage(MissingCatalogueText(configuration_.HostMiniPartPath), ui::MessageKind::Information);
    return;
  }
  if (App().AskYesNo(CatalogueOfferText(configuration_.HostMiniPartPath, library)))
    OnShown = [this, shown = OnShown] {
      if (shown) shown();
      WriteMissingCatalogue();
    };
}

std::string TfrmMinifig::SaveCatalogue(const std::string& text) {
  try {
    platform::ReplaceFileContents(configuration_.HostMiniPartPath, text);
    return configuration_.HostMiniPartPath;
  } catch (const EInOutError&) {
    // A host folder the user may not write to (under Program Files): the user's own place.
    if (configuration_.UserMiniPartPath.empty()) throw;
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(configuration_.UserMiniPartPath).parent_path(), ignored);
  platform::ReplaceFileContents(configuration_.UserMiniPartPath, text);
  return configuration_.UserMiniPartPath;
}

void TfrmMinifig::WriteMissingCatalogue() {
  int shownPercent = -1;
  auto show = [&](int percent) {
    if (percent == shownPercent) return;
    shownPercent = percent;
    lblCatalogueProgress.SetCaption("Writing MiniPart.ini: " + std::to_string(percent) + " %");
    App().ShowPendingChanges();
  };
  lblCatalogueProgress.SetVisible(true);
  struct Hide {
    ui::Label& label;
    ~Hide() { label.SetVisible(false); }
  } hide{lblCatalogueProgress};
  show(0);
  const std::string text = catalogue::GenerateMiniPart(LibraryFolder(), [&](std::size_t done, std::size_t total) {
    show(total == 0 ? kPercent : static_cast<int>(done * kPercent / total));
  });
  configuration_.MiniPartPath = SaveCatalogue(text);
  configuration_.MiniPartIni = IniFile::FromText(text);
  configuration_.MiniPartFound = true;

  // The start-up's filling once more, from the new file.
  FillPartLists();
  FillColorLists();
  LoadStartPreviews();
  UpdateModelView();
  ShowBackgroundColor();
  Guard([&] { WriteLiveModel(); });
  App().ShowMessage("The part catalogue was written to " + configuration_.MiniPartPath + ".",
                    ui::MessageKind::Information);
}

}  // namespace pawnsmith
