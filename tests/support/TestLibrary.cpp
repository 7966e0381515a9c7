#include "tests/support/TestLibrary.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace pawnsmith::test {

TempFolder::TempFolder() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("pawnsmith-test-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

WritableLDrawLibrary::WritableLDrawLibrary(const fs::path& library) : root_(temp_.Path() / "ldraw") {
#ifdef PAWNSMITH_LINKED_LDRAW
  // Without symbolic links (wine) a copy would take the whole library, read-only, each time. The
  // folder the build host linked to it serves instead, with its MODELS folder emptied for every
  // user; the tests of one program run one after another.
  const fs::path linked = fs::absolute(fs::path(PAWNSMITH_LINKED_LDRAW));
  std::error_code linkedError;
  if (fs::equivalent(linked / "parts.lst", library / "parts.lst", linkedError)) {
    fs::remove_all(linked / "models");
    fs::create_directories(linked / "models");
    root_ = linked;
    return;
  }
#endif
  fs::create_directories(root_ / "models");
  for (const auto& entry : fs::directory_iterator(library)) {
    std::error_code ec;
    fs::create_symlink(entry.path(), root_ / entry.path().filename(), ec);
    if (ec) fs::copy(entry.path(), root_ / entry.path().filename(), fs::copy_options::recursive);
  }
}

void WriteTextFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadTextFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace pawnsmith::test
