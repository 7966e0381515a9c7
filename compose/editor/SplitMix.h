#pragma once
// A fixed, portable sequence of pseudo-random numbers (splitmix64, written out): the same seed
// gives the same numbers with every compiler and library, unlike the standard distributions.
#include <cstdint>

namespace pawnsmith {

class SplitMix {
public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // 0 to count - 1 (count > 0), without the bias of a plain remainder.
  std::uint64_t Below(std::uint64_t count) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % count;
    std::uint64_t value = Next();
    while (value >= limit) value = Next();
    return value % count;
  }

private:
  std::uint64_t state_;
};

}  // namespace pawnsmith
