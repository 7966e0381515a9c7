// The angle box: an EDIT control whose every edit the model judges. A typed character or
// backspace (WM_CHAR) and the Delete key go to the model's key filter as one keystroke at the
// window's caret and selection, and never reach the edit itself; whatever else changes the text
// (paste, cut, undo) is applied by the edit and then checked whole when EN_CHANGE reports it: a
// text the model refuses is put back as it was. The window then shows the model's text.
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/Form.h"
#include "toolkit/win32/ControlBinding.h"
#include "toolkit/win32/ErrorBoundary.h"
#include "toolkit/win32/WindowText.h"

namespace pawnsmith::win32 {

namespace {

DWORD AlignmentStyle(ui::Alignment alignment) {
  switch (alignment) {
    case ui::Alignment::Left: return ES_LEFT;
    case ui::Alignment::Right: return ES_RIGHT;
    case ui::Alignment::Center: return ES_CENTER;
  }
  return ES_LEFT;
}

class FloatEditBinding : public ControlBinding {
public:
  FloatEditBinding(ui::FloatEdit& model, FormWindow& form) : ControlBinding(model, form), model_(model) {
    CreateChild("EDIT", "", ES_AUTOHSCROLL | AlignmentStyle(model_.TextAlignment()) | WS_TABSTOP | WS_GROUP,
                WS_EX_CLIENTEDGE);
    SetWindowLongPtrA(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
  }

  bool TabStop() const override { return true; }

  void FocusByTab() override {
    SetFocus(Handle());
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
  }

  void OnCommand(WORD code) override {
    if (code != EN_CHANGE) return;
    const std::string text = WindowText(Handle());
    if (text == model_.Text()) return;
    bool accepted = false;
    // The edit leaves its caret behind what it put in (a paste into the middle); so does the model.
    const int caret = static_cast<int>(Selection().second);
    UserAction([&] { accepted = model_.UserEditText(text, caret); });
    if (accepted) return;
    MirrorScope guard(*this);
    SetWindowTextA(Handle(), model_.Text().c_str());
    SendMessageA(Handle(), EM_SETSEL, beforeEdit_.first, beforeEdit_.second);
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    if (aspect == ui::Aspect::Text) {
      if (WindowText(Handle()) != model_.Text()) {
        SetWindowTextA(Handle(), model_.Text().c_str());
        ShowModelSelection();
      }
    } else if (aspect == ui::Aspect::Layout) {
      const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
      const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(ES_LEFT | ES_CENTER | ES_RIGHT)) |
                              AlignmentStyle(model_.TextAlignment());
      if (wanted != style) {
        SetWindowLongPtrA(Handle(), GWL_STYLE, wanted);
        InvalidateRect(Handle(), nullptr, TRUE);
      }
    }
  }

private:
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FloatEditBinding*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    const WNDPROC original = self->original_;
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    } else {
      try {
        if (self->Intercept(message, wParam)) return 0;
      } catch (...) {
        ReportCurrentError(self->model_.Owner().App());
        return 0;
      }
    }
    return CallWindowProcA(original, window, message, wParam, lParam);
  }

  // True when the message is handled here and must not reach the edit.
  bool Intercept(UINT message, WPARAM wParam) {
    switch (message) {
      case WM_CHAR: {
        const auto key = static_cast<unsigned char>(wParam);
        // Control characters other than backspace are the edit's own commands (Ctrl+C, Ctrl+V, ...).
        if (key == ui::kBackspaceKey || (key >= 0x20 && key != 0x7f)) {
          Key(static_cast<char>(key));
          return true;
        }
        return false;
      }
      case WM_KEYDOWN:
        // Shift+Delete is the edit's cut.
        if (wParam == VK_DELETE && GetKeyState(VK_SHIFT) >= 0) {
          Key(ui::kDeleteKey);
          return true;
        }
        return false;
      case WM_PASTE:
      case WM_CUT:
      case WM_CLEAR:
      case WM_UNDO:
      case EM_UNDO:
      case EM_REPLACESEL:
        // Where the caret goes back to should the model refuse what follows.
        beforeEdit_ = Selection();
        return false;
      default:
        return false;
    }
  }

  std::pair<DWORD, DWORD> Selection() const {
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  void Key(char key) {
    const auto [start, end] = Selection();
    bool accepted = false;
    UserAction([&] {
      model_.SetSelection(static_cast<int>(start), static_cast<int>(end - start));
      accepted = model_.UserKey(key);
    });
    // A refused key leaves the edit alone: its text, selection and the side the caret is on.
    if (!accepted) return;
    // Shown even when the text is unchanged: a key typed over a selection can give the same text
    // ("5" over a selected "5"), and a selection left on screen would swallow the next key.
    MirrorScope guard(*this);
    if (WindowText(Handle()) != model_.Text()) SetWindowTextA(Handle(), model_.Text().c_str());
    ShowModelSelection();
  }

  void ShowModelSelection() {
    const ui::EditState& state = model_.Selection();
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(state.SelStart),
                 static_cast<LPARAM>(state.SelStart + state.SelLength));
  }

  ui::FloatEdit& model_;
  WNDPROC original_ = nullptr;
  std::pair<DWORD, DWORD> beforeEdit_{0, 0};
};

}  // namespace

std::unique_ptr<ControlBinding> BindFloatEdit(ui::Control& control, FormWindow& form) {
  return std::make_unique<FloatEditBinding>(dynamic_cast<ui::FloatEdit&>(control), form);
}

}  // namespace pawnsmith::win32
