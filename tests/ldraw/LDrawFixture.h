#pragma once
// Small LDraw libraries in temporary folders, and the flattening the preview does.
#include <filesystem>
#include <string>
#include <vector>

#include "ldraw/DATModel.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {

// The process-wide LDraw base folder, restored when the object goes.
class BaseFolderScope {
public:
  explicit BaseFolderScope(const std::string& folder);
  ~BaseFolderScope();
  BaseFolderScope(const BaseFolderScope&) = delete;
  BaseFolderScope& operator=(const BaseFolderScope&) = delete;

private:
  std::string saved_;
};

// A library root with lower-case parts/, parts/s/, p/ and p/48/, a separate model folder, and
// the base folder set as the host's settings give it (the root followed by a backslash).
class FixtureLibrary {
public:
  FixtureLibrary();
  std::filesystem::path Root() const { return temp_.Path() / "ldraw"; }
  std::filesystem::path Models() const { return temp_.Path() / "models"; }
  // Writes bytes to a file below the root ("parts/a.dat") or anywhere (absolute path).
  void Write(const std::filesystem::path& relative, const std::string& bytes) const;

private:
  TempFolder temp_;
  BaseFolderScope base_;
};

// A model holding one reference line, as the preview starts one part.
void AddTopReference(TDATModel& model, const std::string& name, int color = 16);

// Resolves every reference, as the preview walks the list.
void Flatten(TDATModel& model);

// The same walk done the long way, through the text of every copied element; the standard
// the fast resolution must match.
void FlattenThroughText(TDATModel& model);

std::vector<std::string> Lines(const TDATCustomModel& model);

// Class, colour, line type and every matrix cell of each element agree.
void ExpectSameElements(const TDATCustomModel& actual, const TDATCustomModel& expected);

}  // namespace pawnsmith::test
