// Replacing a reference by the placed elements of the file it names: the preview's hot path.
// The file's elements are turned into their text copies in place and go in as one block, instead
// of being written out, read back and inserted one at a time.
#include <iterator>
#include <optional>

#include "ldraw/DATModel.h"
#include "base/Errors.h"
#include "ldraw/LDrawBaseFolder.h"
#include "ldraw/ModelLines.h"
#include "ldraw/ReferenceChain.h"
#include "ldraw/TextCopy.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

// The text of the first file found: in the model's own folder, then in the library's PARTS and P.
std::optional<std::string> ReadReferencedFile(const std::string& modelFolder, const std::string& name) {
  for (const std::string& path : ReferenceSearchPaths(modelFolder, name)) {
    if (auto text = files::ReadFileIfExists(path)) return text;
  }
  return std::nullopt;
}

}  // namespace

bool TDATModel::ResolveSubfile(int index) {
  if (Count() == 0) return false;
  TDATSubPart* reference = AsSubPart(Elements(index));
  if (!reference) return false;
  const std::string name = reference->FullFileName();
  if (reference->Chain && reference->Chain->Contains(name)) {
    throw ECircularReference(DescribeSelfReference(*reference->Chain, name));
  }
  const auto text = ReadReferencedFile(ModelFolder, name);
  if (!text) return false;

  TDATModel file;
  AddFileLines(file, *text);
  if (file.Count() == 0) return false;
  // Recolouring, placing (as ApplyMatrixAll with Local false) and the text copy, in one pass
  // over the file's elements; each step concerns one element alone. Everything that can fail
  // happens before the reference goes, so a failure changes nothing.
  const TDATMatrix placement = reference->Matrix;
  const std::int32_t color = reference->Color;
  auto chain = std::make_shared<const ReferenceChain>(ReferenceChain{name, reference->Chain});
  std::vector<std::unique_ptr<TDATType>>& copies = file.elements_;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    std::unique_ptr<TDATType>& element = copies[i];
    if (TDATElement* placed = AsElement(*element)) {
      if (placed->Color == 16) placed->Color = color;
      placed->ApplyMatrix(placement, false);
    }
    if (!ReadBackInPlace(*element)) {
      element = CopyThroughText(*element);  // may be of another class than the original
      if (!element) continue;               // or a line that reads back blank
    }
    if (TDATSubPart* subPart = AsSubPart(*element)) subPart->Chain = chain;
    if (kept != i) copies[kept] = std::move(element);
    ++kept;
  }
  copies.resize(kept);

  const auto at = elements_.begin() + index;
  if (copies.empty()) {
    elements_.erase(at);
    return true;
  }
  *at = std::move(copies.front());
  elements_.insert(at + 1, std::make_move_iterator(copies.begin() + 1), std::make_move_iterator(copies.end()));
  return true;
}

}  // namespace pawnsmith
