#pragma once
// One control of a form shown as a Win32 child window. The binding installs the control's change
// hook and copies every aspect that changes into the window while its mirroring guard is up, so
// that the notifications Windows sends for changes made in code (EN_CHANGE after WM_SETTEXT,
// CBN_EDITCHANGE, ...) are never taken for the user's. What the user does to the window comes
// back through the control's User... operations, which raise the dialog's events by the model's
// rules.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/ui/Control.h"
#include "toolkit/win32/ControlFont.h"
#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

class FormWindow;

class ControlBinding {
public:
  ControlBinding(ui::Control& control, FormWindow& form);
  virtual ~ControlBinding();
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

  ui::Control& Control() const { return control_; }
  HWND Handle() const { return window_; }
  // Windows of the control besides its own, which send notifications of their own (the edit
  // and the list of a combo box).
  virtual std::vector<HWND> InnerWindows() const { return {}; }

  // Copies the control's whole state; the binding is live from then on.
  void Attach();
  // Stops mirroring (before the window goes).
  void Detach();

  // Whether the window takes the focus by the Tab key when it is visible and enabled.
  virtual bool TabStop() const { return false; }
  // Focus arrives by the Tab key (an edit selects its text, as in a dialog).
  virtual void FocusByTab();

  // Messages the form window passes on: WM_COMMAND notifications, WM_NOTIFY, WM_CTLCOLOR...
  // (window is the one that asks: this control's or one of its inner windows).
  virtual void OnCommand(WORD /*code*/) {}
  virtual std::optional<LRESULT> OnNotify(const NMHDR& /*header*/) { return std::nullopt; }
  virtual HBRUSH OnControlColor(HDC dc, HWND window, UINT message);
  // WM_DRAWITEM for an owner-drawn window of the control; true when it drew the item.
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

  bool Mirroring() const { return mirroring_ > 0; }

protected:
  // Makes the control's child window on the form; call once from the derived constructor.
  HWND CreateChild(const char* windowClass, const char* text, DWORD style, DWORD exStyle,
                   void* createParam = nullptr);

  // The aspects of the control's own kind (bounds, visibility, enabled and font are the base's,
  // which calls ApplyBounds and ApplyFont for them).
  virtual void Mirror(ui::Aspect aspect) = 0;
  virtual void ApplyBounds();
  virtual void ApplyFont();

  // Runs a user operation on the control. A refusal (the control is out of the user's reach,
  // the form already closed) is dropped, as Windows drops input to such a window; any other error
  // goes to the application's error handler, since it must not unwind into Windows.
  void UserAction(const std::function<void()>& action) const;

  // Keeps the guard up while code changes the window.
  class MirrorScope {
  public:
    explicit MirrorScope(ControlBinding& binding) : binding_(binding) { ++binding_.mirroring_; }
    ~MirrorScope() { --binding_.mirroring_; }
    MirrorScope(const MirrorScope&) = delete;
    MirrorScope& operator=(const MirrorScope&) = delete;

  private:
    ControlBinding& binding_;
  };

  FormWindow& Form() const { return form_; }
  // The model's font colour as a COLORREF, or nothing for the system's text colour.
  std::optional<COLORREF> CustomTextColor() const;

private:
  void OnChanged(ui::Aspect aspect);

  ui::Control& control_;
  FormWindow& form_;
  HWND window_ = nullptr;
  ControlFont font_;
  int mirroring_ = 0;
};

// The binding that fits the control's kind, its window made as a child of the form's.
std::unique_ptr<ControlBinding> BindControl(ui::Control& control, FormWindow& form);

// The control kinds, one per file.
std::unique_ptr<ControlBinding> BindLabel(ui::Control& control, FormWindow& form);
std::unique_ptr<ControlBinding> BindButton(ui::Control& control, FormWindow& form);
std::unique_ptr<ControlBinding> BindCheckBox(ui::Control& control, FormWindow& form);
std::unique_ptr<ControlBinding> BindComboBox(ui::Control& control, FormWindow& form);
std::unique_ptr<ControlBinding> BindFloatEdit(ui::Control& control, FormWindow& form);
std::unique_ptr<ControlBinding> BindUpDown(ui::Control& control, FormWindow& form);
std::unique_ptr<ControlBinding> BindPaintBox(ui::Control& control, FormWindow& form);

}  // namespace pawnsmith::win32
