#pragma once
// Helpers shared by the suites: the real LDraw library beside the checkout, and scratch folders.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/MissingDependency.h"
#include "tests/support/SharedLDraw.h"

namespace pawnsmith::test {

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// A writable LDraw folder inside a temporary folder: PARTS, P and parts.lst link to the shared
// library, and MODELS is a real, empty folder. Under wine, which cannot make links, it is one
// folder the build linked beforehand, its MODELS folder emptied for each object.
class WritableLDrawLibrary {
public:
  explicit WritableLDrawLibrary(const std::filesystem::path& library);
  const std::filesystem::path& Path() const { return root_; }

private:
  TempFolder temp_;
  std::filesystem::path root_;
};

void WriteTextFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace pawnsmith::test

// Skips the current test, saying why, when the shared LDraw library is absent (fails under CI=true).
#define PAWNSMITH_REQUIRE_SHARED_LDRAW()                                                              \
  do {                                                                                                \
    if (::pawnsmith::test::SharedLDrawLibrary().empty())                                              \
      PAWNSMITH_SKIP_WITHOUT("the LDraw library", ::pawnsmith::test::kSharedLDrawAbsent);              \
  } while (0)
