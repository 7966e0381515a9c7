#pragma once
// A paint box as a child window of the backend's own class: the scene viewer draws its scene
// through OpenGL (SceneView.h), any other paint box shows the form's face colour. Mouse presses,
// moves (with or without a button held) and double-clicks go to the model with the position, the
// button and the held buttons and modifier keys; a double-click arrives as the double-click
// followed by the press it consists of, and a press captures the mouse until the last button is
// let go, so that a drag may leave the window.
#include <optional>

#include "toolkit/ui/PaintBox.h"
#include "toolkit/win32/ControlBinding.h"
#include "toolkit/win32/PaintBoxWindow.h"
#include "toolkit/win32/SceneView.h"

namespace pawnsmith::win32 {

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

  ui::PaintBox& model_;
  std::unique_ptr<SceneView> view_;
};

}  // namespace pawnsmith::win32
