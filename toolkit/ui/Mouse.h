#pragma once
// Mouse input as a backend reports it to a control: the pixel position inside the control, the
// button that was pressed (none for a move), which buttons and modifier keys are held, and for
// the wheel how far it turned.
#include <cstdint>

namespace pawnsmith::ui {

enum class MouseButton { None, Left, Right, Middle };

// The held buttons and modifier keys, as a set of flags.
class ShiftState {
public:
  enum Flag : std::uint8_t { Shift = 1, Ctrl = 2, Alt = 4, Left = 8, Right = 16, Middle = 32 };

  constexpr ShiftState() = default;
  // Implicit, so that ShiftState::Left | ShiftState::Ctrl can be passed where a state is wanted.
  constexpr ShiftState(unsigned flags) : flags_(static_cast<std::uint8_t>(flags)) {}

  constexpr bool Has(Flag f) const { return (flags_ & f) != 0; }
  constexpr unsigned Flags() const { return flags_; }
  // True when exactly the given flags are held and nothing else.
  constexpr bool Only(unsigned flags) const { return flags_ == flags; }
  constexpr bool operator==(const ShiftState&) const = default;

private:
  std::uint8_t flags_ = 0;
};

struct MouseEvent {
  int X = 0;
  int Y = 0;
  MouseButton Button = MouseButton::None;
  ShiftState Shift;
  // A turn of the wheel, in the platform's steps: 120 a notch, positive away from the user.
  int WheelDelta = 0;
};

inline constexpr int kWheelNotch = 120;

}  // namespace pawnsmith::ui
