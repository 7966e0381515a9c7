// Loading one part file as the preview loads it (PartPreview), timed, and telling what it left
// out as faults: the error that stopped the load, the references it left out because they loop
// back, and the references that lead to no file.
#include "app/catalogue/PartFileCheck.h"

#include <algorithm>
#include <chrono>

#include "ldraw/DATSubPart.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/PartFileCache.h"
#include "preview/PartPreview.h"

namespace pawnsmith::app {

namespace {

char FoldName(char c) { return c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names below the base folder as the listing and the file lookup give them: the same file
// whatever the case and separator.
bool SameFile(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldName(x) == FoldName(y); });
}

// Where the preview found a file, below the base folder and in the library's own lower case
// ("parts/s/3001s01.dat", "p/4-4disc.dat"), the same on every system.
std::string ShownBelowBase(const std::string& path) {
  const std::string& base = LDrawBaseFolder();
  std::string shown = path.starts_with(base) ? path.substr(base.size()) : path;
  std::transform(shown.begin(), shown.end(), shown.begin(), FoldName);
  return shown;
}

}  // namespace

struct PartFileChecker::Parts {
  PartFileCache files;
  PartPreview preview{files};
};

PartFileChecker::PartFileChecker(const std::string& ldrawFolder) : parts_(std::make_unique<Parts>()) {
  SetLDrawBaseFolder(ldrawFolder + "\\");
}

PartFileChecker::~PartFileChecker() = default;

PartFileOutcome PartFileChecker::Check(const std::string& file, const std::string& reference) {
  PartFileOutcome outcome;
  outcome.File = file;
  TDATSubPart part;
  part.SetSubPart(reference);

  const auto start = std::chrono::steady_clock::now();
  const PartLeftOut& leftOut = parts_->preview.Load(part.FullFileName());
  outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.Polygons = static_cast<long>(parts_->preview.Mesh().Polygons.size());

  if (leftOut.Failure) outcome.Faults.push_back("does not load: " + *leftOut.Failure);
  // Listed, but what the preview finds under the name is no file: it would show nothing.
  const auto itself = [](const UnfoundReference& missing) { return missing.HolderPath.empty(); };
  if (std::any_of(leftOut.Missing.begin(), leftOut.Missing.end(), itself))
    outcome.Faults.push_back("is not a file the preview can read (not a regular file, or a link that leads nowhere)");
  outcome.Faults.insert(outcome.Faults.end(), leftOut.SelfReferences.begin(), leftOut.SelfReferences.end());
  for (const UnfoundReference& missing : leftOut.Missing) {
    if (itself(missing)) continue;
    const std::string holder = ShownBelowBase(missing.HolderPath);
    const std::string lacked = "references " + missing.Name + ", which the library lacks";
    outcome.Faults.push_back(SameFile(holder, file) ? lacked : "reaches " + holder + ", which " + lacked);
  }
  return outcome;
}

}  // namespace pawnsmith::app
