#include "toolkit/win32/ControlBinding.h"

#include "toolkit/ui/Form.h"
#include "toolkit/win32/ErrorBoundary.h"
#include "toolkit/win32/FormWindow.h"

namespace pawnsmith::win32 {

ControlBinding::ControlBinding(ui::Control& control, FormWindow& form) : control_(control), form_(form) {}

// The hook captures this, so it must be gone before the object is.
ControlBinding::~ControlBinding() { Detach(); }

HWND ControlBinding::CreateChild(const char* windowClass, const char* text, DWORD style, DWORD exStyle,
                                 void* createParam) {
  const RECT b = form_.ToWindow(control_.GetBounds());
  // Overlapping controls paint in the form's z-order only when each clips its siblings.
  window_ = CreateWindowExA(exStyle, windowClass, text, style | WS_CHILD | WS_CLIPSIBLINGS, b.left, b.top,
                            b.right - b.left, b.bottom - b.top, form_.Handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(form_.NextControlId())),
                            form_.Instance(), createParam);
  if (!window_)
    throw Error("Cannot create the window of " + control_.Name() + " (error " + std::to_string(GetLastError()) +
                ")");
  return window_;
}

void ControlBinding::Attach() {
  for (const ui::Aspect aspect : {ui::Aspect::Font, ui::Aspect::Caption, ui::Aspect::Layout, ui::Aspect::Items,
                                  ui::Aspect::ItemIndex, ui::Aspect::Text, ui::Aspect::Background,
                                  ui::Aspect::Bounds, ui::Aspect::Enabled, ui::Aspect::Visible, ui::Aspect::Hint})
    OnChanged(aspect);
  control_.SetChangeHook([this](ui::Component&, ui::Aspect aspect) { OnChanged(aspect); });
}

void ControlBinding::Detach() { control_.SetChangeHook({}); }

void ControlBinding::OnChanged(ui::Aspect aspect) {
  if (!window_) return;
  MirrorScope guard(*this);
  switch (aspect) {
    case ui::Aspect::Bounds:
      ApplyBounds();
      break;
    case ui::Aspect::Visible:
      ShowWindow(window_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case ui::Aspect::Enabled:
      EnableWindow(window_, control_.Enabled() ? TRUE : FALSE);
      break;
    case ui::Aspect::Font:
      ApplyFont();
      break;
    case ui::Aspect::Hint:
      form_.Hints().Set(form_.Handle(), window_, control_.Hint());
      break;
    default:
      Mirror(aspect);
      break;
  }
}

void ControlBinding::ApplyBounds() {
  const RECT b = form_.ToWindow(control_.GetBounds());
  SetWindowPos(window_, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlBinding::ApplyFont() {
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.For(control_.GetFont().Size, window_)), FALSE);
  for (HWND inner : InnerWindows()) InvalidateRect(inner, nullptr, TRUE);
  InvalidateRect(window_, nullptr, TRUE);
}

void ControlBinding::FocusByTab() { SetFocus(window_); }

std::optional<COLORREF> ControlBinding::CustomTextColor() const {
  const ui::ColorRef color = control_.GetFont().Color;
  if (ui::IsSystemColor(color)) return std::nullopt;
  // COLORREF keeps its top byte zero, hence the mask.
  return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

HBRUSH ControlBinding::OnControlColor(HDC dc, HWND, UINT message) {
  const auto color = CustomTextColor();
  if (!color) return nullptr;
  SetTextColor(dc, *color);
  const int background =
      message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE;
  SetBkColor(dc, GetSysColor(background));
  // A system brush belongs to Windows, so nobody has to delete it. It matches the background
  // colour set for the text, which would otherwise stand out as a block.
  return GetSysColorBrush(background);
}

// After a refusal or error the caller simply continues, so an action that must report success sets
// a captured flag, as the float edit does with accepted.
void ControlBinding::UserAction(const std::function<void()>& action) const {
  try {
    action();
  } catch (const ui::UserActionRefused&) {
  } catch (...) {
    ReportCurrentError(control_.Owner().App());
  }
}

std::unique_ptr<ControlBinding> BindControl(ui::Control& control, FormWindow& form) {
  switch (control.Kind()) {
    case ui::ControlKind::Label: return BindLabel(control, form);
    case ui::ControlKind::Button: return BindButton(control, form);
    case ui::ControlKind::ComboBox: return BindComboBox(control, form);
    case ui::ControlKind::FloatEdit: return BindFloatEdit(control, form);
    case ui::ControlKind::UpDown: return BindUpDown(control, form);
    case ui::ControlKind::PaintBox: return BindPaintBox(control, form);
    case ui::ControlKind::CheckBox: return BindCheckBox(control, form);
  }
  // Reached only for a kind outside the cases above; the caller gets null.
  return nullptr;
}

}  // namespace pawnsmith::win32
