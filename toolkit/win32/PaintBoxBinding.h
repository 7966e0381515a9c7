#pragma once
// A paint box as a child window of the backend's own class: an OpenGL view draws its frames
// through WGL (GLViewSurface.h), any other paint box shows the form's face colour. Mouse presses,
// moves (with or without a button held) and double-clicks go to the model with the position, the
// button and the held buttons and modifier keys; a double-click arrives as the double-click
// followed by the press it consists of, and a press captures the mouse until the last button is
// let go, so that a drag may leave the window.
//
// An OpenGL view without OpenGL (no pixel format, or OpenGL turned off in the application) is a
// plain panel in its background colour with a message that says why; the message is the window's
// text too, for tools that read windows.
#include <optional>
#include <string>

#include "toolkit/ui/GLView.h"
#include "toolkit/ui/PaintBox.h"
#include "toolkit/win32/ControlBinding.h"
#include "toolkit/win32/GLViewSurface.h"
#include "toolkit/win32/PaintBoxWindow.h"

namespace pawnsmith::win32 {

// What an OpenGL view without OpenGL says, followed by the reason.
inline constexpr const char* kNoOpenGLMessage = "No 3D preview: ";

class PaintBoxBinding : public ControlBinding, public PaintBoxWindow {
public:
  PaintBoxBinding(ui::PaintBox& model, FormWindow& form);
  ~PaintBoxBinding() override;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  ui::Application& App() const override;

  // The drawing of an OpenGL view; nullptr for a plain paint box or before the window exists.
  const GLViewSurface* Surface() const { return surface_.get(); }
  std::optional<ViewPixels> Capture();

protected:
  void Mirror(ui::Aspect aspect) override;

private:
  void Paint(HDC dc);
  void MouseButton(UINT message, WPARAM wParam, LPARAM lParam);
  // The event's position in the form's pixels.
  ui::MouseEvent ToForm(ui::MouseEvent event) const;

  void PaintWithoutOpenGL(HDC dc, const ui::GLView& view);

  ui::PaintBox& model_;
  ui::GLView* view_;  // nullptr for a plain paint box
  std::unique_ptr<GLViewSurface> surface_;
  std::string unavailable_;  // the panel's message when a view has no OpenGL
};

}  // namespace pawnsmith::win32
