// Loading one part file through the dialog's own preview, timed, and collecting its faults:
// the error that stopped the load, the references the preview left out because they loop back,
// and the references that lead to no file.
#include "app/catalogue/PartFileCheck.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <random>

#include "catalogue/generate/MissingReferences.h"
#include "dialog/MinifigWindow.h"
#include "ldraw/LDrawBaseFolder.h"
#include "toolkit/headless/HeadlessApplication.h"

namespace pawnsmith::app {

namespace {

// The sentence the preview closes its list of looping references with; the list itself is
// the fault.
constexpr std::string_view kPreviewClosing = "The preview of ";

void AddLoopFaults(const std::string& message, std::vector<std::string>& faults) {
  std::string_view rest = message;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && !line.starts_with(kPreviewClosing)) faults.emplace_back(line);
  }
}

// Names below the base folder as the listing and the file lookup give them: the same file
// whatever the case and separator.
bool SameFile(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// No registry, no environment, and a host folder that does not exist: no MiniPart.ini and no
// library, whatever the current folder holds, so that the start-up writes nothing anywhere.
ConfigurationSources NoConfiguration(MessageReporter* messages) {
  ConfigurationSources sources;
  sources.HostFolder = (std::filesystem::temp_directory_path() /
                        ("pawnsmith-check-no-host-" + std::to_string(std::random_device()())) / "")
                           .string();
  sources.Environment = [](const std::string&) { return std::string(); };
  sources.Messages = messages;
  return sources;
}

}  // namespace

struct PartFileChecker::Parts {
  explicit Parts(const std::string& folder) : dialog(application, NoConfiguration), references(folder) {}
  ui::HeadlessApplication application;
  TfrmMinifig dialog;
  catalogue::MissingReferences references;
};

PartFileChecker::PartFileChecker(const std::string& ldrawFolder)
    : parts_(std::make_unique<Parts>(ldrawFolder)) {
  SetLDrawBaseFolder(ldrawFolder + "\\");
}

PartFileChecker::~PartFileChecker() = default;

PartFileOutcome PartFileChecker::Check(const std::string& file, const std::string& reference) {
  PartFileOutcome outcome;
  outcome.File = file;
  TDATSubPart slot;
  slot.SetSubPart(reference);
  // Any slot: each has a preview object of its own, and the figure is not involved.
  scene::DummyCube& preview = *parts_->dialog.Row(SlotHead).Preview;
  parts_->application.ClearMessages();

  const auto start = std::chrono::steady_clock::now();
  try {
    parts_->dialog.LoadSlotPreview(slot, preview);
  } catch (const std::exception& error) {
    outcome.Faults.push_back(std::string("does not load: ") + error.what());
  }
  outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.Polygons = preview.Polygons().Count();

  // Listed, but what the preview finds under the name is no file: it would show nothing.
  if (!parts_->references.Finds(slot.FullFileName()))
    outcome.Faults.push_back("is not a file the preview can read (not a regular file, or a link that leads nowhere)");
  for (const ui::RecordedMessage& message : parts_->application.Messages())
    AddLoopFaults(message.Text, outcome.Faults);
  for (const catalogue::MissingReference& missing : parts_->references.ReachedFrom(slot.FullFileName())) {
    const std::string lacked = "references " + missing.Name + ", which the library lacks";
    outcome.Faults.push_back(SameFile(missing.Holder, file) ? lacked : "reaches " + missing.Holder + ", which " + lacked);
  }
  preview.Polygons().Clear();
  return outcome;
}

}  // namespace pawnsmith::app
