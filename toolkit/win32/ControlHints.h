#pragma once
// The hints of a form's controls: one tooltip window, owned by the form's window, with a tool
// per control that has a hint. The tooltip follows the mouse over the control by itself.
#include <string>
#include <unordered_map>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

class ControlHints {
public:
  // Gives the control's window this hint (empty: none). Makes the tooltip window on first use.
  void Set(HWND form, HWND control, const std::string& text);
  // The tooltip window, or nullptr while no control has a hint.
  HWND Window() const { return tooltip_; }

private:
  HWND tooltip_ = nullptr;
  std::unordered_map<HWND, std::string> texts_;  // the tooltip reads them while it shows
};

}  // namespace pawnsmith::win32
