// The skip-or-fail decision for a test that lacks a dependency.
#include "tests/support/MissingDependency.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace pawnsmith::test {

bool MissingDependencyFails(const char* ciValue) {
  if (ciValue == nullptr) return false;
  std::string value(ciValue);
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value == "true" || value == "1";
}

bool MissingDependencyFails() { return MissingDependencyFails(std::getenv("CI")); }

}  // namespace pawnsmith::test
