// A form's tooltip window and its tools, one per control with a hint.
#include "toolkit/win32/ControlHints.h"

#include <commctrl.h>

namespace pawnsmith::win32 {

namespace {

TOOLINFOA ToolOf(HWND form, HWND control) {
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = form;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

}  // namespace

void ControlHints::Set(HWND form, HWND control, const std::string& text) {
  if (!tooltip_ && text.empty()) return;
  if (!tooltip_) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(form, GWLP_HINSTANCE)), nullptr);
    if (!tooltip_) return;  // no hints: the controls work without them
  }
  TOOLINFOA tool = ToolOf(form, control);
  SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  if (text.empty()) {
    texts_.erase(control);
    return;
  }
  std::string& kept = texts_[control];
  kept = text;
  tool.lpszText = kept.data();
  SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace pawnsmith::win32
