// A parts list of any bytes, read against the shipped catalogue: every box comes out sorted in
// the box order, with "None" only on top, and each entry's file name is its text after the
// first separator. A box's order depends on its entries alone: the same lines in reverse order
// give the same boxes, and so does reading the list again after other lists were read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/IniFile.h"
#include "catalogue/read/PartCatalogue.h"
#include "ldraw/FileLines.h"
#include "tests/fuzz/FuzzCheck.h"

namespace pawnsmith {
namespace {

const IniFile& ShippedCatalogue() {
  static const IniFile miniPart = IniFile::Load(PAWNSMITH_MINIPART_INI);
  return miniPart;
}

void CheckBox(const PartBox& box) {
  const std::size_t first = box.HasNone && !box.Items.empty() && box.Items.front() == "None" ? 1 : 0;
  for (std::size_t i = first; i + 1 < box.Items.size(); ++i) {
    if (PartEntryLess(box.Items[i + 1], box.Items[i]))
      fuzz::Fail("a box is not sorted",
                 std::string(box.Name) + ": " + box.Items[i] + " / " + box.Items[i + 1]);
  }
  fuzz::Check(box.Selected >= -1 && box.Selected < static_cast<int>(box.Items.size()),
              "a box selects an entry it does not hold", box.Name);
}

// The list's lines, last first, each ending in LF.
std::string Reversed(std::string_view partsList) {
  std::vector<std::string_view> lines;
  ForEachFileLine(partsList, [&](std::string_view line) { lines.push_back(line); });
  std::string reversed;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) (reversed += *line) += '\n';
  return reversed;
}

void CheckSameBoxes(const PartCatalogue& a, const PartCatalogue& b, std::string_view how) {
  for (std::size_t i = 0; i < a.Boxes.size(); ++i)
    fuzz::Check(a.Boxes[i].Items == b.Boxes[i].Items && a.Boxes[i].Selected == b.Boxes[i].Selected, how,
                a.Boxes[i].Name);
}

}  // namespace
}  // namespace pawnsmith

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnsmith;
  const std::string_view partsList(reinterpret_cast<const char*>(data), size);
  const PartCatalogue catalogue = BuildPartCatalogue(ShippedCatalogue(), partsList);
  for (const PartBox& box : catalogue.Boxes) CheckBox(box);
  for (const auto* family : {&catalogue.AccessoriesF, &catalogue.AccessoriesV}) {
    for (const std::string& entry : *family) {
      const auto name = PartEntryFileName(entry);
      fuzz::Check(name.has_value(), "an accessory entry reads as \"None\"", entry);
    }
  }
  CheckSameBoxes(catalogue, BuildPartCatalogue(ShippedCatalogue(), Reversed(partsList)),
                 "a box's order depends on the order of the lines");
  CheckSameBoxes(catalogue, BuildPartCatalogue(ShippedCatalogue(), partsList),
                 "a box differs when the same list is read again");
  return 0;
}
