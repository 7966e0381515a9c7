// A document of any bytes, searched for figures with the shipped catalogue or without one (the
// first byte chooses): see RecognitionChecks.h for what the answer must be.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/RecognitionChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnsmith;
  if (size == 0) return 0;
  const IniFile* catalogue = (data[0] & 1) ? &fuzz::ShippedCatalogue() : nullptr;
  fuzz::CheckSearch(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), catalogue);
  return 0;
}
