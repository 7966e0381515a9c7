#pragma once
// A form shown as a QDialog: a frame around a client area of the form's size, the caption,
// no buttons in the title bar, and every control as a widget at its pixel position and
// size (no layouts). The frame is fixed unless the form may be resized; then the user's size
// (not below the form's minimum) goes to the form, which places the controls. The z-order is the form's, the tab order the controls' creation order.
//
// The keyboard behaves as on the platform the dialog comes from: "&" in captions marks the
// accelerators (Alt+R presses "C&reate"); no button is bound to Enter or Escape, so Escape does
// nothing and Enter presses only a button that has the focus. Closing the window by the window
// manager's means (Alt+F4) closes the form with Cancel. The window closes when the form gets a modal
// result.
#include <QDialog>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/qt/WidgetBinding.h"
#include "toolkit/ui/Form.h"

namespace pawnsmith::qt {

class FormWindow : public QDialog {
public:
  explicit FormWindow(ui::Form& form, QWidget* parent = nullptr);
  ~FormWindow() override;

  // Centres the window on the screen that holds the mouse pointer (or the primary one).
  void CenterOnScreen();

  // The widget that shows the control, or nullptr.
  QWidget* WidgetOf(const ui::Control& control) const;

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void MirrorForm(ui::Aspect aspect);
  void Restack();

  ui::Form& form_;
  std::vector<std::unique_ptr<WidgetBinding>> bindings_;
  std::unordered_map<const ui::Control*, WidgetBinding*> byControl_;
};

}  // namespace pawnsmith::qt
