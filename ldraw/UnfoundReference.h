#pragma once
// A reference of a part's file that leads to no file, as the preview's flattening reports it.
#include <string>

namespace pawnsmith {

// The path of the file whose line it is (empty for the file the flattening began with) and the
// name it gives (a FullFileName).
struct UnfoundReference {
  std::string HolderPath;
  std::string Name;
  bool operator==(const UnfoundReference&) const = default;
};

}  // namespace pawnsmith
