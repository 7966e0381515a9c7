#pragma once
// The window class of paint boxes: each window is served by the object given at its creation.
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::ui {
class Application;
}

namespace pawnsmith::win32 {

class PaintBoxWindow {
public:
  virtual ~PaintBoxWindow() = default;
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Where an error that leaves HandleMessage goes.
  virtual ui::Application& App() const = 0;
};

// Pass the PaintBoxWindow* as the creation parameter of CreateWindowEx.
LRESULT CALLBACK PaintBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pawnsmith::win32
