// Part files of any bytes, resolved recursively as the preview does: the input's parts (split at
// NUL bytes) are a.dat, b.dat and c.dat in the model's folder, below the real library, and the top
// model references a.dat. Every outcome is a flattened model, a reported loop or an error with a
// message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/Errors.h"
#include "ldraw/DATModel.h"
#include "ldraw/LDrawBaseFolder.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/SharedLDraw.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileNames[] = {"a.dat", "b.dat", "c.dat"};
// A few files can multiply into more elements than a run should wait for (each of a thousand
// references to a file of a thousand): the walk stops there, as it is not a fault of the reader.
constexpr int kMaxElements = 200000;

// The model's folder for the whole run, removed when the run ends.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "pawnsmith-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fuzz::Fail("no temporary folder");
    path = pattern;
    const fs::path library = test::SharedLDrawLibrary();
    // Without the library the files still resolve among themselves.
    if (!library.empty()) SetLDrawBaseFolder(library.string() + "\\");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

const fs::path& ModelFolder() {
  static const ScratchFolder folder;
  return folder.path;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace
}  // namespace pawnsmith

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnsmith;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path& folder = ModelFolder();
  std::size_t pos = 0;
  for (std::size_t f = 0; f < std::size(kFileNames); ++f) {
    const bool last = f + 1 == std::size(kFileNames);
    std::size_t end = last ? input.size() : input.find('\0', pos);
    if (end == std::string_view::npos || pos > input.size()) end = input.size();
    WriteFile(folder / kFileNames[f], pos <= input.size() ? input.substr(pos, end - pos) : "");
    pos = end + 1;
  }

  TDATModel model;
  model.ModelFolder = folder.string() + "/";
  model.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 a.dat");
  try {
    for (int i = 0; i < model.Count();) {
      if (model.Count() > kMaxElements) return 0;
      if (!AsSubPart(model.Elements(i))) {
        ++i;
        continue;
      }
      bool replaced = false;
      try {
        replaced = model.ResolveSubfile(i);
      } catch (const ECircularReference& loop) {
        fuzz::Check(*loop.what() != 0, "a loop reported without a message");
      }
      if (!replaced) ++i;
    }
  } catch (const Error& error) {
    fuzz::Check(*error.what() != 0, "an error without a message");
    return 0;
  }
  return 0;
}
