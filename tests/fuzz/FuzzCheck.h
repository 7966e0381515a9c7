#pragma once
// What a fuzz target does when a property fails: print why and abort, which libFuzzer records as
// a crash with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pawnsmith::fuzz {

[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "property failed: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) Fail(what, detail);
}

}  // namespace pawnsmith::fuzz
