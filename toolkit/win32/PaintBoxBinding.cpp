/*
 * Puts a paint box model behind a child window. PaintBoxWindowProc finds the object stored with
 * the window and hands it each message; HandleMessage then paints, or turns mouse messages into
 * events in the form's pixels for the model. The constructor decides once whether an OpenGL view
 * gets a drawing surface or a reason why not, and Paint falls back on that. The surface must go
 * before the window does, so both WM_DESTROY and the destructor release it.
 */
#include "toolkit/win32/PaintBoxBinding.h"

#include "toolkit/ui/Form.h"
#include "toolkit/win32/ErrorBoundary.h"
#include "toolkit/win32/FormWindow.h"
#include "toolkit/win32/Win32Application.h"
#include "toolkit/win32/MouseInput.h"
#include "toolkit/win32/WindowClasses.h"

namespace pawnsmith::win32 {

namespace {

// The result is for GetKeyState; None gives 0, which names no key.
int VirtualKeyOf(ui::MouseButton button) {
  switch (button) {
    case ui::MouseButton::Left: return VK_LBUTTON;
    case ui::MouseButton::Right: return VK_RBUTTON;
    case ui::MouseButton::Middle: return VK_MBUTTON;
    case ui::MouseButton::None: break;
  }
  return 0;
}

}  // namespace

// The members are set before the body creates the window, because messages sent during creation
// already reach HandleMessage through the stored pointer.
PaintBoxBinding::PaintBoxBinding(ui::PaintBox& model, FormWindow& form)
    : ControlBinding(model, form), model_(model), view_(dynamic_cast<ui::GLView*>(&model)) {
  // The window procedure casts the stored pointer straight back to PaintBoxWindow*. With two base
  // classes that address can differ from this, so the cast must happen here.
  CreateChild(kPaintBoxWindowClass, "", 0, 0, static_cast<PaintBoxWindow*>(this));
  if (!view_) return;
  // With another kind of application the cast gives null and OpenGL is tried.
  const auto* windows = dynamic_cast<const Win32Application*>(&App());
  if (windows && !windows->OpenGLAllowed()) {
    unavailable_ = "OpenGL is turned off";
  } else {
    surface_ = std::make_unique<GLViewSurface>(Handle());
    if (!surface_->Available()) unavailable_ = surface_->Problem();
  }
  if (!unavailable_.empty()) {
    // The reason follows the fixed opening, as in "No 3D preview: OpenGL is turned off".
    unavailable_ = kNoOpenGLMessage + unavailable_;
    SetWindowTextA(Handle(), unavailable_.c_str());
  }
}

PaintBoxBinding::~PaintBoxBinding() {
  surface_.reset();
  // A window that outlives this object would otherwise call into freed memory; with 0 stored, its
  // messages go to DefWindowProc. IsWindow covers a window already destroyed.
  if (Handle() && IsWindow(Handle())) SetWindowLongPtrA(Handle(), GWLP_USERDATA, 0);
}

ui::Application& PaintBoxBinding::App() const { return model_.Owner().App(); }

// Empty for a plain paint box, for a view turned off in the application, and after WM_DESTROY.
std::optional<ViewPixels> PaintBoxBinding::Capture() {
  if (!view_ || !surface_) return std::nullopt;
  return surface_->Capture(*view_);
}

void PaintBoxBinding::Mirror(ui::Aspect aspect) {
  // FALSE asks for no erasing, since Paint fills the whole client area itself.
  if (aspect == ui::Aspect::Repaint || aspect == ui::Aspect::Background) InvalidateRect(Handle(), nullptr, FALSE);
}

// Tries the surface first; when it is absent or reports false, a view still gets its background
// panel.
void PaintBoxBinding::Paint(HDC dc) {
  if (view_ && surface_ && surface_->Paint(*view_, dc)) return;
  if (view_) {
    PaintWithoutOpenGL(dc, *view_);
    return;
  }
  // A plain paint box shows the form's face.
  RECT client{};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void PaintBoxBinding::PaintWithoutOpenGL(HDC dc, const ui::GLView& view) {
  RECT client{};
  GetClientRect(Handle(), &client);
  const ui::ColorRef color = view.BackgroundColor();
  // A system colour carries its GetSysColor index in the low byte; any other keeps its low 24 bits
  // as the COLORREF.
  const COLORREF background =
      ui::IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : static_cast<COLORREF>(color & 0x00FFFFFFu);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  // Black or white, whichever stands out from the background.
  const int brightness = GetRValue(background) * 3 + GetGValue(background) * 6 + GetBValue(background);
  // The weights 3, 6 and 1 add up to 10, so 10 * 128 is the middle of the range. Yellow (255, 255,
  // 0) gives 2295 and black text; pure blue gives 255 and white text.
  SetTextColor(dc, brightness > 10 * 128 ? RGB(0, 0, 0) : RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  constexpr int kMargin = 6;
  InflateRect(&client, -kMargin, -kMargin);
  DrawTextA(dc, unavailable_.c_str(), -1, &client, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  // The DC gets its old font back, as it belongs to the caller.
  SelectObject(dc, previous);
}

ui::MouseEvent PaintBoxBinding::ToForm(ui::MouseEvent event) const {
  event.X = Form().ToForm(event.X);
  event.Y = Form().ToForm(event.Y);
  return event;
}

void PaintBoxBinding::MouseButton(UINT message, WPARAM wParam, LPARAM lParam) {
  const ui::MouseButton button = ButtonOfMessage(message);
  const ui::MouseEvent event = ToForm(MouseEventFromMessage(wParam, lParam, button));
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // Captured before the model hears of the press, so that the capture is in place whatever its
      // handler does.
      SetCapture(Handle());
      UserAction([&] { model_.UserMouseDown(event); });
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      // Windows sends the double-click message in place of the second button-down, so the press
      // has to be passed on here as well.
      UserAction([&] { model_.UserDoubleClick(event); });
      UserAction([&] { model_.UserMouseDown(event); });
      // The double-click may have opened a dialog of its own, which ends with the button up.
      if (GetKeyState(VirtualKeyOf(button)) < 0) SetCapture(Handle());
      break;
    default:  // a button up
      // On a button up, wParam holds the buttons still down: letting go of the left while the
      // right is held keeps the capture. The GetCapture check leaves alone a capture that another
      // window has taken. The model is not told of the release.
      if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == Handle()) ReleaseCapture();
      break;
  }
}

LRESULT PaintBoxBinding::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      Paint(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_DESTROY:
      // The OpenGL context goes while its device context is still there.
      surface_.reset();
      return 0;
    case WM_MOUSEWHEEL: {
      // The position comes in screen coordinates.
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(window, &at);
      // The low word of wParam holds the key flags and the high word the wheel movement:
      // 0x00780008 is Ctrl held and a delta of 120.
      ui::MouseEvent event =
          ToForm(MouseEventFromMessage(GET_KEYSTATE_WPARAM(wParam), MAKELPARAM(at.x, at.y), ui::MouseButton::None));
      event.WheelDelta = GET_WHEEL_DELTA_WPARAM(wParam);
      UserAction([&] { model_.UserMouseWheel(event); });
      return 0;
    }
    case WM_MOUSEMOVE: {
      const ui::MouseEvent event = ToForm(MouseEventFromMessage(wParam, lParam, ui::MouseButton::None));
      UserAction([&] { model_.UserMouseMove(event); });
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      MouseButton(message, wParam, lParam);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK PaintBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null for messages that come before WM_NCCREATE and for windows created without an object;
  // these get the default handling.
  auto* self = reinterpret_cast<PaintBoxWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // The pointer was read above, so the object still receives this last message, and nothing after
  // it.
  if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  // A C++ exception must not travel through the Windows code that called this procedure, so it is
  // reported here.
  try {
    return self->HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    ReportCurrentError(self->App());
    return 0;
  }
}

std::unique_ptr<ControlBinding> BindPaintBox(ui::Control& control, FormWindow& form) {
  // A control that is not a paint box makes the reference cast throw std::bad_cast.
  return std::make_unique<PaintBoxBinding>(dynamic_cast<ui::PaintBox&>(control), form);
}

}  // namespace pawnsmith::win32
