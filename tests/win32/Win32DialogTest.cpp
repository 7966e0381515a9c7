// The minifigure dialog on the Win32 backend, on real windows: the user interface thread runs the
// dialog modally while a second thread acts on its windows with the messages a user's input
// produces, and checks what the windows show against the model.
#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <map>
#include <array>
#include <gtest/gtest.h>

#include "compose/editor/FigureChoices.h"
#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "toolkit/win32/PaintBoxBinding.h"
#include "toolkit/win32/Win32Application.h"
#include "toolkit/win32/WindowClasses.h"
#include "tests/dialog/DialogFixture.h"
#include "tests/support/MissingDependency.h"
#include "tests/support/TypingOverSelection.h"
#include "tests/win32/Win32DialogHarness.h"
#include "tests/win32/Win32TestSupport.h"

#include <commctrl.h>

namespace pawnsmith::test {
namespace {

// Drives the minifigure dialog with window messages and compares what its windows show with the
// model, the figure text and the files written. Each test hands Run a script for the second
// thread, which reads the model through calls made on the user-interface thread. A sent message
// returns once it is handled, so a check can follow at once; a posted one goes through the
// dialog's loop, or lets the script go on while a modal box is up, and needs a flush or a wait
// first. Checks of the screen poll, since the screen may lag the drawing.
constexpr COLORREF kRed = RGB(255, 0, 0);

std::string LowerCase(std::string text) {
  // tolower takes the value of an unsigned char; a byte such as 0x95 would be negative in a signed
  // char, outside the range it accepts.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The names are in lower case because the caller lowers the real class name before comparing. Push
// buttons and check boxes share one class, so the class alone does not tell them apart: the caller
// also checks the type bits of the style.
const char* WindowClassOf(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::Label: return "static";
    case ui::ControlKind::Button: return "button";
    case ui::ControlKind::ComboBox: return "combobox";
    case ui::ControlKind::FloatEdit: return "edit";
    case ui::ControlKind::UpDown: return "msctls_updown32";
    case ui::ControlKind::PaintBox: return "pawnsmithpaintbox";
    case ui::ControlKind::CheckBox: return "button";
  }
  // Reached for a value that is none of the enumerators; an empty name equals no window's class,
  // so the comparison fails. A kind added to the enumeration needs its case above.
  return "";
}

TEST_F(Win32DialogTest, TheWindowIsADialogFrameThatGrowsOwnedByTheActiveWindowAndCentred) {
  // The host's main window, active when the dialog opens.
  HWND host = CreateWindowExA(0, "STATIC", "Kelvra", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  SetActiveWindow(host);
  ASSERT_EQ(GetActiveWindow(), host);

  const auto result = Run([&](DialogDriver& d) {
    HWND form = d.Form();
    EXPECT_EQ(TextOf(form), "Pawnsmith");
    // A caption and a dialog frame that can be sized; no system menu, so no buttons in the title
    // bar.
    const auto style = static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(form, GWL_EXSTYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_POPUP | WS_THICKFRAME), static_cast<DWORD>(WS_CAPTION | WS_POPUP | WS_THICKFRAME));
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD), 0u);
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0u);

    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right - client.left, kDialogClientWidth);
    EXPECT_EQ(client.bottom - client.top, kDialogClientHeight + kFigureStripHeight);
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

// The frame sized to a client area of 1200 x 900: the form takes the size, the preview's window
// grows, every other control's window keeps its rectangle; the frame stops at the first size.
TEST_F(Win32DialogTest, ResizedThePreviewGrowsAndEveryOtherControlKeepsItsRectangle) {
  Run([&](DialogDriver& d) {
    HWND form = d.Form();
    const auto windows = d.Model([&](TfrmMinifig& dialog) {
      std::vector<std::pair<std::string, HWND>> all;
      for (ui::Control* c : dialog.Controls())
        if (HWND window = app->WindowOf(*c)) all.emplace_back(c->Name(), window);
      return all;
    });
    const auto rectangles = [&] {
      std::map<std::string, RECT> all;
      for (const auto& [name, window] : windows) all[name] = RectInParent(window);
      return all;
    };
    const auto sizeFrameTo = [&](int width, int height) {
      RECT frame{0, 0, width, height};
      AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(form, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongA(form, GWL_EXSTYLE)));
      SetWindowPos(form, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
      d.Ui().Flush();
    };
    auto before = rectangles();
    const RECT previewBefore = before.at("GLSceneViewer1");
    before.erase("GLSceneViewer1");

    sizeFrameTo(1200, 900);
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 1200);
    EXPECT_EQ(client.bottom, 900);
    EXPECT_EQ(d.Model([](TfrmMinifig& dialog) { return dialog.ClientWidth(); }), 1200);
    EXPECT_EQ(d.Model([](TfrmMinifig& dialog) { return dialog.ClientHeight(); }), 900);
    auto after = rectangles();
    const RECT previewAfter = after.at("GLSceneViewer1");
    after.erase("GLSceneViewer1");
    for (const auto& [name, rect] : before) {
      SCOPED_TRACE(name);
      const RECT& now = after.at(name);
      EXPECT_EQ((std::array{now.left, now.top, now.right, now.bottom}), (std::array{rect.left, rect.top, rect.right, rect.bottom}));
    }
    EXPECT_GT(previewAfter.right - previewAfter.left, previewBefore.right - previewBefore.left);
    EXPECT_GT(previewAfter.bottom - previewAfter.top, previewBefore.bottom - previewBefore.top);

    // Smaller than the first size, the frame stops there.
    sizeFrameTo(400, 300);
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, kDialogClientWidth);
    EXPECT_EQ(client.bottom, kDialogClientHeight + kFigureStripHeight);
    d.PostKey(WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29), false);
  });
}

TEST_F(Win32DialogTest, EveryControlIsAWindowAtItsPlaceShowingTheModelsState) {
  // A copy of one control's state, taken on the user-interface thread so that the comparisons can
  // run on the script's thread without touching the model. Fields that a kind of control does not
  // have keep the defaults given here.
  struct Shown {
    std::string Name;
    ui::ControlKind Kind = ui::ControlKind::Label;
    ui::Bounds At;
    bool Visible = false, Enabled = false;
    HWND Window = nullptr;
    std::string Caption;  // label, button, check box
    bool Checked = false;
    std::vector<std::string> Items;
    int ItemIndex = -1;
    bool Editable = false;
    std::string Text;  // combo box, float edit
    ui::Orientation Orientation = ui::Orientation::Vertical;
  };
  Run([&](DialogDriver& d) {
    // One call copies all the controls, so the snapshot is of a single moment and no message is
    // handled between one control and the next.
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
        // Each cast succeeds for the matching kind of control and gives null for the others, so a
        // control fills in just the fields it has.
        if (auto* label = dynamic_cast<ui::Label*>(c)) s.Caption = label->Caption();
        if (auto* button = dynamic_cast<ui::Button*>(c)) s.Caption = button->Caption();
        if (auto* check = dynamic_cast<ui::CheckBox*>(c)) {
          s.Caption = check->Caption();
          s.Checked = check->Checked();
        }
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
      // The model keeps a place as left, top, width and height, so the right and bottom edges of
      // the window's rectangle are turned into sizes before the two are compared.
      EXPECT_EQ((ui::Bounds{at.left, at.top, at.right - at.left, at.bottom - at.top}), c.At);
      // IsWindowVisible also looks at the parent windows, so this comparison holds because the
      // form itself is showing by the time the script runs. Both calls return a BOOL, where any
      // non-zero value means true, hence the comparison with FALSE.
      EXPECT_EQ(IsWindowVisible(c.Window) != FALSE, c.Visible);
      EXPECT_EQ(IsWindowEnabled(c.Window) != FALSE, c.Enabled);
      const auto style = static_cast<DWORD>(GetWindowLongA(c.Window, GWL_STYLE));
      switch (c.Kind) {
        case ui::ControlKind::Label:
          EXPECT_EQ(TextOf(c.Window), c.Caption);
          EXPECT_NE(style & SS_NOPREFIX, 0u);
          // A stock object has one shared handle, so equal handles mean that the label uses the
          // standard font itself and not a copy of it.
          EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(c.Window, WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
          break;
        case ui::ControlKind::Button:
          EXPECT_EQ(TextOf(c.Window), c.Caption);
          // The low four bits hold the button's type as a number, not as separate flags, and
          // BS_PUSHBUTTON is zero. It can be recognised only by comparing the whole masked value.
          EXPECT_EQ(style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
          break;
        case ui::ControlKind::ComboBox: {
          // The list style is a number in two bits: CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST is 3.
          // They share a bit, so testing for that bit would take one for the other.
          EXPECT_EQ(style & 0x03, static_cast<DWORD>(c.Editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST));
          // A sorted box would place the entries in its own order, and a row's index would no
          // longer be the index of the same entry in the model, on which the picks and the
          // selection rely.
          EXPECT_EQ(style & CBS_SORT, 0u);
          std::vector<std::string> items;
          const auto count = SendMessageA(c.Window, CB_GETCOUNT, 0, 0);
          for (LRESULT i = 0; i < count; ++i) {
            // One byte more than the text's length leaves room for the closing null; the resize
            // after the copy cuts the string to the number of characters Windows reports, so that
            // it compares equal to the model's entry.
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
        case ui::ControlKind::CheckBox:
          EXPECT_EQ(TextOf(c.Window), c.Caption);
          // The type must be BS_CHECKBOX and not BS_AUTOCHECKBOX, which would flip its own tick on
          // a click. Here the model decides, and the window is told what to show.
          EXPECT_EQ(style & 0x0F, static_cast<DWORD>(BS_CHECKBOX));
          EXPECT_EQ(SendMessageA(c.Window, BM_GETCHECK, 0, 0), c.Checked ? BST_CHECKED : BST_UNCHECKED);
          break;
      }
    }

    // Copying the model into the windows fed nothing back: the colour boxes keep their defaults
    // and normal text, and the figure is the start-up's.
    d.Model([&](TfrmMinifig& form) {
      for (int slot = 0; slot < FigureSlotCount; ++slot) {
        const ui::ComboBox& box = *form.Row(slot).ColorBox;
        // An index of zero or more means that the box still stands on one of its entries. Text
        // taken as typed in would have been able to leave it at -1.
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

// The path from input to figure, traced: the head is typed as 45, stepped to 46 and back to 45;
// the left arm is stepped to 1; the hips are stepped to 0.2 and then emptied. The figure at the
// end therefore differs from the start-up's in the torso, the head and the left arm.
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
    // With the entry at index 1 chosen each press adds 0.1, so two presses must show 0.2 exactly,
    // with no trailing digits from adding fractions.
    d.ClickArrow("udHips", ui::StepDirection::Up);
    d.ClickArrow("udHips", ui::StepDirection::Up);
    EXPECT_EQ(TextOf(d.Of("txtHips")), "0.2");
    // Emptying the box takes the turn away again, so the expected angles below name no hips.
    d.ReplaceText("txtHips", "");

    // Alt+R, through the dialog's loop, presses "C&reate".
    d.PostKey(WM_SYSCHAR, 'r', 1 | (1 << 29), false);
  });
  // The figure text is worth comparing only if the dialog was left through its create button, so
  // another result ends the test here.
  ASSERT_EQ(result, ui::ModalResult::OK);
  PoseAngles angles;
  // The figure turns the opposite way to the number in the box: 45 shown for the head is expected
  // as -45, and 1 for the left arm as -1.
  angles.HeadAngle = -45;
  angles.LArmAngle = -1;
  EXPECT_EQ(dialog->FigureText,
            ExpectedFigure([](TDATMinifig& f) { f.Slot(SlotTorso).SetSubPart("973p01"); }, angles));
}

// The field over a box that shows the typed filter, when it shows that text.
bool FilterFieldShows(HWND form, const char* text) {
  // The whole title must match, so a field showing a longer or shorter filter is not found. False
  // therefore means that the field is absent, hidden or showing other text.
  HWND field = FindWindowExA(form, nullptr, "STATIC", text);
  return field && IsWindowVisible(field);
}

TEST_F(Win32DialogTest, AFigureOfTheDocumentIsChosenFromItsListAndWrittenBackInPlace) {
  FigureChoices knight = DefaultChoices();
  knight.Parts[SlotTorso] = "973P01.DAT";
  knight.Parts[SlotRightTool] = "3899.DAT";
  knight.Colors = {0, 4, 14, 0, 15, 4, 14, 7, 4, 14, 7, 1, 1, 0, 1, 0};
  knight.Angles[SlotHead] = 2500000;
  const IniFile catalogue = IniFile::FromText(kTestMiniPart);
  const std::string before = "0 Gate\r\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\r\n0 STEP\r\n";
  const std::string after = "0 STEP\r\n0\r\n";
  const std::string figure = ChoicesText(knight, &catalogue);
  const std::string document = before + figure + after;

  const auto result = Run(
      [&](DialogDriver& d) {
        ASSERT_TRUE(d.WaitForFigures()) << "the document's figures were never read";
        HWND figures = d.Of("cboFigure");
        EXPECT_TRUE(IsWindowEnabled(figures));
        const std::vector<std::string> entries = ListTexts(figures);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0], "New figure");
        EXPECT_EQ(entries[1].rfind("Lines 4-", 0), 0u) << entries[1];
        d.Pick("cboFigure", 1);
        // The boxes' windows show the figure.
        EXPECT_EQ(TextOf(d.Of("txtHead")), "25");
        EXPECT_EQ(TextOf(d.EditOf("cboTorsoC")), "White");
        EXPECT_EQ(SendMessageA(d.Of("cboTorso"), CB_GETCURSEL, 0, 0), d.EntryOfFile("cboTorso", "973p01"));
        EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.FigureText; }), figure);
        d.TypeInto("cboTorsoC", "1");
        SendMessageA(d.Of("btnCreate"), BM_CLICK, 0, 0);
      },
      {}, document);
  ASSERT_EQ(result, ui::ModalResult::OK);
  knight.Colors[SlotTorso] = 1;
  EXPECT_EQ(dialog->DocumentAfterCreate(document), before + ChoicesText(knight, &catalogue) + after);
}

// By the time Random is pressed, the torso has been locked by a click and the head from code, so
// both ways of setting a lock are shown to hold. The hips' lock was refused its click, which
// leaves that slot free.
TEST_F(Win32DialogTest, ALockIsACheckBoxThatTheModelFlipsAndRandomLeavesItsSlot) {
  Run([&](DialogDriver& d) {
    HWND torso = d.Of("chkTorso");
    HWND head = d.Of("chkHead");
    EXPECT_EQ(TextOf(head), "Hed");
    // Windows does not flip it: the model does, and the window shows what the model holds.
    SendMessageA(torso, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(torso, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(d.Model([](TfrmMinifig& f) { return f.LockBox(SlotTorso).Checked(); }));
    SendMessageA(head, BM_CLICK, 0, 0);
    // Two clicks flip the lock on and off again. If both Windows and the model flipped it, window
    // and model could end up apart, so both are read.
    SendMessageA(head, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(head, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(d.Model([](TfrmMinifig& f) { return f.LockBox(SlotHead).Checked(); }));
    // Ticked in code, the window follows and no click is raised.
    d.Ui().Run([&] { dialog->LockBox(SlotHead).SetChecked(true); });
    EXPECT_EQ(SendMessageA(head, BM_GETCHECK, 0, 0), BST_CHECKED);
    // A disabled lock takes no click.
    d.Ui().Run([&] { dialog->LockBox(SlotHips).SetEnabled(false); });
    SendMessageA(d.Of("chkHip"), BM_CLICK, 0, 0);
    EXPECT_FALSE(d.Model([](TfrmMinifig& f) { return f.LockBox(SlotHips).Checked(); }));

    const auto torsoShown = [&] { return TextOf(d.Of("cboTorso")); };
    const std::string torsoBefore = torsoShown();
    const std::string headBefore = TextOf(d.Of("cboHead"));
    // Taken after the locks are set and before Random is pressed, so what changes from here on is
    // the work of the button.
    const std::string figureBefore = d.Model([](TfrmMinifig& f) { return f.FigureText; });
    for (int press = 0; press < 3; ++press) SendMessageA(d.Of("btnRandom"), BM_CLICK, 0, 0);
    EXPECT_EQ(torsoShown(), torsoBefore);
    EXPECT_EQ(TextOf(d.Of("cboHead")), headBefore);
    // The locked parts stay, yet the text as a whole must differ; otherwise a button that did
    // nothing at all would pass the two checks above.
    EXPECT_NE(d.Model([](TfrmMinifig& f) { return f.FigureText; }), figureBefore);
    SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
  });
}

TEST_F(Win32DialogTest, TypingNarrowsAPartListAndAPickFromItReachesTheFigure) {
  // The byte and the file name are joined at run time because a hex escape takes in all the hex
  // digits that follow it: written in one literal, the 973 would be read as part of the escape.
  const std::string striped = std::string("Minifig Torso with Vertical Striped Red/Blue Pattern\x95") + "973P01";
  const std::string camouflage = std::string("Minifig Torso with SW Camouflage Smock Pattern\x95") + "973PSM";
  Run([&](DialogDriver& d) {
    HWND box = d.Of("cboTorso");
    const std::vector<std::string> all = ListTexts(box);
    // SetFocus works for windows of the calling thread, so it has to run on the user-interface
    // thread; called from the script's thread it would not move the focus.
    d.Ui().Run([&] { SetFocus(box); });
    // A key on the closed box opens the list and starts the filter.
    for (const char key : std::string("PATTERN")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(key), 1);
    d.Ui().Flush();
    EXPECT_EQ(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // The capital letters typed match "Pattern" in the entries, so case does not count. The plain
    // torso drops out, and the two that remain come in the order in which the narrowed list is
    // expected to show them.
    EXPECT_EQ(ListTexts(box), (std::vector<std::string>{camouflage, striped}));
    EXPECT_TRUE(FilterFieldShows(d.Form(), "PATTERN"));
    // Narrowing alone picks nothing: the figure keeps its torso.
    EXPECT_TRUE(EqualsNoCase(d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotTorso).SubPart(); }), "973"));
    // The filter is now "PATTERN red/", which stands nowhere in the entry as one piece: there
    // "Red/" comes before "Pattern". The entry is still found, so the words are looked for one by
    // one and in any order.
    for (const char key : std::string(" red/")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(key), 1);
    EXPECT_EQ(ListTexts(box), std::vector<std::string>{striped});
    SendMessageA(box, WM_CHAR, '\b', 1);
    SendMessageA(box, WM_CHAR, '\b', 1);
    SendMessageA(box, WM_CHAR, '\b', 1);
    SendMessageA(box, WM_CHAR, '\b', 1);
    // Four backspaces take the four characters "red/" off again and leave the blank that was typed
    // before them, so the field shows "PATTERN " with its trailing space.
    EXPECT_TRUE(FilterFieldShows(d.Form(), "PATTERN "));
    for (const char key : std::string("red")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(key), 1);
    // An assertion, because the keys below pick whatever row the narrowed list offers. With more
    // than one row left, the arrow might land on a different torso.
    ASSERT_EQ(ListTexts(box), std::vector<std::string>{striped});
    // The arrow and Enter pick in the narrowed list; the list closes whole again.
    SendMessageA(box, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
    d.Ui().Flush();
    EXPECT_EQ(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_TRUE(EqualsNoCase(d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotTorso).SubPart(); }), "973p01"));
    // After the pick the full list is back, in its old order, so the indexes of the rows and of
    // the model's entries agree again.
    EXPECT_EQ(ListTexts(box), all);
    EXPECT_EQ(TextOf(box), striped);
    EXPECT_FALSE(FilterFieldShows(d.Form(), "PATTERN red"));
    // The filter must be empty in the model as well as hidden on the form, or the next key typed
    // would be added to the old filter.
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboTorso").FilterText(); }), "");
  });
}

TEST_F(Win32DialogTest, AnOpenListIsWideEnoughForItsLongestEntryWithinTheScreen) {
  Run([&](DialogDriver& d) {
    HWND box = d.Of("cboTorso");
    // Longer than the box, and one longer than any screen.
    d.Ui().Run([&] {
      auto& torso = dialog->Get<ui::ComboBox>("cboTorso");
      // The new entry is added while the dialog is running, so the width of the list has to follow
      // a change of its entries and not just their first filling. The file name is joined on
      // separately to keep its digits out of the hex escape.
      torso.AddItem(std::string("Minifig Torso with Vertical Striped Red/Blue Pattern and Dark Bluish Grey "
                                "Shoulder Armour with Silver Rivets\x95") + "973P01X");
    });
    const auto widest = d.Ui().Get([&] {
      HDC dc = GetDC(box);
      // The text is measured in the box's own font, since a fresh device context has another one
      // selected and would give other widths. The former font is put back before the context is
      // released.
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
    // A check of the test's own ground: if the entries fitted into the closed box, a list no wider
    // than the box would pass the next line as well.
    EXPECT_GT(widest, closed.right - closed.left);  // the entries are wider than the box
    // Strictly greater, because the list needs room for its border beside the text; a list exactly
    // as wide as the text would cut off its end.
    EXPECT_GT(dropped, widest);
    // Nine hundred wide letters go beyond the screen, so the width has to stop at the screen's.
    // The letter after the byte is no hex digit, so here the escape can stand in the same literal.
    d.Ui().Run([&] { dialog->Get<ui::ComboBox>("cboTorso").AddItem(std::string(900, 'W') + "\x95w"); });
    EXPECT_LE(SendMessageA(box, CB_GETDROPPEDWIDTH, 0, 0), GetSystemMetrics(SM_CXSCREEN));
  });
}

TEST_F(Win32DialogTest, AColourBoxTurnsRedOnTextThatIsNoNumberAndBackOnANumber) {
  Run([&](DialogDriver& d) {
    // Reads the hat's colour from the figure and not from the box, to tell apart what the user
    // typed and what the figure took over.
    auto color = [&] { return d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotHat).Color; }); };
    HWND edit = d.EditOf("cboHatC");
    HWND list = d.ListOf("cboHatC");
    ASSERT_NE(edit, nullptr);
    // The driver asks in a scratch device context whose text colour starts as 1, 2, 3. A form that
    // left the message unanswered would return that odd colour and fail the next line.
    const COLORREF normal = d.TextColorFor(edit, WM_CTLCOLOREDIT);
    EXPECT_EQ(normal, GetSysColor(COLOR_WINDOWTEXT));

    d.TypeInto("cboHatC", "abc");
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboHatC").Text(); }), "abc");
    EXPECT_EQ(d.TextColorFor(edit, WM_CTLCOLOREDIT), kRed);
    EXPECT_EQ(d.TextColorFor(list, WM_CTLCOLORLISTBOX), kRed);
    // Text that is no number leaves the figure's colour at the last good one, 4.
    EXPECT_EQ(color(), 4);
    // The other boxes stay as they were.
    EXPECT_EQ(d.TextColorFor(d.EditOf("cboHeadC"), WM_CTLCOLOREDIT), normal);

    d.TypeInto("cboHatC", "1");
    EXPECT_EQ(d.TextColorFor(edit, WM_CTLCOLOREDIT), normal);
    EXPECT_EQ(color(), 1);

    d.TypeInto("cboHatC", "-1");
    EXPECT_EQ(d.TextColorFor(edit, WM_CTLCOLOREDIT), normal);
    // -1 reads as a number, so the text is not red, but the figure does not take it: the colour
    // stays at the 1 typed before.
    EXPECT_EQ(color(), 1);

    // A pick from the list after typing: the entry's colour, and the box shows the entry.
    const int white = d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboHatC").IndexOf("White"); });
    ASSERT_GE(white, 0);
    d.Pick("cboHatC", white);
    // The pick must win over the text typed earlier: White stands for colour 15, and the box shows
    // the entry's name and not a number.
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
    // Each key is judged against the text it would make. For "361", 3 and 36 are taken and the
    // last 1 is refused since 361 is over 360; for "1.234567" the sixth decimal is refused. A
    // letter, a minus sign or a comma is dropped and the keys after it still count, so "1,5" ends
    // as 15.
    for (const Case& c : std::vector<Case>{{"12.5", "12.5"},
                                           {"361", "36"},
                                           {"1.234567", "1.23456"},
                                           {"a1", "1"},
                                           {"-5", "5"},
                                           {"1,5", "15"},
                                           {"360", "360"}}) {
      SCOPED_TRACE(c.Keys);
      // The box is emptied with a backspace over the whole selection before the keys come, so no
      // case starts from the text the one before it left.
      d.ReplaceText("txtHead", c.Keys);
      EXPECT_EQ(TextOf(d.Of("txtHead")), c.Shown);
      EXPECT_EQ(modelText(), c.Shown);
    }
    // Keys at the caret: backspace, and Delete, which never comes as a character.
    HWND edit = d.Of("txtHead");
    d.ReplaceText("txtHead", "123");
    // With the caret after the 1 of "123", backspace removes the 1 and leaves the caret at the
    // start of "23"; Delete then removes the 2 and leaves "3".
    SendMessageA(edit, EM_SETSEL, 1, 1);
    d.Keys("txtHead", "\b");
    EXPECT_EQ(TextOf(edit), "23");
    SendMessageA(edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(TextOf(edit), "3");
    EXPECT_EQ(modelText(), "3");

    // Text that does not come key by key (a paste, a replacement) is judged whole.
    const std::string before = d.Model([](TfrmMinifig& f) { return f.FigureText; });
    d.SelectAll("txtHead");
    // None of "abc" may enter, and the selected 3 must stay as well: refusing the new text must
    // not leave the box emptied by the replacement.
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(TextOf(edit), "3");
    EXPECT_EQ(modelText(), "3");
    d.SelectAll("txtHead");
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("90"));
    EXPECT_EQ(TextOf(edit), "90");
    EXPECT_EQ(modelText(), "90");
    // The accepted text must reach the figure too, not just the box: an angle changed without
    // single keys has to rewrite the figure text.
    EXPECT_NE(d.Model([](TfrmMinifig& f) { return f.FigureText; }), before);

    // The clipboard, where wine offers one.
    auto paste = [&](const char* text) {
      // The result tells whether the clipboard could be used, not whether the box took the text. A
      // false sends the caller to the note at the end instead of failing the test.
      if (!OpenClipboard(nullptr)) return false;
      EmptyClipboard();
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
      std::memcpy(GlobalLock(memory), text, std::strlen(text) + 1);
      GlobalUnlock(memory);
      // The clipboard takes memory allocated as movable, and once the call succeeds the system
      // owns it, so it is not freed here.
      const bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
      CloseClipboard();
      if (!placed) return false;
      d.SelectAll("txtHead");
      SendMessageA(edit, WM_PASTE, 0, 0);
      return true;
    };
    // Typed key by key, "7x" would leave a 7 in the box. Pasted, it is refused as a whole and the
    // 90 stays.
    if (paste("7x")) {
      EXPECT_EQ(TextOf(edit), "90");
      // The clipboard worked a moment ago, so from here on a failure to place text is a failure of
      // the test and no longer a reason for the note.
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
  // With the selection from 1 to 3 and the caret at 3, Shift+Left gives 1 to 2: the upper end
  // moved, so the result is (1, 3). With the caret at 1 it gives 0 to 3: the upper end stayed, so
  // the result is (3, 1). A caret already at 0 cannot move, which also leaves the upper end alone
  // and is read correctly.
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // With nothing selected, anchor and caret are the same place, and there is no need to move
  // anything.
  if (start == end) return {static_cast<int>(start), static_cast<int>(end)};
  // The keyboard state belongs to a thread, so Shift is pressed on the one that handles the edit.
  // The key is sent within the same call, which leaves no room for other input to meet a Shift
  // that nobody holds.
  d.Ui().Run([&] {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(edit, WM_KEYDOWN, VK_LEFT, 1);
    // Shift is let go before the call ends; left down, it would turn later arrow keys into
    // selections.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  });
  DWORD movedStart = 0, movedEnd = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&movedStart), reinterpret_cast<LPARAM>(&movedEnd));
  // Both ends are put back, with the anchor at the lower one. A caller who had a backward
  // selection and wants to go on with it must set it again.
  SendMessageA(edit, EM_SETSEL, start, end);
  if (movedEnd < end) return {static_cast<int>(start), static_cast<int>(end)};
  return {static_cast<int>(end), static_cast<int>(start)};
}

TEST_F(Win32DialogTest, TypingOrPastingOverASelectionReplacesIt) {
  Run([&](DialogDriver& d) {
    HWND edit = d.Of("txtHead");
    d.Ui().Run([&] { SetFocus(edit); });
    auto setText = [&](const char* text) {
      // The text is set through the model, so the window gets it as it gets any change made in
      // code, and no key filter has a say in the starting text.
      d.Model([&](TfrmMinifig& f) {
        f.Get<ui::FloatEdit>("txtHead").SetText(text);
        return true;
      });
    };
    // The probe itself, on a selection made backwards and one made forwards.
    setText("123");
    // EM_SETSEL takes the anchor first and the caret second, so 3 and 1 make a selection from
    // right to left.
    SendMessageA(edit, EM_SETSEL, 3, 1);
    // Each case below rests on this probe. An assertion stops the test here, with its reason,
    // instead of letting all the cases fail one after another.
    ASSERT_EQ(AnchorAndCaret(d, edit), std::make_pair(3, 1)) << "Shift+Left does not reach the edit here";
    SendMessageA(edit, EM_SETSEL, 0, 2);
    ASSERT_EQ(AnchorAndCaret(d, edit), std::make_pair(0, 2));

    // In a case with both, the pasted text goes in first and the keys are typed after it, from
    // wherever the paste left the caret. Text, model and selection are compared once, at the end
    // of the case.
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
    // A case starts either from an entry picked in the list or from text typed in: the first
    // leaves the box standing on an entry, the second on free text, and typing over a selection
    // must work from both.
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
      // The typed text replaces the selection and leaves none, so anchor and caret are both
      // expected at the one place.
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
        // Labels, arrows and the paint box are left out: Tab is expected to pass over them. A
        // control that is hidden or disabled is dropped on the next line for the same reason.
        const bool takesFocus = c->Kind() == ui::ControlKind::Button || c->Kind() == ui::ControlKind::ComboBox ||
                                c->Kind() == ui::ControlKind::FloatEdit || c->Kind() == ui::ControlKind::CheckBox;
        if (takesFocus && c->Visible() && c->Enabled()) reachable.emplace_back(c->Name(), app->WindowOf(*c));
      }
      return reachable;
    });
    // Guards the walk below: with an empty or very short list of stops it would prove nothing.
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
    // One step more than there are stops left after the first, so the last Tab has to wrap round:
    // with 12 stops, i runs from 1 to 12, and 12 % 12 expects the first stop again.
    for (std::size_t i = 1; i < stops.size() + 1; ++i) {
      // Posted and not sent, so that the dialog's loop sees the key before the control does; a Tab
      // sent straight to the window would go past the code that moves the focus.
      d.PostKey(WM_KEYDOWN, VK_TAB);
      EXPECT_EQ(focusedControl(), stops[i % stops.size()].first) << "after " << i << " tabs";
    }

    // Escape and Enter on a list close nothing.
    d.PostKey(WM_KEYDOWN, VK_ESCAPE);
    d.PostKey(WM_KEYDOWN, VK_RETURN);
    // The driver has flushed after both keys, so a close they had caused would show by now.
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
    const win32::GLViewSurface* view = d.Ui().Get([&] { return app->ViewOf(dialog->GLSceneViewer1); });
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
    if (!DrawingView(d, unavailable)) return;
    HWND window = d.Of("GLSceneViewer1");
    struct Tally {
      int Background = 0, Red = 0, Yellow = 0, Blue = 0;
    };
    auto tally = [](const ScreenPixels& shown) {
      Tally t;
      for (const std::uint32_t pixel : shown.Pixels) {
        // A screen pixel holds red in its lowest byte, then green, then blue. The tests compare
        // the channels with each other, so shaded parts still count: (200, 30, 30) is red, while
        // (200, 180, 20) fails that test and is counted as yellow. Shades that fit none of the
        // colours, such as the dark edge lines, are left out.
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
    // The result of the wait is not used: the tally of the last reading stays in the variables
    // outside, and the checks below say which colour was missing.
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
    // Both limits are needed. Of 44073 pixels, more than 11018 must be background, and fewer than
    // 41870, so neither a covered preview nor an empty one passes.
    EXPECT_GT(seen.Background, all / 4) << "the screen does not show the background colour";
    EXPECT_LT(seen.Background, all - all / 20) << "the figure covers too little of the screen";
    EXPECT_GT(seen.Red, 50) << "no red torso on the screen";
    EXPECT_GT(seen.Yellow, 50) << "no yellow head on the screen";
    EXPECT_GT(seen.Blue, 50) << "no blue legs on the screen";
  });
  if (!unavailable.empty())
    PAWNSMITH_SKIP_WITHOUT("WGL (OpenGL under wine)", "WGL is not available here (" << unavailable << ")");
}

// The figure's outline on the screen is anti-aliased: where its dark edge lines meet the grey
// background there are greys between the two, which a frame of whole pixels never has (the edge
// colour lies further from the background than any of these).
TEST_F(Win32DialogTest, TheFiguresOutlineOnTheScreenHasColoursBetweenItAndTheBackground) {
  std::string unavailable;
  Run([&](DialogDriver& d) {
    const win32::GLViewSurface* view = DrawingView(d, unavailable);
    if (!view) return;
    const int samples = d.Ui().Get([&] { return view->Samples(); });
    const int supersampling = d.Ui().Get([&] { return view->Supersampling(); });
    std::printf("Preview anti-aliasing: %d samples, drawn %d times as large\n", samples, supersampling);
    EXPECT_TRUE(samples > 1 || supersampling > 1);
    HWND window = d.Of("GLSceneViewer1");
    constexpr int kBackground = 0x40;  // each channel of kTestMiniPart's background
    constexpr int kNearBackground = 30;  // summed over the channels; the edge colour is 39 away
    constexpr int kGreyish = 12;
    const auto channel = [](std::uint32_t pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xFF); };
    const auto intermediate = [&](std::uint32_t pixel) {
      int distance = 0, low = 255, high = 0;
      for (int c = 0; c < 3; ++c) {
        distance += std::abs(channel(pixel, c) - kBackground);
        low = std::min(low, channel(pixel, c));
        high = std::max(high, channel(pixel, c));
      }
      return distance > 0 && distance <= kNearBackground && high - low <= kGreyish;
    };
    int blended = 0;
    WaitUntil(
        [&] {
          RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
          d.Ui().Flush();
          const ScreenPixels shown = ReadScreenOver(window);
          blended = 0;
          for (const std::uint32_t pixel : shown.Pixels) blended += intermediate(pixel);
          return blended > 20;
        },
        10s);
    EXPECT_GT(blended, 20) << "the outline has no colours between the figure's edge lines and the background";
  });
  if (!unavailable.empty())
    PAWNSMITH_SKIP_WITHOUT("WGL (OpenGL under wine)", "WGL is not available here (" << unavailable << ")");
}

// Without OpenGL the preview is a panel in the background colour that says why, and the dialog
// goes on as before.
TEST_F(Win32DialogTest, WithoutOpenGLThePreviewIsAPanelThatSaysWhy) {
  // Has to come before Run, because the dialog's windows, and with them the preview, are created
  // in there.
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
          // Each try counts one reading of the screen alone, so both numbers start again from
          // zero.
          background = text = 0;
          for (const std::uint32_t pixel : ReadScreenOver(window).Pixels) {
            if (pixel == 0x404040u) ++background;
            // Counts pure white alone. Pixels at the edge of a letter may be blended with the grey
            // and are left out, so the limit below stays well under the size of the message.
            if (pixel == 0xFFFFFFu) ++text;  // white on the dark grey
          }
          return background > 0 && text > 0;
        },
        10s);
    EXPECT_GT(background, 177 * 249 / 2);
    EXPECT_GT(text, 20) << "no message on the panel";
    // The figure does not depend on its picture: create must still work and give the same text as
    // with a preview.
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
      // Windows reports a double click as a press, a release, a double-click message in place of
      // the second press, and a release. The full series is posted, so the handlers for a single
      // press run first, as they do for a user.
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
    // The boxes start from the view's own colour, 0x404040, so each channel must show 0x40.
    EXPECT_EQ(GetDlgItemInt(chooser, kRedBox, nullptr, FALSE), 0x40u);
    EXPECT_EQ(GetDlgItemInt(chooser, kGreenBox, nullptr, FALSE), 0x40u);
    EXPECT_EQ(GetDlgItemInt(chooser, kBlueBox, nullptr, FALSE), 0x40u);
    PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    // The chooser's window is gone before the handler that opened it has finished. The flush lets
    // it finish, so the file is read after it was written.
    d.Ui().Flush();
    // A cancel still writes the colour the view shows.
    std::string expected = kTestMiniPart;
    // The colour is written as a decimal number: 0x40 is 64, and 64 * 65536 + 64 * 256 + 64 is
    // 4210752. The 14 is the length of the text being replaced; the rest of the file must stay as
    // it was.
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
    // Red is the lowest byte of the colour, so full red is 0x0000FF, which the file holds as 255.
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.GLSceneViewer1.BackgroundColor(); }), 0x0000FFu);
    // Built anew from the original text, because the string was already changed for the cancelled
    // chooser and no longer holds what the next line looks for.
    expected = kTestMiniPart;
    expected.replace(expected.find("Color=0x404040"), 14, "Color=255");
    EXPECT_EQ(ReadTextFile(host.MiniPartPath()), expected);
  });
}

TEST_F(Win32DialogTest, AnErrorInAHandlerIsAMessageBoxOverTheDialogWhichStaysOpen) {
  // The added entry has a key that is no number. It gets into the list like the others, and the
  // error does not arise until it is picked, inside the handler that needs the number.
  host.WriteMiniPart(std::string(kTestMiniPart) + "[Colors]\r\n0=Black\r\nx9=Broken\r\n");
  const auto result = Run([&](DialogDriver& d) {
    const int broken = d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboTorsoC").IndexOf("Broken"); });
    ASSERT_GE(broken, 0);
    // The pick runs its handler inside the box's notification: posted, since the message box is
    // modal inside it.
    HWND box = d.Of("cboTorsoC");
    d.Ui().Run([&] { SetFocus(box); });
    const HWND focused = d.Focus();
    // The focus may be on the box or on the edit inside it. Whichever it is gets remembered, since
    // that same window must have the focus again after the message.
    ASSERT_TRUE(focused == box || IsChild(box, focused));
    // Selecting a row by message does not tell the parent, so the notification that a click would
    // cause is posted separately below.
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(broken), 0);
    PostMessageA(d.Form(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    HWND message = d.WaitForBox();
    ASSERT_NE(message, nullptr) << "no message box came up";
    EXPECT_EQ(TextOf(message), "Pawnsmith");
    // The message has to name the key at fault, so that the user can find the line in their file.
    EXPECT_NE(DialogBoxText(message).find("'x9'"), std::string::npos) << DialogBoxText(message);
    EXPECT_EQ(GetWindow(message, GW_OWNER), d.Form());
    // While the message is up the form must be disabled, as it is for a modal box; it is checked
    // again below, because a form left disabled could not be used or closed by hand.
    EXPECT_FALSE(IsWindowEnabled(d.Form()));
    PostMessageA(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(message); }));
    d.Ui().Flush();
    EXPECT_TRUE(IsWindowEnabled(d.Form()));
    // The user is back in the box they were in.
    EXPECT_TRUE(WaitUntil([&] { return d.Focus() == focused; }, 5s)) << "the focus is on " << ClassOf(d.Focus());
    // The failed pick leaves the figure as it was: the torso keeps colour 4 although the list now
    // stands on the broken entry.
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.DATMinifig1.Slot(SlotTorso).Color; }), 4);
    SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

TEST_F(Win32DialogTest, WithoutMiniPartIniStartUpOffersToWriteOneAndTheListsFillFromIt) {
  // The fixture's set-up has written the file, so it is taken away here, before Run starts the
  // dialog that looks for it.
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
        // The file written from the library has to equal the shipped one, so a change to the
        // generator or to the library's parts calls for a new shipped file.
        EXPECT_EQ(ReadTextFile(host.MiniPartPath()), ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
        const int entries = d.Model([](TfrmMinifig& f) { return f.Row(SlotTorso).PartList->ItemCount(); });
        EXPECT_GT(entries, 1);
        // The lists were filled after their windows had been created, so the window's own count is
        // compared with the model's to show that the new entries arrived there.
        EXPECT_EQ(SendMessageA(d.Of("cboTorso"), CB_GETCOUNT, 0, 0), entries);
        EXPECT_FALSE(IsWindowVisible(d.Of("lblCatalogueProgress")));
        SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
      },
      [&](DialogDriver& d) {
        // The question comes up before the dialog shows and holds up the start-up until it is
        // answered, so it can be handled only here and not in the script.
        HWND box = d.WaitForBox();
        ASSERT_NE(box, nullptr) << "start-up said nothing of the missing file";
        EXPECT_NE(DialogBoxText(box).find("MiniPart.ini"), std::string::npos) << DialogBoxText(box);
        EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
        EXPECT_NE(GetDlgItem(box, IDNO), nullptr);
        PostMessageA(box, WM_COMMAND, IDYES, 0);
        // Start-up goes on once the question has gone. If this function returned earlier,
        // WaitForDialog could still find the box, report it as unexpected and close it.
        WaitUntil([&] { return !IsWindow(box); });
      });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

TEST_F(Win32DialogTest, WithoutAnLDrawFolderTheWarningLiesOverTheControlsAndCancelIsTheWayOut) {
  // Run writes these settings for the dialog to read, so the folder has to be cleared before it is
  // called.
  settings.LDrawDir.clear();
  const auto result = Run([&](DialogDriver& d) {
    HWND warning = d.Of("lblLdrawWarning");
    EXPECT_TRUE(IsWindowVisible(warning));
    EXPECT_EQ(TextOf(warning), kLDrawWarningText);
    for (const char* hidden : {"btnCreate", "btnL3Lab", "btnLDView"}) EXPECT_FALSE(IsWindowVisible(d.Of(hidden))) << hidden;
    // On top: what lies at a list's place is the warning.
    const RECT list = RectInParent(d.Of("cboHat"));
    // Returns the topmost visible child at the point, so the answer is the warning only if it lies
    // above the list in the stacking order; being visible would not be enough. Five pixels in from
    // the corner is well inside the list.
    EXPECT_EQ(ChildWindowFromPointEx(d.Form(), POINT{list.left + 5, list.top + 5}, CWP_SKIPINVISIBLE), warning);
    // Twenty points high at the screen's resolution.
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(warning, WM_GETFONT, 0, 0)), sizeof font, &font);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A negative height means the height of the characters without the extra space of a line. At
    // 96 dots per inch, 20 points are 20 * 96 / 72 = 26.67, which MulDiv rounds to 27, so the
    // expected value is -27.
    EXPECT_EQ(font.lfHeight, -MulDiv(20, dpi, 72));
    SendMessageA(d.Of("btnCancel"), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(result, ui::ModalResult::Cancel);
}

// The list pictures, with a cache folder of each test's own in place of the prefix's
// LOCALAPPDATA, so that what earlier runs left there cannot stand in for a drawing.
class Win32ListPicturesTest : public Win32DialogTest {
protected:
  void SetUp() override {
    Win32DialogTest::SetUp();
    // A skip in the base's set-up returns from that function alone and control comes back here, so
    // this one has to look for itself and stop too.
    if (IsSkipped()) return;
    // Copied into a string at once: the pointer from getenv may no longer hold the old value after
    // the variable is changed.
    if (const char* before = std::getenv("LOCALAPPDATA")) localAppData_ = before;
    SetLocalAppData(cache.Path().string());
  }
  // Puts the former value back, since the environment belongs to the whole process and the tests
  // that follow would otherwise look into a folder that is gone.
  void TearDown() override { SetLocalAppData(localAppData_); }

  std::filesystem::path CacheFolder() const { return cache.Path() / "Pawnsmith"; }
  int CachedPictures() const {
    int count = 0;
    // With an error code the iterator does not throw when the folder is missing but is at its end
    // at once, so a cache that was never made counts as zero pictures.
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(CacheFolder(), ec))
      if (file.path().extension() == ".png") ++count;
    return count;
  }

  TempFolder cache;

private:
  // The C library keeps its own copy of the environment beside the one Windows holds. Both are
  // set, so code finds the same folder whichever of the two it reads.
  static void SetLocalAppData(const std::string& value) {
    _putenv_s("LOCALAPPDATA", value.c_str());
    SetEnvironmentVariableA("LOCALAPPDATA", value.c_str());
  }
  std::string localAppData_;
};

// The same rule as for red in the preview's tally: clearly red, and more than twice as strong as
// green and blue, so shaded red passes while grey, yellow and white do not.
bool Reddish(std::uint32_t pixel) {
  const int r = static_cast<int>(pixel & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
            b = static_cast<int>((pixel >> 16) & 0xFF);
  return r > 80 && r > 2 * g && r > 2 * b;
}

// How many pixels of the part of `shown` (read over `window`) within `area` (the window's client
// coordinates) satisfy `match`.
int CountIn(const ScreenPixels& shown, RECT area, const std::function<bool(std::uint32_t)>& match) {
  // The area is cut to what was read, so a caller may pass one larger than the window, such as
  // 1000 by 1000, to mean all of it. Parts of a row outside the window add nothing and never index
  // beyond the pixels.
  int count = 0;
  for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, shown.Height); ++y)
    for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, shown.Width); ++x)
      if (match(shown.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.Width) + static_cast<std::size_t>(x)]))
        ++count;
  return count;
}

RECT RowOf(HWND list, int row) {
  // Starts empty, so a row that the list does not have gives an area in which nothing is counted.
  RECT at{};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&at));
  return at;
}

// The picture's room at the left of a row, and the text beside it.
RECT PictureArea(RECT row) { return {row.left, row.top, row.left + PartThumbnails::kSide + 2, row.bottom}; }
// Starts where the picture's room ends, so no pixel belongs to both. The room is two wider than
// the picture, which leaves one pixel free on either side.
RECT TextArea(RECT row) { return {row.left + PartThumbnails::kSide + 2, row.top, row.right, row.bottom}; }

// Draws and cache reads are running totals for one dialog, not figures for one opening of a list.
// That is why a second opening that draws nothing leaves them unchanged.
struct PictureCounts {
  int Draws = 0, CacheReads = 0;
  std::size_t Queued = 0;
  bool AllReady = false;
};

// All the values are read in one call on the user-interface thread, so no picture can arrive
// between the totals and the states of the entries.
PictureCounts Counts(const DialogDriver& d, std::string_view combo) {
  return d.Model([&](TfrmMinifig& f) {
    // Starts as all ready and is withdrawn by the first entry that has a file but no picture yet.
    // Entries that name no file are passed over, since no picture will ever come for them.
    PictureCounts counts{f.Thumbnails().Draws(), f.Thumbnails().CacheReads(), f.Thumbnails().Queued(), true};
    const auto& box = f.Get<ui::ComboBox>(combo);
    for (int i = 0; i < box.ItemCount(); ++i)
      if (PartEntryFileName(box.Item(i)) && box.ItemPictureState(i) != ui::PictureState::Ready) counts.AllReady = false;
    return counts;
  });
}

// Opens the torso list as a click would, waits for its pictures and checks that the screen shows
// each entry's red torso in the picture's room and none in its text; returns the counts then.
PictureCounts OpenTorsosAndSeeTheirPictures(DialogDriver& d) {
  HWND box = d.Of("cboTorso");
  HWND list = d.ListOf("cboTorso");
  d.Ui().Run([&] { SetFocus(box); });
  SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
  d.Ui().Flush();
  // Drawing may take its time, so this waits on the model's state first. After that only the
  // screen's own delay is left for the shorter wait below.
  EXPECT_TRUE(WaitUntil([&] { return Counts(d, "cboTorso").AllReady; }, 60s)) << "the pictures did not all come";
  const int rows = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  EXPECT_EQ(rows, 3);
  std::vector<int> red(static_cast<std::size_t>(rows)), redText(static_cast<std::size_t>(rows));
  // The screen may lag the drawing a little.
  WaitUntil(
      [&] {
        const ScreenPixels shown = ReadScreenOver(list);
        bool all = true;
        for (int row = 0; row < rows; ++row) {
          // Picture and text are counted from the same reading of the screen, so the two numbers
          // belong to one moment.
          red[static_cast<std::size_t>(row)] = CountIn(shown, PictureArea(RowOf(list, row)), Reddish);
          redText[static_cast<std::size_t>(row)] = CountIn(shown, TextArea(RowOf(list, row)), Reddish);
          all = all && red[static_cast<std::size_t>(row)] > 30;
        }
        return all;
      },
      10s);
  // The checks come after the wait and use its last reading; made inside it, each early try would
  // be reported as a failure.
  for (int row = 0; row < rows; ++row) {
    EXPECT_GT(red[static_cast<std::size_t>(row)], 30) << "no red torso in the picture of row " << row;
    EXPECT_EQ(redText[static_cast<std::size_t>(row)], 0) << "red beside the picture of row " << row;
  }
  // A row is as high as a picture.
  EXPECT_GE(RowOf(list, 0).bottom - RowOf(list, 0).top, PartThumbnails::kSide);
  // Read while the list is still open, before closing it can set off anything further.
  const PictureCounts counts = Counts(d, "cboTorso");
  SendMessageA(box, CB_SHOWDROPDOWN, FALSE, 0);
  d.Ui().Flush();
  return counts;
}

// The part lists other than the torsos' whose closed box shows a part, and the parts they show:
// each part gets its picture once the dialog is shown (the two hand boxes show the same hand,
// whose picture the second finds made).
struct ClosedBoxes {
  int Boxes = 0;
  int Parts = 0;
};
ClosedBoxes OtherClosedBoxPictures(const DialogDriver& d) {
  return d.Model([](TfrmMinifig& f) {
    ClosedBoxes closed;
    std::set<std::string> parts;
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const ui::ComboBox* box = f.Row(slot).PartList;
      if (!box || slot == SlotTorso || box->ItemIndex() < 0) continue;
      if (const auto file = PartEntryFileName(box->Item(box->ItemIndex()))) {
        ++closed.Boxes;
        parts.insert(*file);
      }
    }
    closed.Parts = static_cast<int>(parts.size());
    return closed;
  });
}

TEST_F(Win32ListPicturesTest, AnOpenedPartListShowsEachPartsPictureAndTheNextActivationReadsThemFromTheCache) {
  PictureCounts first, again, later;
  int others = 0, shared = 0;
  Run([&](DialogDriver& d) {
    const ClosedBoxes closed = OtherClosedBoxPictures(d);
    others = closed.Parts;
    shared = closed.Boxes - closed.Parts;
    first = OpenTorsosAndSeeTheirPictures(d);
    EXPECT_TRUE(WaitUntil([&] { return Counts(d, "cboTorso").Queued == 0; }, 60s));
    // Opened again, the list has its pictures.
    again = OpenTorsosAndSeeTheirPictures(d);
  });
  if (HasFatalFailure()) return;
  EXPECT_GT(others, 0);
  EXPECT_GE(first.Draws, 3);
  EXPECT_LE(first.Draws, 3 + others);
  EXPECT_LE(first.CacheReads, shared);
  EXPECT_EQ(again.Draws, 3 + others) << "the second opening drew again";
  EXPECT_EQ(CachedPictures(), 3 + others) << "the pictures are not in " << CacheFolder();
  Run([&](DialogDriver& d) {
    later = OpenTorsosAndSeeTheirPictures(d);
    EXPECT_TRUE(WaitUntil([&] { return Counts(d, "cboTorso").Queued == 0; }, 60s));
    later = Counts(d, "cboTorso");
  });
  EXPECT_EQ(later.Draws, 0) << "the next activation drew pictures the cache holds";
  // A part two boxes show may be read once for both or once for each.
  EXPECT_GE(later.CacheReads, 3 + others);
  EXPECT_LE(later.CacheReads, 3 + others + shared);
}

ui::Thumbnail Filled(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  ui::Thumbnail picture{PartThumbnails::kSide, PartThumbnails::kSide, {}};
  // Four bytes for each pixel in the order red, green, blue, alpha. With full alpha the colour
  // appears on the screen unmixed, so tests can look for the exact value.
  for (int i = 0; i < picture.Width * picture.Height; ++i) picture.Rgba.insert(picture.Rgba.end(), {r, g, b, 255});
  return picture;
}

// What an entry shows in its picture's room, whatever the renderer does: the pictures are set in
// the model by hand, with the dialog's own pictures kept out.
TEST_F(Win32ListPicturesTest, AnEntryShowsItsPictureAnEmptySquareWhileOneIsComingAndTheRowRepaintsWhenItComes) {
  auto green = [](std::uint32_t p) { return p == 0x00FF00u; };
  auto blue = [](std::uint32_t p) { return p == 0xFF0000u; };
  Run([&](DialogDriver& d) {
    HWND box = d.Of("cboTorso");
    HWND list = d.ListOf("cboTorso");
    // The closed boxes' own pictures, drawn once the dialog shows, come before the pictures the
    // test sets.
    EXPECT_TRUE(WaitUntil([&] { return Counts(d, "cboTorso").Queued == 0; }, 60s));
    std::vector<std::string> entries;
    int firstShown = -1, shownRows = -1;
    d.Ui().Run([&] {
      auto& torso = dialog->Get<ui::ComboBox>("cboTorso");
      torso.OnListOpened = [&](ui::ComboBox&, int first, int rows) {
        firstShown = first;
        shownRows = rows;
      };
      entries = torso.Items();
      // A picture that is there stays until its successor comes: the one drawn for the closed
      // box goes first.
      torso.ClearItemPicture(entries[0]);
      torso.SetItemPicturePending(entries[0]);
      torso.SetItemPicture(entries[1], Filled(0, 255, 0));
      torso.SetItemIndex(1);
    });
    ASSERT_EQ(entries.size(), 3u);
    // The closed box shows the selected entry's picture in its field.
    int greenInBox = 0;
    WaitUntil([&] { return (greenInBox = CountIn(ReadScreenOver(box), {0, 0, 1000, 1000}, green)) > 0; }, 10s);
    EXPECT_GT(greenInBox, 50) << "the closed box shows no picture of its entry";

    d.Ui().Run([&] { SetFocus(box); });
    SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
    d.Ui().Flush();
    const RECT pending = PictureArea(RowOf(list, 0));
    ScreenPixels shown;
    // A row's own background (white, or the highlight where the pointer or the selection is),
    // read at its right end.
    auto backgroundOf = [&](RECT row) {
      return shown.Pixels[static_cast<std::size_t>(row.top + 1) * static_cast<std::size_t>(shown.Width) +
                          static_cast<std::size_t>(row.right - 2)];
    };
    auto frameAndInside = [&](int& frame, int& inside) {
      shown = ReadScreenOver(list);
      const std::uint32_t background = backgroundOf(RowOf(list, 0));
      const int side = PartThumbnails::kSide;
      const RECT square{pending.left + 1, pending.top + (pending.bottom - pending.top - side) / 2, 0, 0};
      const RECT left{square.left, square.top, square.left + 1, square.top + side};
      const RECT middle{square.left + 2, square.top + 2, square.left + side - 2, square.top + side - 2};
      frame = CountIn(shown, left, [&](std::uint32_t p) { return p != background; });
      inside = CountIn(shown, middle, [&](std::uint32_t p) { return p != background; });
    };
    int frame = 0, inside = -1, greenShown = 0;
    // Once the open list shows the green picture, it shows all its rows.
    WaitUntil(
        [&] {
          frameAndInside(frame, inside);
          greenShown = CountIn(shown, PictureArea(RowOf(list, 1)), green);
          return IsWindowVisible(list) && greenShown > 0;
        },
        10s);
    EXPECT_EQ(greenShown, PartThumbnails::kSide * PartThumbnails::kSide) << "the picture is not shown whole";
    // The owner heard which rows show: all three of this short list.
    EXPECT_EQ(d.Ui().Get([&] { return firstShown; }), 0);
    EXPECT_EQ(d.Ui().Get([&] { return shownRows; }), 3);
    EXPECT_EQ(frame, PartThumbnails::kSide) << "no frame of the empty square";
    EXPECT_EQ(inside, 0) << "the empty square is not empty";
    const std::uint32_t lastRow = backgroundOf(RowOf(list, 2));
    EXPECT_EQ(CountIn(shown, PictureArea(RowOf(list, 2)), [&](std::uint32_t p) { return p != lastRow; }), 0)
        << "an entry without a picture shows something in its room";

    // The picture comes while the list is open: its row shows it without anyone asking for a
    // repaint.
    d.Ui().Run([&] { dialog->Get<ui::ComboBox>("cboTorso").SetItemPicture(entries[0], Filled(0, 0, 255)); });
    int blueShown = 0;
    WaitUntil([&] { return (blueShown = CountIn(ReadScreenOver(list), pending, blue)) > 0; }, 10s);
    EXPECT_GT(blueShown, PartThumbnails::kSide * PartThumbnails::kSide / 2) << "the row did not repaint";
    SendMessageA(box, CB_SHOWDROPDOWN, FALSE, 0);
  });
}

// A narrowed list shows each of its rows with the picture of the entry the row stands for.
TEST_F(Win32ListPicturesTest, ANarrowedListShowsTheRowsOwnPictures) {
  // Three pure colours, one for each entry, so the colour seen in a row tells which entry's
  // picture it got.
  const std::vector<std::uint32_t> colors = {0x00FF00u, 0xFF0000u, 0x0000FFu};  // 0x00BBGGRR
  Run([&](DialogDriver& d) {
    HWND box = d.Of("cboTorso");
    HWND list = d.ListOf("cboTorso");
    std::vector<std::string> entries;
    d.Ui().Run([&] {
      auto& torso = dialog->Get<ui::ComboBox>("cboTorso");
      // Without its handler the dialog does not hear that the list opened, so its own pictures do
      // not replace the ones set here.
      torso.OnListOpened = nullptr;
      entries = torso.Items();
      for (std::size_t i = 0; i < entries.size() && i < colors.size(); ++i)
        torso.SetItemPicture(entries[i], Filled(static_cast<std::uint8_t>(colors[i] & 0xFF),
                                                static_cast<std::uint8_t>((colors[i] >> 8) & 0xFF),
                                                static_cast<std::uint8_t>((colors[i] >> 16) & 0xFF)));
      SetFocus(box);
    });
    ASSERT_EQ(entries.size(), 3u);
    // "PATTERN" keeps the second and the third entry.
    for (const char key : std::string("PATTERN")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(key), 1);
    d.Ui().Flush();
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    std::vector<int> shown(2);
    auto color = [&](std::uint32_t wanted) { return [wanted](std::uint32_t p) { return p == wanted; }; };
    WaitUntil(
        [&] {
          const ScreenPixels pixels = ReadScreenOver(list);
          // Row 0 of the narrowed list stands for entry 1 and row 1 for entry 2, hence the colour
          // at row + 1: blue first, then red. Pictures looked up by the row's number would show
          // green and blue instead.
          for (int row = 0; row < 2; ++row)
            shown[static_cast<std::size_t>(row)] =
                CountIn(pixels, PictureArea(RowOf(list, row)), color(colors[static_cast<std::size_t>(row) + 1]));
          return shown[0] > 0 && shown[1] > 0;
        },
        10s);
    constexpr int kWhole = PartThumbnails::kSide * PartThumbnails::kSide;
    EXPECT_EQ(shown[0], kWhole) << "the first row does not show the second entry's picture";
    EXPECT_EQ(shown[1], kWhole) << "the second row does not show the third entry's picture";
    // Escape goes to the box and closes the open list, which leaves the dialog to be closed by the
    // driver.
    SendMessageA(box, WM_KEYDOWN, VK_ESCAPE, 1);
  });
}

// Idle tasks step in the dialog's loop, and once none is left the loop waits for messages
// rather than spinning: measured as the user-interface thread's processor time.
TEST_F(Win32DialogTest, IdleTasksStepWhileTheDialogRunsAndTheLoopSleepsWhenNoneIsLeft) {
  Run([&](DialogDriver& d) {
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, d.Ui().ThreadId());
    ASSERT_NE(thread, nullptr);
    // Gives the processor time the thread used while this one slept. A thread that waits for
    // messages uses next to none, while one that spins uses nearly the whole span.
    auto busy = [&](std::chrono::milliseconds over) {
      auto used = [&] {
        FILETIME created, ended, kernel, user;
        GetThreadTimes(thread, &created, &ended, &kernel, &user);
        auto ticks = [](const FILETIME& t) {
          // The time comes in two halves of 32 bits. The upper one is widened before the shift,
          // which would otherwise push its bits out of a 32-bit value.
          return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        return ticks(kernel) + ticks(user);  // in 100 ns
      };
      const auto before = used();
      std::this_thread::sleep_for(over);
      // Ten thousand units of 100 ns make a millisecond: a difference of 3000000 is 300 ms.
      return std::chrono::milliseconds((used() - before) / 10000);
    };
    // Both are shared between the threads: the task counts and reads the stop flag on the
    // user-interface thread, while the script reads the count and sets the flag.
    std::atomic<int> steps{0};
    std::atomic<bool> stop{false};
    int task = d.Ui().Get([&] {
      // The task answers whether it has work left. It says yes until the flag is set, then no,
      // after which the loop must stop calling it.
      return app->AddIdleTask([&] {
        ++steps;
        return !stop.load();
      });
    });
    EXPECT_TRUE(WaitUntil([&] { return steps.load() > 100; }, 10s)) << "no idle step while the dialog runs";
    // A task with work left keeps the thread stepping.
    const auto stepping = busy(1s);
    stop = true;
    EXPECT_TRUE(WaitUntil([&] { return !d.Ui().Get([&] { return app->HasIdleWork(); }); }, 10s));
    // Taken after the application reports no idle work left, so a single further step during the
    // next second shows as a difference.
    const int stepsWhenDone = steps.load();
    const auto waiting = busy(1s);
    EXPECT_EQ(steps.load(), stepsWhenDone);
    if (stepping < 300ms) {
      ADD_FAILURE() << "the thread's processor time cannot be read here (" << stepping.count()
                    << " ms while stepping)";
    } else {
      EXPECT_LT(waiting, 100ms) << "the loop spins with no idle work (" << waiting.count() << " ms in a second)";
    }
    // The task refers to variables of this script, so it is removed, on the thread that runs it,
    // before they go out of scope.
    d.Ui().Run([&] { app->RemoveIdleTask(task); });
    CloseHandle(thread);
  });
}

}  // namespace
}  // namespace pawnsmith::test
