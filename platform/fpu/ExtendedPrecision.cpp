/*
 * Switches the precision field of the x87 control word on x86 processors, to 64 bits for the life
 * of a scope object or to 53 bits on request. Elsewhere the same functions do nothing.
 */
#include "platform/fpu/ExtendedPrecision.h"

#if defined(__i386__) || defined(__x86_64__)
#define PAWNSMITH_X87 1
#endif

namespace pawnsmith::platform {

#ifdef PAWNSMITH_X87

namespace {

constexpr unsigned short kPrecisionMask = 0x0300;
constexpr unsigned short kPrecision64 = 0x0300;
constexpr unsigned short kPrecision53 = 0x0200;

unsigned short ReadControlWord() {
  unsigned short word;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
}

void WriteControlWord(unsigned short word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }

}  // namespace

ExtendedPrecisionScope::ExtendedPrecisionScope() : saved_(ReadControlWord()) {
  // Only the two precision bits change, so rounding mode and exception masks stay: 0x027F becomes
  // 0x037F.
  WriteControlWord(static_cast<unsigned short>((saved_ & ~kPrecisionMask) | kPrecision64));
}

// Puts back the whole word, which also undoes other control changes made within the scope.
ExtendedPrecisionScope::~ExtendedPrecisionScope() { WriteControlWord(static_cast<unsigned short>(saved_)); }

void SetDoublePrecisionControl() {
  WriteControlWord(static_cast<unsigned short>((ReadControlWord() & ~kPrecisionMask) | kPrecision53));
}

#else

ExtendedPrecisionScope::ExtendedPrecisionScope() = default;
ExtendedPrecisionScope::~ExtendedPrecisionScope() = default;
void SetDoublePrecisionControl() {}

#endif

}  // namespace pawnsmith::platform
