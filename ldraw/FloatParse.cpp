// Reading floats of the LDraw line syntax into the extended type, correctly rounded and with "."
// as the only decimal separator. The library's strtold and from_chars are locale-bound or differ
// between the two targets, so the conversion is done here: a short exact path for the numbers
// LDraw files hold, and exact big-integer arithmetic for everything else.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "ldraw/LDrawText.h"
#include "ldraw/NumberText.h"
#include "ldraw/PowersOfTen.h"

namespace pawnsmith {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An unsigned integer of any size, little-endian in 32-bit limbs; just what the rounding needs.
class BigUnsigned {
public:
  explicit BigUnsigned(std::uint32_t value = 0) {
    if (value) limbs_.push_back(value);
  }

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void AddSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry && i < limbs_.size(); ++i) {
      const std::uint64_t sum = std::uint64_t(limbs_[i]) + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyPower(std::uint32_t base, std::uint32_t chunk, int chunkExponent, long long exponent) {
    for (; exponent >= chunkExponent; exponent -= chunkExponent) MultiplySmall(chunk);
    for (; exponent > 0; --exponent) MultiplySmall(base);
  }
  void MultiplyPowerOfTen(long long exponent) { MultiplyPower(10, 1000000000u, 9, exponent); }
  void MultiplyPowerOfFive(long long exponent) { MultiplyPower(5, 1220703125u, 13, exponent); }

  void ShiftLeft(long long bits) {
    if (limbs_.empty() || bits <= 0) return;
    const std::size_t words = static_cast<std::size_t>(bits / 32);
    const int rest = static_cast<int>(bits % 32);
    if (rest) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - rest);
        limb = (limb << rest) | carry;
        carry = next;
      }
      if (carry) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), words, 0u);
  }

  void ShiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      limbs_[i] >>= 1;
      if (i + 1 < limbs_.size()) limbs_[i] |= limbs_[i + 1] << 31;
    }
    Normalize();
  }

  long long BitLength() const {
    if (limbs_.empty()) return 0;
    long long bits = static_cast<long long>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top; top >>= 1) ++bits;
    return bits;
  }

  bool IsZero() const { return limbs_.empty(); }

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // *this -= other, where other <= *this.
  void Subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t(limbs_[i]) - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = difference < 0;
      if (borrow) difference += std::int64_t(1) << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    Normalize();
  }

private:
  void Normalize() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

// floor(numerator / denominator), known to be below 2^64; numerator keeps the remainder.
std::uint64_t DivideBelowTwoToThe64(BigUnsigned& numerator, BigUnsigned denominator) {
  denominator.ShiftLeft(63);
  std::uint64_t quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    if (Compare(numerator, denominator) >= 0) {
      numerator.Subtract(denominator);
      quotient |= std::uint64_t(1) << bit;
    }
    denominator.ShiftRightOne();
  }
  return quotient;
}

constexpr long long kMinUnitExponent = -16445;  // the smallest subnormal of the extended type
constexpr long long kMaxLeadingExponent = 16383;

// digits (no leading zeros, not all zero) x 10^exponent, correctly rounded to nearest-even.
bool ConvertExactly(const std::string& digits, long long exponent, Extended& value) {
  const long long magnitude = static_cast<long long>(digits.size()) + exponent;
  if (magnitude > 4934) return false;  // far above the largest extended value
  if (magnitude < -4952) {             // far below half the smallest subnormal
    value = 0;
    return true;
  }
  BigUnsigned numerator;
  for (char c : digits) {
    numerator.MultiplySmall(10);
    numerator.AddSmall(static_cast<std::uint32_t>(c - '0'));
  }
  BigUnsigned denominator(1);
  long long unit = 0;  // value = numerator / denominator x 2^unit
  if (exponent >= 0) {
    numerator.MultiplyPowerOfTen(exponent);
  } else {
    denominator.MultiplyPowerOfFive(-exponent);
    unit = exponent;
  }
  // Scale the quotient into [2^63, 2^64).
  long long shift = 63 - (numerator.BitLength() - denominator.BitLength());
  auto applyShift = [&](long long bits) {
    if (bits >= 0) numerator.ShiftLeft(bits);
    else denominator.ShiftLeft(-bits);
  };
  applyShift(shift);
  {
    BigUnsigned low = denominator;
    low.ShiftLeft(63);
    if (Compare(numerator, low) < 0) {
      numerator.ShiftLeft(1);
      ++shift;
    }
  }
  unit -= shift;
  // Below the normal range fewer bits remain: divide further so the quotient counts subnormal units.
  if (unit < kMinUnitExponent) {
    const long long extra = kMinUnitExponent - unit;
    if (extra > 65) {
      value = 0;
      return true;
    }
    denominator.ShiftLeft(extra);
    unit = kMinUnitExponent;
  }
  std::uint64_t quotient = DivideBelowTwoToThe64(numerator, denominator);
  numerator.ShiftLeft(1);  // twice the remainder, against the denominator
  const int half = numerator.IsZero() ? -1 : Compare(numerator, denominator);
  if (half > 0 || (half == 0 && (quotient & 1))) {
    if (++quotient == 0) {
      quotient = std::uint64_t(1) << 63;
      ++unit;
    }
  }
  if (quotient != 0) {
    long long leading = unit;
    for (std::uint64_t q = quotient; q > 1; q >>= 1) ++leading;
    if (leading > kMaxLeadingExponent) return false;
  }
  value = std::ldexp(static_cast<Extended>(quotient), static_cast<int>(unit));
  return true;
}

}  // namespace

bool TryParseFloat(std::string_view text, Extended& value) {
  const std::size_t size = text.size();
  std::size_t pos = 0;
  bool negative = false;
  if (pos < size && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

  // The significant digits are gathered into an integer; trailing zeros wait until a digit
  // follows, so that 1.500 still fits the short path.
  std::uint64_t mantissa = 0;
  int significant = 0;
  long long pendingZeros = 0;
  long long fractionDigits = 0;
  bool anyDigit = false;
  bool fits = true;
  auto takeDigit = [&](char c) {
    anyDigit = true;
    if (c == '0') {
      if (significant > 0) ++pendingZeros;
      return;
    }
    if (significant + pendingZeros + 1 > 19) {
      fits = false;
    } else {
      for (; pendingZeros > 0; --pendingZeros, ++significant) mantissa *= 10;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      ++significant;
    }
  };
  const std::size_t mantissaStart = pos;
  while (pos < size && IsDigit(text[pos])) takeDigit(text[pos++]);
  if (pos < size && text[pos] == '.') {
    ++pos;
    while (pos < size && IsDigit(text[pos])) {
      takeDigit(text[pos++]);
      ++fractionDigits;
    }
  }
  const std::size_t mantissaEnd = pos;
  if (!anyDigit) return false;

  long long exponent = 0;
  if (pos < size && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
    if (pos >= size || !IsDigit(text[pos])) return false;
    while (pos < size && IsDigit(text[pos])) {
      if (exponent < 100000000) exponent = exponent * 10 + (text[pos] - '0');
      ++pos;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (pos != size) return false;

  if (fits) {
    if (mantissa == 0) {
      value = negative ? -0.0L : 0.0L;
      return true;
    }
    // One exact integer and one exact power of ten: a single, correctly rounded operation.
    const long long scale = exponent - fractionDigits + pendingZeros;
    if (scale >= -kExactPowersOfTen && scale <= kExactPowersOfTen) {
      const Extended m = static_cast<Extended>(mantissa);
      value = scale < 0 ? m / kPowerOfTenL[-scale] : m * kPowerOfTenL[scale];
      if (negative) value = -value;
      return true;
    }
  }

  std::string digits;
  long long scale = exponent;
  for (std::size_t i = mantissaStart; i < mantissaEnd; ++i) {
    const char c = text[i];
    if (c != '.') digits.push_back(c);
  }
  scale -= fractionDigits;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    value = negative ? -0.0L : 0.0L;
    return true;
  }
  digits.erase(0, first);
  const std::size_t last = digits.find_last_not_of('0');
  scale += static_cast<long long>(digits.size() - 1 - last);
  digits.erase(last + 1);
  if (!ConvertExactly(digits, scale, value)) return false;
  if (negative) value = -value;
  return true;
}

Extended ParseFloat(std::string_view token) {
  const std::string_view text = TrimControl(token);
  Extended value;
  if (!TryParseFloat(text, value)) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

}  // namespace pawnsmith
