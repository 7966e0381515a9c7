#pragma once
// The placement arithmetic needs the x87 unit's full 64-bit mantissa. A host process may have
// lowered the unit's precision control (many Windows programs run at 53 bits), which would make
// every long double operation round like a double; the plug-in's entry points hold this scope
// so the figure comes out the same in every host.
namespace pawnsmith::platform {

class ExtendedPrecisionScope {
public:
  ExtendedPrecisionScope();  // sets 64-bit precision control, keeping the rest of the state
  ~ExtendedPrecisionScope();  // restores the control word the caller had
  ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
  ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

private:
  unsigned saved_ = 0;
};

// For tests: lowers the precision control to 53 bits (a double's mantissa), as such hosts do.
void SetDoublePrecisionControl();

}  // namespace pawnsmith::platform
