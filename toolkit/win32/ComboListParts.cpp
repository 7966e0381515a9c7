#include "toolkit/win32/ComboListParts.h"

#include <algorithm>

namespace pawnsmith::win32 {

namespace {

// Room beside an entry's text: the list's item margins and frame.
constexpr int kEntryPadding = 10;

}  // namespace

FilterField::~FilterField() {
  // The parent destroys its child windows along with itself, so the handle may already be dead
  // here.
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

void FilterField::Show(HWND box, int closedHeight, const std::string& text) {
  if (text.empty()) {
    if (window_) ShowWindow(window_, SW_HIDE);
    return;
  }
  HWND parent = GetParent(box);
  if (!window_) {
    window_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                              0, 0, 0, 0, parent, nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(box, GWLP_HINSTANCE)),
                              nullptr);
    if (!window_) return;  // the list still narrows; only the typed text is not shown
  }
  SendMessageA(window_, WM_SETFONT, static_cast<WPARAM>(SendMessageA(box, WM_GETFONT, 0, 0)), FALSE);
  SetWindowTextA(window_, text.c_str());
  RECT at;
  GetWindowRect(box, &at);
  // The field is a child of the box's parent, so its position must be in that parent's client
  // coordinates.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&at), 2);
  SetWindowPos(window_, HWND_TOP, at.left, at.top, at.right - at.left, closedHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(window_, nullptr, TRUE);
}

ListRedrawPaused::ListRedrawPaused(HWND list) : list_(list && IsWindowVisible(list) ? list : nullptr) {
  if (list_) SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
}

ListRedrawPaused::~ListRedrawPaused() {
  if (!list_) return;
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

int FittingDroppedWidth(HWND box, const std::vector<std::string>& entries, int besideText) {
  RECT boxRect{};
  GetWindowRect(box, &boxRect);
  const int boxWidth = boxRect.right - boxRect.left;
  HDC dc = GetDC(box);
  if (!dc) return boxWidth;
  HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(box, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const std::string& entry : entries) {
    SIZE size{};
    if (GetTextExtentPoint32A(dc, entry.c_str(), static_cast<int>(entry.size()), &size)) widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, before);
  ReleaseDC(box, dc);
  // With widest 120, besideText 20, a 17-pixel scroll bar and 2-pixel edges: 120 + 20 + 17 + 4 +
  // 10 = 171.
  int wanted = widest + besideText + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE) + kEntryPadding;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoA(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor))
    wanted = std::min<int>(wanted, monitor.rcWork.right - monitor.rcWork.left);
  // Applied last, so the box's own width wins even over the work area's.
  return std::max(wanted, boxWidth);
}

int FittingListRows(HWND box, int closedHeight, int rowHeight, int frame, int most) {
  RECT closed{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (rowHeight <= 0 || !GetWindowRect(box, &closed) ||
      !GetMonitorInfoA(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor))
    return most;
  const int below = monitor.rcWork.bottom - (closed.top + closedHeight);
  const int above = closed.top - monitor.rcWork.top;
  return std::clamp((std::max(below, above) - frame) / rowHeight, 1, most);
}

void FitClosedHeight(HWND box, int wanted) {
  const LRESULT field = SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  if (field == CB_ERR) return;
  int setting = static_cast<int>(field);
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT shown;
    if (!GetWindowRect(box, &shown)) return;
    const int height = shown.bottom - shown.top;
    if (height == wanted) return;
    setting += wanted - height;
    if (setting < 1) return;
    SendMessageA(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), setting);
  }
}

}  // namespace pawnsmith::win32
