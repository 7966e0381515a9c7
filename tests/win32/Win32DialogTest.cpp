// The minifigure dialog on the Win32 backend, on real windows: the user interface thread runs the
// dialog modally while a second thread acts on its windows with the messages a user's input
// produces, and checks what the windows show against the model.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/PartCatalogue.h"
#include "config/Text1252.h"
#include "toolkit/win32/PaintBoxBinding.h"
#include "toolkit/win32/Win32Application.h"
#include "toolkit/win32/WindowClasses.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/support/MissingDependency.h"
#include "tests/support/TypingOverSelection.h"
#include "tests/win32/Win32TestSupport.h"

#include <commctrl.h>

namespace pawnsmith::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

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
    settings.LDrawDir = Win32LDrawFolder().string();
    host.WriteMiniPart(kTestMiniPart);
  }

  // Creates the dialog (its start-up runs here) and shows it modally; the script acts on it from
  // a second thread, which closes it by its close box should the script leave it open. The
  // second thread runs startUp first, while the start-up runs: for its message boxes.
  ui::ModalResult Run(const std::function<void(DialogDriver&)>& script,
                      const std::function<void(DialogDriver&)>& startUp = {}) {
    host.WriteSettings(settings);
    UiThreadCalls ui;
    DialogDriver driver(ui, *app, dialog);
    std::thread user([&] {
      if (startUp) startUp(driver);
      if (driver.WaitForDialog()) {
        try {
          script(driver);
        } catch (const std::exception& e) {
          ADD_FAILURE() << "the script stopped: " << e.what();
        }
      }
      driver.CloseIfOpen();
    });
    ui::ModalResult result = ui::ModalResult::None;
    try {
      dialog = std::make_unique<TfrmMinifig>(*app, host.Sources());
      result = dialog->ShowModal();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the dialog did not run: " << e.what();
      driver.Abandon();
    }
    user.join();
    return result;
  }

  std::optional<win32::Win32Application> app;
  HostFolder host;
  HostSettings settings;
  std::unique_ptr<TfrmMinifig> dialog;
};

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const char* WindowClassOf(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::Label: return "static";
    case ui::ControlKind::Button: return "button";
    case ui::ControlKind::ComboBox: return "combobox";
    case ui::ControlKind::FloatEdit: return "edit";
    case ui::ControlKind::UpDown: return "msctls_updown32";
    case ui::ControlKind::PaintBox: return "pawnsmithpaintbox";
  }
  return "";
}

TEST_F(Win32DialogTest, TheWindowIsAFixedDialogFrameOwnedByTheActiveWindowAndCentred) {
  // The host's main window, active when the dialog opens.
  HWND host = CreateWindowExA(0, "STATIC", "Kelvra", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  SetActiveWindow(host);
  ASSERT_EQ(GetActiveWindow(), host);

  const auto result = Run([&](DialogDriver& d) {
    HWND form = d.Form();
    EXPECT_EQ(TextOf(form), "Pawnsmith");
    // A caption and a dialog frame; no system menu, so no buttons in the title bar, and no
    // sizing frame.
    const auto style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(form, GWL_EXSTYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_POPUP), static_cast<DWORD>(WS_CAPTION | WS_POPUP));
    EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD), 0u);
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0u);

    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right - client.left, 792);
    EXPECT_EQ(client.bottom - client.top, 566 + 96);  // the slots' 566 and the strip below them
    RECT frame;
    GetWindowRect(form, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(form, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 1);

    // Modal to its owner, as a dialog is.
    EXPECT_EQ(GetWindow(form, GW_OWNER), host);
    EXPECT_FALSE(IsWindowEnabled(host));
    // Alt+F4, through the dialog's loop, closes it.
    d.PostKey(WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29), false);
  });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
  EXPECT_TRUE(IsWindowEnabled(host));
  EXPECT_EQ(GetActiveWindow(), host);
  EXPECT_EQ(app->WindowOf(*dialog), nullptr);
  DestroyWindow(host);
}

TEST_F(Win32DialogTest, EveryControlIsAWindowAtItsPlaceShowingTheModelsState) {
  struct Shown {
    std::string Name;
    ui::ControlKind Kind = ui::ControlKind::Label;
    ui::Bounds At;
    bool Visible = false, Enabled = false;
    HWND Window = nullptr;
    std::string Caption;  // label, button
    std::vector<std::string> Items;
    int ItemIndex = -1;
    bool Editable = false;
    std::string Text;  // combo box, float edit
    ui::Orientation Orientation = ui::Orientation::Vertical;
  };
  Run([&](DialogDriver& d) {
    const auto controls = d.Model([&](TfrmMinifig& form) {
      std::vector<Shown> all;
      for (ui::Control* c : form.Controls()) {
        Shown s;
        s.Name = c->Name();
        s.Kind = c->Kind();
        s.At = c->GetBounds();
        s.Visible = c->Visible();
        s.Enabled = c->Enabled();
        s.Window = app->WindowOf(*c);
        if (auto* label = dynamic_cast<ui::Label*>(c)) s.Caption = label->Caption();
        if (auto* button = dynamic_cast<ui::Button*>(c)) s.Caption = button->Caption();
        if (auto* combo = dynamic_cast<ui::ComboBox*>(c)) {
          s.Items = combo->Items();
          s.ItemIndex = combo->ItemIndex();
          s.Editable = combo->Editable();
          s.Text = combo->Text();
        }
        if (auto* edit = dynamic_cast<ui::FloatEdit*>(c)) s.Text = edit->Text();
        if (auto* arrows = dynamic_cast<ui::UpDown*>(c)) s.Orientation = arrows->GetOrientation();
        all.push_back(std::move(s));
      }
      return all;
    });
    ASSERT_FALSE(controls.empty());
    for (const Shown& c : controls) {
      SCOPED_TRACE(c.Name);
      ASSERT_NE(c.Window, nullptr);
      EXPECT_EQ(GetParent(c.Window), d.Form());
      EXPECT_EQ(LowerCase(ClassOf(c.Window)), WindowClassOf(c.Kind));
      const RECT at = RectInParent(c.Window);
      EXPECT_EQ((ui::Bounds{at.left, at.top, at.right - at.left, at.bottom - at.top}), c.At);
      EXPECT_EQ(IsWindowVisible(c.Window) != FALSE, c.Visible);
      EXPECT_EQ(IsWindowEnabled(c.Window) != FALSE, c.Enabled);
      const auto style = static_cast<DWORD>(GetWindowLongA(c.Window, GWL_STYLE));
      switch (c.Kind) {
        case ui::ControlKind::Label:
          EXPECT_EQ(TextOf(c.Window), c.Caption);
          EXPECT_NE(style & SS_NOPREFIX, 0u);
          EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(c.Window, WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
          break;
        case ui::ControlKind::Button:
          EXPECT_EQ(TextOf(c.Window), c.Caption);
          EXPECT_EQ(style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
          break;
        case ui::ControlKind::ComboBox: {
          EXPECT_EQ(style & 0x03, static_cast<DWORD>(c.Editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST));
          EXPECT_EQ(style & CBS_SORT, 0u);
          std::vector<std::string> items;
          const auto count = SendMessageA(c.Window, CB_GETCOUNT, 0, 0);
          for (LRESULT i = 0; i < count; ++i) {
            std::string item(static_cast<std::size_t>(SendMessageA(c.Window, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
            item.resize(static_cast<std::size_t>(SendMessageA(c.Window, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            items.push_back(item);
          }
          EXPECT_EQ(items, c.Items);
          EXPECT_EQ(SendMessageA(c.Window, CB_GETCURSEL, 0, 0), c.ItemIndex);
          EXPECT_EQ(TextOf(c.Window), c.Text);
          break;
        }
        case ui::ControlKind::FloatEdit:
          EXPECT_EQ(TextOf(c.Window), c.Text);
          EXPECT_NE(style & ES_RIGHT, 0u);
          break;
        case ui::ControlKind::UpDown:
          EXPECT_EQ((style & UDS_HORZ) != 0, c.Orientation == ui::Orientation::Horizontal);
          break;
        case ui::ControlKind::PaintBox:
          break;
      }
    }

    // Copying the model into the windows fed nothing back: the colour boxes keep their defaults
    // and normal text, and the figure is the start-up's.
    d.Model([&](TfrmMinifig& form) {
      for (int slot = 0; slot < FigureSlotCount; ++slot) {
        const ui::ComboBox& box = *form.Row(slot).ColorBox;
        EXPECT_GE(box.ItemIndex(), 0) << box.Name();
        EXPECT_EQ(box.GetFont().Color, ui::kWindowTextColor) << box.Name();
        EXPECT_EQ(form.DATMinifig1.Slot(slot).Color, kTestSlotColors[static_cast<std::size_t>(slot)]);
      }
      EXPECT_EQ(form.FigureText, ExpectedFigure());
      return 0;
    });
    // Part entries carry the byte 0x95 between description and file, unchanged on the way.
    const int torso = d.EntryOfFile("cboTorso", "973p01");
    ASSERT_GE(torso, 0);
  });
}

TEST_F(Win32DialogTest, PicksKeysAndArrowsReachTheFigureAndAltRCreatesIt) {
  const auto result = Run([&](DialogDriver& d) {
    const int torso = d.EntryOfFile("cboTorso", "973p01");
    ASSERT_GE(torso, 0);
    d.Pick("cboTorso", torso);
    EXPECT_TRUE(EqualsNoCase(d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotTorso).SubPart(); }), "973p01"));

    d.Keys("txtHead", "45");
    EXPECT_EQ(TextOf(d.Of("txtHead")), "45");
    d.ClickArrow("udLArm", ui::StepDirection::Up);
    EXPECT_EQ(TextOf(d.Of("txtLarm")), "1");
    // Right, then left: back where it was.
    d.ClickArrow("udHead", ui::StepDirection::Up);
    EXPECT_EQ(TextOf(d.Of("txtHead")), "46");
    d.ClickArrow("udHead", ui::StepDirection::Down);
    EXPECT_EQ(TextOf(d.Of("txtHead")), "45");
    // A step of a tenth, chosen from the increments.
    d.Pick("cboIncrement", 1);
    d.ClickArrow("udHips", ui::StepDirection::Up);
    d.ClickArrow("udHips", ui::StepDirection::Up);
    EXPECT_EQ(TextOf(d.Of("txtHips")), "0.2");
    d.ReplaceText("txtHips", "");

    // Alt+R, through the dialog's loop, presses "C&reate".
    d.PostKey(WM_SYSCHAR, 'r', 1 | (1 << 29), false);
  });
  ASSERT_EQ(result, ui::ModalResult::OK);
  PoseAngles angles;
  angles.HeadAngle = -45;
  angles.LArmAngle = -1;
  EXPECT_EQ(dialog->FigureText,
            ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotTorso).SetSubPart("973p01"); }, angles));
}

std::vector<std::string> ListTexts(HWND box) {
  std::vector<std::string> texts;
  const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    std::string text(static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXTLEN, row, 0)), '\0');
    SendMessageA(box, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    texts.push_back(text);
  }
  return texts;
}

// The field over a box that shows the typed filter, when it shows that text.
bool FilterFieldShows(HWND form, const char* text) {
  HWND field = FindWindowExA(form, nullptr, "STATIC", text);
  return field && IsWindowVisible(field);
}

TEST_F(Win32DialogTest, TypingNarrowsAPartListAndAPickFromItReachesTheFigure) {
  const std::string striped = std::string("Minifig Torso with Vertical Striped Red/Blue Pattern\x95") + "973P01";
  const std::string camouflage = std::string("Minifig Torso with SW Camouflage Smock Pattern\x95") + "973PSM";
  Run([&](DialogDriver& d) {
    HWND box = d.Of("cboTorso");
    const std::vector<std::string> all = ListTexts(box);
    d.Ui().Run([&] { SetFocus(box); });
    // A key on the closed box opens the list and starts the filter.
    for (const char key : std::string("PATTERN")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(key), 1);
    d.Ui().Flush();
    EXPECT_EQ(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(ListTexts(box), (std::vector<std::string>{camouflage, striped}));
    EXPECT_TRUE(FilterFieldShows(d.Form(), "PATTERN"));
    // Narrowing alone picks nothing: the figure keeps its torso.
    EXPECT_TRUE(EqualsNoCase(d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotTorso).SubPart(); }), "973"));
    for (const char key : std::string(" red/")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(key), 1);
    EXPECT_EQ(ListTexts(box), std::vector<std::string>{striped});
    SendMessageA(box, WM_CHAR, '\b', 1);
    SendMessageA(box, WM_CHAR, '\b', 1);
    SendMessageA(box, WM_CHAR, '\b', 1);
    SendMessageA(box, WM_CHAR, '\b', 1);
    EXPECT_TRUE(FilterFieldShows(d.Form(), "PATTERN "));
    for (const char key : std::string("red")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(key), 1);
    ASSERT_EQ(ListTexts(box), std::vector<std::string>{striped});
    // The arrow and Enter pick in the narrowed list; the list closes whole again.
    SendMessageA(box, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
    d.Ui().Flush();
    EXPECT_EQ(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_TRUE(EqualsNoCase(d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotTorso).SubPart(); }), "973p01"));
    EXPECT_EQ(ListTexts(box), all);
    EXPECT_EQ(TextOf(box), striped);
    EXPECT_FALSE(FilterFieldShows(d.Form(), "PATTERN red"));
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboTorso").FilterText(); }), "");
  });
}

TEST_F(Win32DialogTest, AnOpenListIsWideEnoughForItsLongestEntryWithinTheScreen) {
  Run([&](DialogDriver& d) {
    HWND box = d.Of("cboTorso");
    // Longer than the box, and one longer than any screen.
    d.Ui().Run([&] {
      auto& torso = dialog->Get<ui::ComboBox>("cboTorso");
      torso.AddItem(std::string("Minifig Torso with Vertical Striped Red/Blue Pattern and Dark Bluish Grey "
                                "Shoulder Armour with Silver Rivets\x95") + "973P01X");
    });
    const auto widest = d.Ui().Get([&] {
      HDC dc = GetDC(box);
      HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(box, WM_GETFONT, 0, 0)));
      LONG most = 0;
      for (const std::string& text : ListTexts(box)) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        most = std::max(most, size.cx);
      }
      SelectObject(dc, before);
      ReleaseDC(box, dc);
      return most;
    });
    const LRESULT dropped = SendMessageA(box, CB_GETDROPPEDWIDTH, 0, 0);
    RECT closed;
    GetWindowRect(box, &closed);
    EXPECT_GT(widest, closed.right - closed.left);  // the entries are wider than the box
    EXPECT_GT(dropped, widest);
    d.Ui().Run([&] { dialog->Get<ui::ComboBox>("cboTorso").AddItem(std::string(900, 'W') + "\x95w"); });
    EXPECT_LE(SendMessageA(box, CB_GETDROPPEDWIDTH, 0, 0), GetSystemMetrics(SM_CXSCREEN));
  });
}

TEST_F(Win32DialogTest, AColourBoxTurnsRedOnTextThatIsNoNumberAndBackOnANumber) {
  Run([&](DialogDriver& d) {
    auto color = [&] { return d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotHat).Color; }); };
    HWND edit = d.EditOf("cboHatC");
    HWND list = d.ListOf("cboHatC");
    ASSERT_NE(edit, nullptr);
    const COLORREF normal = d.TextColorFor(edit, WM_CTLCOLOREDIT);
    EXPECT_EQ(normal, GetSysColor(COLOR_WINDOWTEXT));

    d.TypeInto("cboHatC", "abc");
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboHatC").Text(); }), "abc");
    EXPECT_EQ(d.TextColorFor(edit, WM_CTLCOLOREDIT), kRed);
    EXPECT_EQ(d.TextColorFor(list, WM_CTLCOLORLISTBOX), kRed);
    EXPECT_EQ(color(), 4);
    // The other boxes stay as they were.
    EXPECT_EQ(d.TextColorFor(d.EditOf("cboHeadC"), WM_CTLCOLOREDIT), normal);

    d.TypeInto("cboHatC", "1");
    EXPECT_EQ(d.TextColorFor(edit, WM_CTLCOLOREDIT), normal);
    EXPECT_EQ(color(), 1);

    d.TypeInto("cboHatC", "-1");
    EXPECT_EQ(d.TextColorFor(edit, WM_CTLCOLOREDIT), normal);
    EXPECT_EQ(color(), 1);

    // A pick from the list after typing: the entry's colour, and the box shows the entry.
    const int white = d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboHatC").IndexOf("White"); });
    ASSERT_GE(white, 0);
    d.Pick("cboHatC", white);
    EXPECT_EQ(color(), 15);
    EXPECT_EQ(TextOf(d.Of("cboHatC")), "White");
  });
}

TEST_F(Win32DialogTest, TheAngleBoxTakesOnlyKeysAndPastesThatKeepItAnAngle) {
  Run([&](DialogDriver& d) {
    auto modelText = [&] { return d.Model([](TfrmMinifig& f) { return f.Get<ui::FloatEdit>("txtHead").Text(); }); };
    struct Case {
      const char* Keys;
      const char* Shown;
    };
    for (const Case& c : std::vector<Case>{{"12.5", "12.5"},
                                           {"361", "36"},
                                           {"1.234567", "1.23456"},
                                           {"a1", "1"},
                                           {"-5", "5"},
                                           {"1,5", "15"},
                                           {"360", "360"}}) {
      SCOPED_TRACE(c.Keys);
      d.ReplaceText("txtHead", c.Keys);
      EXPECT_EQ(TextOf(d.Of("txtHead")), c.Shown);
      EXPECT_EQ(modelText(), c.Shown);
    }
    // Keys at the caret: backspace, and Delete, which never comes as a character.
    HWND edit = d.Of("txtHead");
    d.ReplaceText("txtHead", "123");
    SendMessageA(edit, EM_SETSEL, 1, 1);
    d.Keys("txtHead", "\b");
    EXPECT_EQ(TextOf(edit), "23");
    SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(TextOf(edit), "3");
    EXPECT_EQ(modelText(), "3");

    // Text that does not come key by key (a paste, a replacement) is judged whole.
    const std::string before = d.Model([](TfrmMinifig& f) { return f.FigureText; });
    d.SelectAll("txtHead");
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(TextOf(edit), "3");
    EXPECT_EQ(modelText(), "3");
    d.SelectAll("txtHead");
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("90"));
    EXPECT_EQ(TextOf(edit), "90");
    EXPECT_EQ(modelText(), "90");
    EXPECT_NE(d.Model([](TfrmMinifig& f) { return f.FigureText; }), before);

    // The clipboard, where wine offers one.
    auto paste = [&](const char* text) {
      if (!OpenClipboard(nullptr)) return false;
      EmptyClipboard();
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
      std::memcpy(GlobalLock(memory), text, std::strlen(text) + 1);
      GlobalUnlock(memory);
      const bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
      CloseClipboard();
      if (!placed) return false;
      d.SelectAll("txtHead");
      SendMessageA(edit, WM_PASTE, 0, 0);
      return true;
    };
    if (paste("7x")) {
      EXPECT_EQ(TextOf(edit), "90");
      ASSERT_TRUE(paste("7.25"));
      EXPECT_EQ(TextOf(edit), "7.25");
      EXPECT_EQ(modelText(), "7.25");
    } else {
      std::printf("Note: no clipboard here; pasting was checked through EM_REPLACESEL only\n");
    }
  });
}

// The selection of an edit as anchor and caret. EM_GETSEL tells only its two ends, so the caret's
// end is found as the user would find it: Shift+Left moves the caret's end.
std::pair<int, int> AnchorAndCaret(const DialogDriver& d, HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start == end) return {static_cast<int>(start), static_cast<int>(end)};
  d.Ui().Run([&] {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(edit, WM_KEYDOWN, VK_LEFT, 1);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  });
  DWORD movedStart = 0, movedEnd = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&movedStart), reinterpret_cast<LPARAM>(&movedEnd));
  SendMessageA(edit, EM_SETSEL, start, end);
  if (movedEnd < end) return {static_cast<int>(start), static_cast<int>(end)};
  return {static_cast<int>(end), static_cast<int>(start)};
}

TEST_F(Win32DialogTest, TypingOrPastingOverASelectionReplacesIt) {
  Run([&](DialogDriver& d) {
    HWND edit = d.Of("txtHead");
    d.Ui().Run([&] { SetFocus(edit); });
    auto setText = [&](const char* text) {
      d.Model([&](TfrmMinifig& f) {
        f.Get<ui::FloatEdit>("txtHead").SetText(text);
        return true;
      });
    };
    // The probe itself, on a selection made backwards and one made forwards.
    setText("123");
    SendMessageA(edit, EM_SETSEL, 3, 1);
    ASSERT_EQ(AnchorAndCaret(d, edit), std::make_pair(3, 1)) << "Shift+Left does not reach the edit here";
    SendMessageA(edit, EM_SETSEL, 0, 2);
    ASSERT_EQ(AnchorAndCaret(d, edit), std::make_pair(0, 2));

    for (const TypingOverSelectionCase& c : kTypingOverSelectionCases) {
      SCOPED_TRACE(c.Name);
      setText(c.Before);
      SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.Anchor), static_cast<LPARAM>(c.Caret));
      // What the edit's paste does with the clipboard's text, without a clipboard.
      if (c.Pasted) SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.Pasted));
      d.Keys("txtHead", c.Typed);
      EXPECT_EQ(TextOf(edit), c.After);
      EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.Get<ui::FloatEdit>("txtHead").Text(); }), c.After);
      EXPECT_EQ(AnchorAndCaret(d, edit), std::make_pair(c.AnchorAfter, c.CaretAfter));
    }
  });
}

TEST_F(Win32DialogTest, TypingOverASelectionInAColourBoxReplacesIt) {
  Run([&](DialogDriver& d) {
    HWND edit = d.EditOf("cboHatC");
    ASSERT_NE(edit, nullptr);
    d.Ui().Run([&] { SetFocus(edit); });
    for (const ListTypingOverSelectionCase& c : kListTypingOverSelectionCases) {
      SCOPED_TRACE(c.Name);
      if (c.Entry) {
        const int entry = d.Model([&](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboHatC").IndexOf(c.Entry); });
        ASSERT_GE(entry, 0) << "no entry " << c.Entry;
        d.Pick("cboHatC", entry);
      } else {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        for (const char* key = c.Before; *key; ++key) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*key), 1);
      }
      SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.Anchor), static_cast<LPARAM>(c.Caret));
      for (const char* key = c.Typed; *key; ++key) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*key), 1);
      EXPECT_EQ(TextOf(edit), c.After);
      EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboHatC").Text(); }), c.After);
      EXPECT_EQ(AnchorAndCaret(d, edit), std::make_pair(c.CaretAfter, c.CaretAfter));
    }
  });
}

TEST_F(Win32DialogTest, TabFollowsTheCreationOrderAndNeitherEscapeNorEnterIsBoundToAButton) {
  const auto result = Run([&](DialogDriver& d) {
    // The controls a user reaches with Tab, in the form's order.
    const auto stops = d.Model([&](TfrmMinifig& form) {
      std::vector<std::pair<std::string, HWND>> reachable;
      for (ui::Control* c : form.Controls()) {
        const bool takesFocus = c->Kind() == ui::ControlKind::Button || c->Kind() == ui::ControlKind::ComboBox ||
                                c->Kind() == ui::ControlKind::FloatEdit;
        if (takesFocus && c->Visible() && c->Enabled()) reachable.emplace_back(c->Name(), app->WindowOf(*c));
      }
      return reachable;
    });
    ASSERT_GT(stops.size(), 10u);
    auto focusedControl = [&] {
      HWND focus = d.Focus();
      // An editable box's focus is in its edit.
      if (focus && GetParent(focus) != d.Form()) focus = GetParent(focus);
      for (const auto& [name, window] : stops)
        if (window == focus) return name;
      return std::string("(none)");
    };
    EXPECT_EQ(focusedControl(), stops[0].first);
    for (std::size_t i = 1; i < stops.size() + 1; ++i) {
      d.PostKey(WM_KEYDOWN, VK_TAB);
      EXPECT_EQ(focusedControl(), stops[i % stops.size()].first) << "after " << i << " tabs";
    }

    // Escape and Enter on a list close nothing.
    d.PostKey(WM_KEYDOWN, VK_ESCAPE);
    d.PostKey(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(d.Form()));
    // Enter on a focused button presses it.
    d.Ui().Run([&] { SetFocus(d.Of("btnCancel")); });
    d.PostKey(WM_KEYDOWN, VK_RETURN, 1, false);
  });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

TEST_F(Win32DialogTest, ThePreviewDrawsTheFigureAndALeftDragTurnsIt) {
  std::string unavailable;
  Run([&](DialogDriver& d) {
    const win32::SceneView* view = d.Ui().Get([&] { return app->ViewOf(dialog->GLSceneViewer1); });
    ASSERT_NE(view, nullptr);
    HWND window = d.Of("GLSceneViewer1");
    const bool available = d.Ui().Get([&] { return view->Available(); });
    if (!available) {
      unavailable = d.Ui().Get([&] { return view->Problem(); });
      // The view stays, empty, and the dialog goes on.
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_TRUE(IsWindowVisible(window));
      return;
    }
    std::printf("OpenGL renderer of the preview: %s\n", d.Ui().Get([&] { return view->RendererName(); }).c_str());

    auto capture = [&] { return d.Ui().Get([&] { return app->CaptureView(dialog->GLSceneViewer1); }); };
    const auto first = capture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width, 177);
    EXPECT_EQ(first->Height, 249);
    constexpr std::uint32_t kBackground = 0x404040;  // kTestMiniPart's
    int figure = 0;
    for (const std::uint32_t pixel : first->Pixels) figure += pixel != kBackground;
    EXPECT_EQ(first->At(0, 0), kBackground);
    EXPECT_GT(figure, first->Width * first->Height / 20) << "the figure covers too little of the view";

    // A plain left drag turns the camera; with Ctrl held it does not.
    const auto camera = [&] { return d.Model([](TfrmMinifig& f) { return f.GLCamera1.Position(); }); };
    const scene::Vec3 start = camera();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(50, 50));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(90, 50));
    SendMessageA(window, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(90, 50));
    EXPECT_EQ(camera(), start);
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.LastMouseX; }), 90);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 50));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(90, 50));
    EXPECT_NE(camera(), start);
    const auto turned = capture();
    ASSERT_TRUE(turned);
    EXPECT_NE(turned->Pixels, first->Pixels);
  });
  if (!unavailable.empty())
    PAWNSMITH_SKIP_WITHOUT("WGL (OpenGL under wine)",
                           "WGL is not available here (" << unavailable << "): the view stayed empty");
}

// What the user sees: the preview's pixels as the screen shows them, with the figure's red torso,
// yellow head and blue legs (kTestMiniPart's colours) on the background.
TEST_F(Win32DialogTest, TheScreenShowsTheFigureInThePreview) {
  std::string unavailable;
  Run([&](DialogDriver& d) {
    const win32::SceneView* view = d.Ui().Get([&] { return app->ViewOf(dialog->GLSceneViewer1); });
    ASSERT_NE(view, nullptr);
    if (!d.Ui().Get([&] { return view->Available(); })) {
      unavailable = d.Ui().Get([&] { return view->Problem(); });
      return;
    }
    HWND window = d.Of("GLSceneViewer1");
    struct Tally {
      int Background = 0, Red = 0, Yellow = 0, Blue = 0;
    };
    auto tally = [](const ScreenPixels& shown) {
      Tally t;
      for (const std::uint32_t pixel : shown.Pixels) {
        const int r = static_cast<int>(pixel & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
                  b = static_cast<int>((pixel >> 16) & 0xFF);
        if (pixel == 0x404040u) ++t.Background;
        else if (r > 80 && r > 2 * g && r > 2 * b) ++t.Red;
        else if (r > 80 && g > 80 && b < r / 2 && b < g / 2) ++t.Yellow;
        else if (b > 60 && b > 2 * r && b > g) ++t.Blue;
      }
      return t;
    };
    // Shown once painted, which a repaint asks for; the screen may lag the drawing a little.
    Tally seen;
    ScreenPixels shown;
    WaitUntil(
        [&] {
          RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
          d.Ui().Flush();
          shown = ReadScreenOver(window);
          seen = tally(shown);
          return seen.Background > 0 && seen.Red > 0 && seen.Yellow > 0 && seen.Blue > 0;
        },
        10s);
    ASSERT_EQ(shown.Width, 177);
    ASSERT_EQ(shown.Height, 249);
    const int all = shown.Width * shown.Height;
    EXPECT_GT(seen.Background, all / 4) << "the screen does not show the background colour";
    EXPECT_LT(seen.Background, all - all / 20) << "the figure covers too little of the screen";
    EXPECT_GT(seen.Red, 50) << "no red torso on the screen";
    EXPECT_GT(seen.Yellow, 50) << "no yellow head on the screen";
    EXPECT_GT(seen.Blue, 50) << "no blue legs on the screen";
  });
  if (!unavailable.empty())
    PAWNSMITH_SKIP_WITHOUT("WGL (OpenGL under wine)", "WGL is not available here (" << unavailable << ")");
}

// Without OpenGL the preview is a panel in the background colour that says why, and the dialog
// goes on as before.
TEST_F(Win32DialogTest, WithoutOpenGLThePreviewIsAPanelThatSaysWhy) {
  app->SetOpenGLAllowed(false);
  const auto result = Run([&](DialogDriver& d) {
    HWND window = d.Of("GLSceneViewer1");
    EXPECT_EQ(d.Ui().Get([&] { return app->ViewOf(dialog->GLSceneViewer1); }), nullptr);
    EXPECT_EQ(TextOf(window), std::string(win32::kNoOpenGLMessage) + "OpenGL is turned off");
    int background = 0, text = 0;
    WaitUntil(
        [&] {
          RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
          d.Ui().Flush();
          background = text = 0;
          for (const std::uint32_t pixel : ReadScreenOver(window).Pixels) {
            if (pixel == 0x404040u) ++background;
            if (pixel == 0xFFFFFFu) ++text;  // white on the dark grey
          }
          return background > 0 && text > 0;
        },
        10s);
    EXPECT_GT(background, 177 * 249 / 2);
    EXPECT_GT(text, 20) << "no message on the panel";
    SendMessageA(d.Of("btnCreate"), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(result, ui::ModalResult::OK);
  EXPECT_EQ(dialog->FigureText, ExpectedFigure());
}

TEST_F(Win32DialogTest, ADoubleClickOnThePreviewOpensTheColourChooserWithTheBackground) {
  Run([&](DialogDriver& d) {
    HWND view = d.Of("GLSceneViewer1");
    // The chooser is modal inside the handler: posted, so that this thread goes on.
    auto doubleClick = [&] {
      PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      PostMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
      PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      return d.WaitForBox();
    };
    // The chooser's red, green and blue boxes.
    constexpr int kRedBox = 706, kGreenBox = 707, kBlueBox = 708;

    HWND chooser = doubleClick();
    ASSERT_NE(chooser, nullptr) << "no colour chooser came up";
    EXPECT_EQ(GetWindow(chooser, GW_OWNER), d.Form());
    EXPECT_EQ(GetDlgItemInt(chooser, kRedBox, nullptr, FALSE), 0x40u);
    EXPECT_EQ(GetDlgItemInt(chooser, kGreenBox, nullptr, FALSE), 0x40u);
    EXPECT_EQ(GetDlgItemInt(chooser, kBlueBox, nullptr, FALSE), 0x40u);
    PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    d.Ui().Flush();
    // A cancel still writes the colour the view shows.
    std::string expected = kTestMiniPart;
    expected.replace(expected.find("Color=0x404040"), 14, "Color=4210752");
    EXPECT_EQ(ReadTextFile(host.MiniPartPath()), expected);

    chooser = doubleClick();
    ASSERT_NE(chooser, nullptr);
    SetDlgItemInt(chooser, kRedBox, 255, FALSE);
    SetDlgItemInt(chooser, kGreenBox, 0, FALSE);
    SetDlgItemInt(chooser, kBlueBox, 0, FALSE);
    PostMessageA(chooser, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    d.Ui().Flush();
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.GLSceneViewer1.BackgroundColor(); }), 0x0000FFu);
    expected = kTestMiniPart;
    expected.replace(expected.find("Color=0x404040"), 14, "Color=255");
    EXPECT_EQ(ReadTextFile(host.MiniPartPath()), expected);
  });
}

TEST_F(Win32DialogTest, AnErrorInAHandlerIsAMessageBoxOverTheDialogWhichStaysOpen) {
  host.WriteMiniPart(std::string(kTestMiniPart) + "[Colors]\r\n0=Black\r\nx9=Broken\r\n");
  const auto result = Run([&](DialogDriver& d) {
    const int broken = d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboTorsoC").IndexOf("Broken"); });
    ASSERT_GE(broken, 0);
    // The pick runs its handler inside the box's notification: posted, since the message box is
    // modal inside it.
    HWND box = d.Of("cboTorsoC");
    d.Ui().Run([&] { SetFocus(box); });
    const HWND focused = d.Focus();
    ASSERT_TRUE(focused == box || IsChild(box, focused));
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(broken), 0);
    PostMessageA(d.Form(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    HWND message = d.WaitForBox();
    ASSERT_NE(message, nullptr) << "no message box came up";
    EXPECT_EQ(TextOf(message), "Pawnsmith");
    EXPECT_NE(DialogBoxText(message).find("'x9'"), std::string::npos) << DialogBoxText(message);
    EXPECT_EQ(GetWindow(message, GW_OWNER), d.Form());
    EXPECT_FALSE(IsWindowEnabled(d.Form()));
    PostMessageA(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(message); }));
    d.Ui().Flush();
    EXPECT_TRUE(IsWindowEnabled(d.Form()));
    // The user is back in the box they were in.
    EXPECT_TRUE(WaitUntil([&] { return d.Focus() == focused; }, 5s)) << "the focus is on " << ClassOf(d.Focus());
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotTorso).Color; }), 4);
    SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

TEST_F(Win32DialogTest, WithoutMiniPartIniStartUpOffersToWriteOneAndTheListsFillFromIt) {
  std::filesystem::remove(host.MiniPartPath());
  const auto result = Run(
      [&](DialogDriver& d) {
        // Written once the dialog shows; a message says where.
        HWND done = d.WaitForBox(300s);
        ASSERT_NE(done, nullptr) << "the catalogue was not written";
        EXPECT_NE(DialogBoxText(done).find("written to"), std::string::npos) << DialogBoxText(done);
        PostMessageA(done, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(done); }));
        d.Ui().Flush();
        EXPECT_EQ(ReadTextFile(host.MiniPartPath()), ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
        const int entries = d.Model([](TfrmMinifig& f) { return f.Row(SlotTorso).PartList->ItemCount(); });
        EXPECT_GT(entries, 1);
        EXPECT_EQ(SendMessageA(d.Of("cboTorso"), CB_GETCOUNT, 0, 0), entries);
        EXPECT_FALSE(IsWindowVisible(d.Of("lblCatalogueProgress")));
        SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
      },
      [&](DialogDriver& d) {
        HWND box = d.WaitForBox();
        ASSERT_NE(box, nullptr) << "start-up said nothing of the missing file";
        EXPECT_NE(DialogBoxText(box).find("MiniPart.ini"), std::string::npos) << DialogBoxText(box);
        EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
        EXPECT_NE(GetDlgItem(box, IDNO), nullptr);
        PostMessageA(box, WM_COMMAND, IDYES, 0);
        WaitUntil([&] { return !IsWindow(box); });
      });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

TEST_F(Win32DialogTest, WithoutAnLDrawFolderTheWarningLiesOverTheControlsAndCancelIsTheWayOut) {
  settings.LDrawDir.clear();
  const auto result = Run([&](DialogDriver& d) {
    HWND warning = d.Of("lblLdrawWarning");
    EXPECT_TRUE(IsWindowVisible(warning));
    EXPECT_EQ(TextOf(warning), kLDrawWarningText);
    for (const char* hidden : {"btnCreate", "btnL3Lab", "btnLDView"}) EXPECT_FALSE(IsWindowVisible(d.Of(hidden))) << hidden;
    // On top: what lies at a list's place is the warning.
    const RECT list = RectInParent(d.Of("cboHat"));
    EXPECT_EQ(ChildWindowFromPointEx(d.Form(), POINT{list.left + 5, list.top + 5}, CWP_SKIPINVISIBLE), warning);
    // Twenty points high at the screen's resolution.
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(warning, WM_GETFONT, 0, 0)), sizeof font, &font);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(font.lfHeight, -MulDiv(20, dpi, 72));
    SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

}  // namespace
}  // namespace pawnsmith::test
