/*
 * Sets up throwaway LDraw libraries and flattens models in two ways so that their results can be
 * compared. Flatten uses the model's own resolution, while FlattenThroughText finds, loads,
 * recolours and transforms each referenced file and copies it as text. Both look up files through
 * the process-wide base folder, so a scope must be alive while they run. ExpectSameElements then
 * compares the two models element by element.
 */
#include "tests/ldraw/LDrawFixture.h"

#include <optional>
#include <typeinfo>

#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"

namespace fs = std::filesystem;

namespace pawnsmith::test {

// The old folder is saved in the initialiser list, before the body replaces it.
BaseFolderScope::BaseFolderScope(const std::string& folder) : saved_(LDrawBaseFolder()) {
  SetLDrawBaseFolder(folder);
}

BaseFolderScope::~BaseFolderScope() { SetLDrawBaseFolder(saved_); }

// base_ is built from temp_, so temp_ must stay declared first in the class.
FixtureLibrary::FixtureLibrary() : base_((temp_.Path() / "ldraw").string() + "\\") {
  for (const char* folder : {"ldraw/parts/s", "ldraw/p/48", "models"}) fs::create_directories(temp_.Path() / folder);
}

void FixtureLibrary::Write(const fs::path& relative, const std::string& bytes) const {
  WriteTextFile(relative.is_absolute() ? relative : Root() / relative, bytes);
}

void AddTopReference(TDATModel& model, const std::string& name, int color) {
  model.AddLine("1 " + std::to_string(color) + " 0 0 0 1 0 0 0 1 0 0 0 1 " + name);
}

void Flatten(TDATModel& model) {
  for (int i = 0; i < model.Count();) {
    // After a success the index stays, because the copied elements now begin there and may be
    // references themselves.
    if (dynamic_cast<TDATSubPart*>(&model.Elements(i)) && model.ResolveSubfile(i)) continue;
    ++i;
  }
}

namespace {

// The first hit wins: model folder, then PARTS, then P. The names are simply joined, so each
// folder must end in a separator.
std::optional<std::string> Find(const TDATModel& model, const std::string& name) {
  for (const std::string& candidate :
       {model.ModelFolder + name, LDrawBaseFolder() + "PARTS\\" + name, LDrawBaseFolder() + "P\\" + name}) {
    if (auto found = files::FindFile(candidate)) return found;
  }
  return std::nullopt;
}

bool ResolveThroughText(TDATModel& model, int index) {
  auto* reference = dynamic_cast<TDATSubPart*>(&model.Elements(index));
  if (!reference) return false;
  const auto path = Find(model, reference->FullFileName());
  if (!path) return false;
  TDATModel file;
  file.LoadFromFile(*path);
  if (file.Count() == 0) return false;
  // Colour 16 takes over the colour of the reference; other colours stay.
  for (int n = 0; n < file.Count(); ++n) {
    if (auto* e = dynamic_cast<TDATElement*>(&file.Elements(n)); e && e->Color == 16) e->Color = reference->Color;
  }
  file.ApplyMatrixAll(reference->Matrix, false);
  model.DeleteElement(index);
  // Inserting from last to first at the same index keeps the file's order.
  for (int n = file.Count() - 1; n >= 0; --n) model.InsertLine(index, file.Elements(n).GetLineText());
  return true;
}

}  // namespace

void FlattenThroughText(TDATModel& model) {
  for (int i = 0; i < model.Count();) {
    if (ResolveThroughText(model, i)) continue;
    ++i;
  }
}

std::vector<std::string> Lines(const TDATCustomModel& model) {
  std::vector<std::string> lines;
  for (int i = 0; i < model.Count(); ++i) lines.push_back(model.Elements(i).GetLineText());
  return lines;
}

void ExpectSameElements(const TDATCustomModel& actual, const TDATCustomModel& expected) {
  ASSERT_EQ(actual.Count(), expected.Count());
  int reported = 0;
  // Stops after five differences to keep the output short.
  for (int i = 0; i < actual.Count() && reported < 5; ++i) {
    const TDATType& a = actual.Elements(i);
    const TDATType& e = expected.Elements(i);
    // Text alone is not enough, since 0.1231 and 0.1234 both print as 0.123; the cells are
    // compared exactly below.
    bool same = typeid(a) == typeid(e) && a.LineType() == e.LineType() && a.GetLineText() == e.GetLineText();
    if (same) {
      if (auto* ae = dynamic_cast<const TDATElement*>(&a)) {
        auto& ee = dynamic_cast<const TDATElement&>(e);
        same = ae->Color == ee.Color && ae->Matrix == ee.Matrix && ae->PositionDecimalPlaces == ee.PositionDecimalPlaces &&
               ae->RotationDecimalPlaces == ee.RotationDecimalPlaces;
      }
      if (auto* as = dynamic_cast<const TDATSubPart*>(&a)) {
        auto& es = dynamic_cast<const TDATSubPart&>(e);
        same = same && as->SubPart() == es.SubPart() && as->SubPartExt() == es.SubPartExt();
      }
    }
    if (!same) {
      ADD_FAILURE() << "element " << i << " differs: " << a.GetLineText() << " | " << e.GetLineText();
      ++reported;
    }
  }
}

}  // namespace pawnsmith::test
