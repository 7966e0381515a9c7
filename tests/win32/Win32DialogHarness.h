#pragma once
// The Win32 dialog suites' harness: the dialog run modally on the user-interface thread while a
// second thread acts on its windows as a user's input would, and reads the model between steps.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "scene/offscreen/WglCanvas.h"
#include "toolkit/win32/Win32Application.h"
#include "toolkit/win32/WindowClasses.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/support/MissingDependency.h"
#include "tests/win32/Win32TestSupport.h"

#include <commctrl.h>

namespace pawnsmith::test {

// What a user does to the dialog's windows, from the second thread.
class DialogDriver {
public:
  DialogDriver(const UiThreadCalls& ui, win32::Win32Application& app, std::unique_ptr<TfrmMinifig>& dialog)
      : ui_(ui), app_(app), dialog_(dialog) {}

  // Waits until the dialog shows and its loop runs. A message box meanwhile is a failure of the
  // start-up: it is reported and closed.
  bool WaitForDialog() {
    const bool shown = WaitUntil(
        [&] {
          if (abandoned_) return true;
          CloseUnexpectedBoxes();
          form_ = FindThreadWindow(ui_.ThreadId(), win32::kFormWindowClass, kDialogCaption);
          return form_ != nullptr;
        },
        120s);
    if (!shown || abandoned_) {
      if (!abandoned_) ADD_FAILURE() << "the dialog did not show within two minutes";
      return false;
    }
    ui_.Flush();
    return true;
  }
  void Abandon() { abandoned_ = true; }
  void CloseIfOpen() const {
    if (form_ && IsWindow(form_) && IsWindowVisible(form_)) PostMessageA(form_, WM_CLOSE, 0, 0);
  }

  HWND Form() const { return form_; }
  // Waits until the dialog has read the document's figures and its loop has let them in.
  bool WaitForFigures() const {
    return WaitUntil([&] { return !ui_.Get([&] { return dialog_->ReadingFigures(); }); });
  }
  const UiThreadCalls& Ui() const { return ui_; }
  // Reads the model on the user-interface thread.
  template <class F>
  auto Model(F&& read) const {
    return ui_.Get([&] { return read(*dialog_); });
  }
  HWND Of(std::string_view name) const {
    return ui_.Get([&] { return app_.WindowOf(dialog_->Get<ui::Control>(name)); });
  }
  HWND Focus() const { return FocusOf(ui_.ThreadId()); }

  // A pick from the list: the selection moves and the box tells its parent, as on a click.
  void Pick(std::string_view combo, int index) const {
    HWND box = Of(combo);
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(form_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  }
  int EntryOfFile(std::string_view combo, std::string_view file) const {
    return Model([&](TfrmMinifig& d) {
      const auto& box = d.Get<ui::ComboBox>(combo);
      for (int i = 0; i < box.ItemCount(); ++i)
        if (const auto name = PartEntryFileName(box.Item(i)); name && EqualsNoCase(*name, file)) return i;
      return -1;
    });
  }
  // Text typed into an editable box over what it showed: its edit changes key by key, and tells
  // the box, which tells its parent.
  void TypeInto(std::string_view combo, const std::string& text) const {
    HWND edit = EditOf(combo);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CHAR, '\b', 1);
    for (const char key : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(key), 1);
  }
  HWND EditOf(std::string_view combo) const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(Of(combo), &info);
    return info.hwndItem;
  }
  HWND ListOf(std::string_view combo) const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(Of(combo), &info);
    return info.hwndList;
  }
  // Keystrokes as TranslateMessage hands them to the focused edit.
  void Keys(std::string_view edit, std::string_view keys) const {
    HWND window = Of(edit);
    for (const char key : keys) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(key), 1);
  }
  void SelectAll(std::string_view edit) const { SendMessageA(Of(edit), EM_SETSEL, 0, -1); }
  void ReplaceText(std::string_view edit, std::string_view keys) const {
    SelectAll(edit);
    Keys(edit, "\b");
    Keys(edit, keys);
  }
  // A press on one arrow of a pair: the upper or right half is up.
  void ClickArrow(std::string_view upDown, ui::StepDirection direction) const {
    HWND arrows = Of(upDown);
    RECT client;
    GetClientRect(arrows, &client);
    const bool horizontal = (GetWindowLongA(arrows, GWL_STYLE) & UDS_HORZ) != 0;
    const bool up = direction == ui::StepDirection::Up;
    POINT at{client.right / 2, client.bottom / 2};
    if (horizontal)
      at.x = up ? client.right * 3 / 4 : client.right / 4;
    else
      at.y = up ? client.bottom / 4 : client.bottom * 3 / 4;
    SendMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(arrows, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  // Keys that go through the dialog's loop: posted to the focused window. A key that closes the
  // dialog ends its loop, and nothing handles messages after it.
  void PostKey(UINT message, WPARAM key, LPARAM flags = 1, bool dialogStaysOpen = true) const {
    PostMessageA(Focus(), message, key, flags);
    if (dialogStaysOpen)
      ui_.Flush();
    else
      EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(form_); })) << "the dialog stayed open";
  }
  // A dialog box (message box, colour chooser) of the user-interface thread, once it shows.
  HWND WaitForBox(std::chrono::milliseconds timeout = 30s) const {
    HWND box = nullptr;
    WaitUntil([&] { return (box = FindThreadWindow(ui_.ThreadId(), "#32770")) != nullptr; }, timeout);
    return box;
  }
  // The answer the form gives a control for its colours, in a scratch device context.
  COLORREF TextColorFor(HWND asking, UINT message) const {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageA(form_, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(asking));
    const COLORREF color = GetTextColor(dc);
    DeleteDC(dc);
    return color;
  }

private:
  void CloseUnexpectedBoxes() const {
    if (HWND box = FindThreadWindow(ui_.ThreadId(), "#32770")) {
      ADD_FAILURE() << "a message box came up: " << DialogBoxText(box);
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  }

  const UiThreadCalls& ui_;
  win32::Win32Application& app_;
  std::unique_ptr<TfrmMinifig>& dialog_;
  HWND form_ = nullptr;
  std::atomic<bool> abandoned_{false};
};

class Win32DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_SHARED_LDRAW();
    try {
      app.emplace();
    } catch (const std::exception& e) {
      PAWNSMITH_SKIP_WITHOUT("a display for wine", "Windows opens no window here (" << e.what() << ")");
    }
    // The list pictures' canvas, current as the plug-in's set-up makes it.
    canvas.emplace(*app);
    currentCanvas.emplace(*canvas);
    settings.LDrawDir = Win32LDrawFolder().string();
    host.WriteMiniPart(kTestMiniPart);
  }

  // Creates the dialog (its start-up runs here) and shows it modally; the script acts on it from
  // a second thread, which closes it by its close box should the script leave it open. The
  // second thread runs startUp first, while the start-up runs: for its message boxes.
  // A document, when given, is the host's text the dialog offers its figures from.
  ui::ModalResult Run(const std::function<void(DialogDriver&)>& script,
                      const std::function<void(DialogDriver&)>& startUp = {}, const std::string& document = {});

  // Where the dialog reads its settings: the host's folder alone, unless a suite gives the user's
  // own settings folder too.
  virtual ConfigurationSourcesFactory Sources() const { return host.Sources(); }

  // The preview's view when OpenGL draws it; else nullptr, with `unavailable` saying why.
  const win32::GLViewSurface* DrawingView(DialogDriver& d, std::string& unavailable);

  std::optional<win32::Win32Application> app;
  std::optional<offscreen::WglCanvas> canvas;
  std::optional<offscreen::PictureRendererScope> currentCanvas;
  HostFolder host;
  HostSettings settings;
  std::unique_ptr<TfrmMinifig> dialog;
  // Given to the dialog as its BeforeReadingFigures, before the document.
  FigureReading::WorkerHook beforeReading;
};

// The rows of a combo box's list.
std::vector<std::string> ListTexts(HWND box);

}  // namespace pawnsmith::test
