/*
 * Orders two texts by their first differing byte after folding ASCII capitals to lower case.
 */
#include "toolkit/ui/ListText.h"

#include <algorithm>

namespace pawnsmith::ui {

namespace {
unsigned char Fold(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
}  // namespace

int CompareListText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When the common part is equal, the shorter text comes first: "Ab" sorts before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace pawnsmith::ui
