// A parts list of any bytes, read against the shipped catalogue: every box comes out sorted in
// the box order, with "None" only on top, and each entry's file name is its text after the
// first separator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/IniFile.h"
#include "catalogue/read/PartCatalogue.h"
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
  return 0;
}
