#include "ldraw/DATModel.h"

#include <iterator>

#include "base/Errors.h"
#include "ldraw/FileLines.h"
#include "ldraw/ModelLines.h"
#include "ldraw/TextCopy.h"
#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

// Everything up to and including the last folder separator or drive colon.
std::string FolderPart(const std::string& path) {
  const std::size_t end = path.find_last_of("\\:/");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

}  // namespace

void AddFileLines(TDATModel& model, std::string_view text) {
  ForEachFileLine(text, [&](std::string_view line) { model.AddLine(line); });
}

void TDATModel::LoadFromFile(const std::string& path) {
  const auto found = files::FindFile(path);
  if (!found) return;
  const std::string bytes = files::ReadWholeFile(*found);
  ModelFolder = FolderPart(path);
  AddFileLines(*this, bytes);
}

void TDATModel::DeleteElement(int index) {
  if (index < 0 || index >= Count()) throw EListError::OutOfBounds(index);
  elements_.erase(elements_.begin() + index);
}

void TDATModel::InsertModel(const TDATModel& source, int index) {
  if (index < 0) index = Count();
  if (source.Count() == 0) return;
  if (index > Count()) throw EListError::OutOfBounds(index);
  // The copies are made last to first, as inserting them one by one at index would; should one
  // fail to read back, those made so far still go in before the error passes on.
  std::vector<std::unique_ptr<TDATType>> copies;
  copies.reserve(static_cast<std::size_t>(source.Count()));
  try {
    for (int n = source.Count() - 1; n >= 0; --n) {
      if (auto copy = CopyThroughText(source.Elements(n))) copies.push_back(std::move(copy));
    }
  } catch (...) {
    elements_.insert(elements_.begin() + index, std::make_move_iterator(copies.rbegin()),
                     std::make_move_iterator(copies.rend()));
    throw;
  }
  elements_.insert(elements_.begin() + index, std::make_move_iterator(copies.rbegin()),
                   std::make_move_iterator(copies.rend()));
}

}  // namespace pawnsmith
