#pragma once
// A paint box as a child window of the backend's own class: the scene viewer draws its scene
// through OpenGL (SceneView.h), any other paint box shows the form's face colour. Mouse presses,
// moves (with or without a button held) and double-clicks go to the model with the position, the
// button and the held buttons and modifier keys; a double-click arrives as the double-click
// followed by the press it consists of, and a press captures the mouse until the last button is
// let go, so that a drag may leave the window.
//
// A scene viewer without OpenGL (no pixel format, or OpenGL turned off in the application) is a
// plain panel in its background colour with a message that says why; the message is the window's
// text too, for tools that read windows.
#include <optional>
#include <string>

#include "toolkit/ui/PaintBox.h"
#include "toolkit/win32/ControlBinding.h"
#include "toolkit/win32/PaintBoxWindow.h"
#include "toolkit/win32/SceneView.h"

namespace pawnsmith::scene {
class SceneViewer;
}

namespace pawnsmith::win32 {

// What a scene viewer without OpenGL says, followed by the reason.
inline constexpr const char* kNoOpenGLMessage = "No 3D preview: ";

class PaintBoxBinding : public ControlBinding, public PaintBoxWindow {
public:
  PaintBoxBinding(ui::PaintBox& model, FormWindow& form);
  ~PaintBoxBinding() override;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  ui::Application& App() const override;

  // The OpenGL view of a scene viewer; nullptr for a plain paint box or before the window exists.
  const SceneView* View() const { return view_.get(); }
  std::optional<ViewPixels> Capture();

protected:
  void Mirror(ui::Aspect aspect) override;

private:
  void Paint(HDC dc);
  void MouseButton(UINT message, WPARAM wParam, LPARAM lParam);

  void PaintWithoutOpenGL(HDC dc, const scene::SceneViewer& viewer);

  ui::PaintBox& model_;
  std::unique_ptr<SceneView> view_;
  std::string unavailable_;  // the panel's message when a viewer has no OpenGL
};

}  // namespace pawnsmith::win32
