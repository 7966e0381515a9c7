// The Win32 dialog's texts against their windows, and its long lists as a user moves through
// them, with the shipped catalogue. The suite runs at the prefix's DPI (96), and the layout case
// again in a prefix set to 192 DPI.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Text1252.h"
#include "figure/FigureSlots.h"
#include "tests/win32/Win32DialogHarness.h"
#include "tests/win32/Win32TestSupport.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/win32/ControlFont.h"

#include <commctrl.h>

namespace pawnsmith::test {
namespace {

constexpr char kPartSeparator = '\x95';
// The description's start a closed part list keeps room for, before its ellipsis.
constexpr std::size_t kDescriptionStart = 7;

class Win32ShippedCatalogueTest : public Win32DialogTest {
protected:
  void SetUp() override {
    Win32DialogTest::SetUp();
    if (IsSkipped()) return;
    host.WriteMiniPart(ReadTextFile(PAWNSMITH_SHIPPED_MINIPART));
  }
};

// The width of text in the window's font.
int TextWidth(HWND window, const std::string& text) {
  HDC dc = GetDC(window);
  HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, before);
  ReleaseDC(window, dc);
  return size.cx;
}

std::string WithoutAccelerator(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

int ClientWidth(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.right - client.left;
}

struct TooltipSearch {
  HWND Form;
  HWND Found = nullptr;
};

BOOL CALLBACK MatchTooltip(HWND window, LPARAM lParam) {
  auto& s = *reinterpret_cast<TooltipSearch*>(lParam);
  if (lstrcmpiA(ClassOf(window).c_str(), TOOLTIPS_CLASSA) != 0 || GetWindow(window, GW_OWNER) != s.Form) return TRUE;
  s.Found = window;
  return FALSE;
}

// The tooltip window the form owns (hidden until the mouse rests on a control), or nullptr.
HWND TooltipOwnedBy(DWORD threadId, HWND form) {
  TooltipSearch search{form};
  EnumThreadWindows(threadId, &MatchTooltip, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

TEST_F(Win32ShippedCatalogueTest, NothingInTheDialogIsCutOff) {
  Run([&](DialogDriver& d) {
    const int dpi = d.Ui().Get([&] { return win32::WindowDpi(d.Form()); });
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    RecordProperty("dpi", dpi);
    std::printf("The dialog's texts measured at %d DPI\n", dpi);
    std::vector<std::string> cut;
    int colourBoxes = 0, partLists = 0, captions = 0;
    d.Ui().Run([&] {
      const auto report = [&](HWND window, const std::string& text, int wanted, int room) {
        cut.push_back(std::to_string(GetDlgCtrlID(window)) + " " + ClassOf(window) + ": \"" + text + "\" needs " +
                      std::to_string(wanted) + " px, has " + std::to_string(room));
      };
      for (HWND child = GetWindow(d.Form(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const std::string kind = UpperCase1252(ClassOf(child));
        const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        if (kind == "STATIC") {
          const std::string text = TextOf(child);
          if (text.empty() || (style & SS_TYPEMASK) != SS_LEFT) continue;  // wrapped text has its lines
          if (style & SS_NOPREFIX) {
            ++captions;
            const int wanted = TextWidth(child, text);
            if (wanted > ClientWidth(child)) report(child, text, wanted, ClientWidth(child));
          }
        } else if (kind == "BUTTON") {
          ++captions;
          const std::string text = WithoutAccelerator(TextOf(child));
          const bool check = (style & BS_TYPEMASK) == BS_CHECKBOX;
          const int beside = check ? GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) : 2 * GetSystemMetrics(SM_CXEDGE) + 4;
          const int wanted = TextWidth(child, text) + beside;
          if (wanted > ClientWidth(child)) report(child, text, wanted, ClientWidth(child));
        } else if (kind == "COMBOBOX") {
          COMBOBOXINFO info{};
          info.cbSize = sizeof info;
          if (!GetComboBoxInfo(child, &info)) continue;
          const std::vector<std::string> entries = ListTexts(child);
          if ((style & 3) == CBS_DROPDOWN) {
            if (entries.empty()) continue;  // the submodel's name is the user's to type
            ++colourBoxes;
            const LRESULT margins = SendMessageA(info.hwndItem, EM_GETMARGINS, 0, 0);
            const int room = ClientWidth(info.hwndItem) - LOWORD(margins) - HIWORD(margins);
            for (const std::string& entry : entries) {
              const int wanted = TextWidth(child, entry);
              if (wanted > room) report(child, entry, wanted, room);
            }
            continue;
          }
          if (std::none_of(entries.begin(), entries.end(),
                           [](const std::string& e) { return e.find(kPartSeparator) != std::string::npos; }))
            continue;
          ++partLists;
          const int field = info.rcItem.right - info.rcItem.left;
          // The closed box's picture is a square as high as its field.
          const int picture = info.rcItem.bottom - info.rcItem.top;
          for (const std::string& entry : entries) {
            const auto at = entry.find(kPartSeparator);
            if (at == std::string::npos) continue;
            const std::string start = entry.substr(0, std::min(at, kDescriptionStart)) + "...";
            const int wanted = picture + TextWidth(child, entry.substr(at + 1)) + ui::ComboBox::kValueGap + TextWidth(child, start);
            if (wanted > field) report(child, entry, wanted, field);
          }
        }
      }
    });
    EXPECT_EQ(colourBoxes, FigureSlotCount);
    EXPECT_EQ(partLists, FigureSlotCount - 1);  // all but the headgear accessory's, empty until a headgear carries some
    EXPECT_GT(captions, 20);
    std::string all;
    for (const std::string& one : cut) all += one + "\n";
    EXPECT_EQ(all, "");
  });
}

// A list of 120 parts opened (the headgear's, high on the form, so that twenty rows have room
// below it on the test's screen): up to twenty rows in sight (fewer where the screen has no room
// for them), a scroll bar, and Home, End, Page Up, Page Down and the wheel move through it; a
// typed filter narrows it, and the keys then move over the rows it leaves.
TEST_F(Win32DialogTest, ALongListShowsUpToTwentyRowsWithAScrollBarAndTheKeysAndTheWheelMoveThroughIt) {
  constexpr int kEntries = 120;
  Run([&](DialogDriver& d) {
    HWND box = d.Of("cboHat");
    d.Ui().Run([&] {
      auto& hats = dialog->Get<ui::ComboBox>("cboHat");
      for (int i = 0; i < kEntries; ++i) hats.AddItem("Part " + std::to_string(1000 + i) + "\x95" "p" + std::to_string(i));
    });
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    HWND list = info.hwndList;
    const auto cursor = [&] { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); };
    const auto key = [&](WPARAM virtualKey) {
      SendMessageA(box, WM_KEYDOWN, virtualKey, 1);
      d.Ui().Flush();
      return cursor();
    };
    d.Ui().Run([&] { SetFocus(box); });
    // The pointer away from the list, whose selection would follow it as the rows scroll by.
    SetCursorPos(0, 0);
    SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
    d.Ui().Flush();
    ASSERT_EQ(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    const int rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(rowHeight, 0);
    RECT client{}, closed{}, shown{};
    GetClientRect(list, &client);
    GetWindowRect(box, &closed);
    GetWindowRect(list, &shown);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    const int room = std::max(monitor.rcWork.bottom - closed.bottom, closed.top - monitor.rcWork.top);
    const int rows = (client.bottom - client.top) / rowHeight;
    EXPECT_EQ(rows, std::min(ui::ComboBox::kShownListRows, (room - 2) / rowHeight))
        << "room for " << room / rowHeight << " rows of " << rowHeight << " px";
    EXPECT_GE(shown.top, monitor.rcWork.top);
    EXPECT_LE(shown.bottom, monitor.rcWork.bottom) << "the open list lies within the screen";
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_ALL;
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &scroll));
    EXPECT_EQ(scroll.nMax - scroll.nMin + 1, count);
    EXPECT_EQ(static_cast<int>(scroll.nPage), rows);

    EXPECT_EQ(key(VK_END), count - 1);
    EXPECT_EQ(key(VK_HOME), 0);
    EXPECT_EQ(key(VK_NEXT), rows - 1);
    EXPECT_EQ(key(VK_NEXT), 2 * (rows - 1));
    EXPECT_EQ(key(VK_PRIOR), rows - 1);
    EXPECT_EQ(key(VK_DOWN), rows);
    SendMessageA(list, LB_SETTOPINDEX, 0, 0);
    const POINT middle{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(middle.x, middle.y));
    d.Ui().Flush();
    const auto top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 0) << "the wheel scrolls the list";
    SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(middle.x, middle.y));
    d.Ui().Flush();
    EXPECT_LT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), top);

    // "11": Part 1011 and 1100 to 1119 are left, and the keys move over those. The first row,
    // selected, is not among them.
    EXPECT_EQ(key(VK_HOME), 0);
    EXPECT_EQ(ListTexts(box).front().find("11"), std::string::npos);
    for (const char typed : std::string("11")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(typed), 1);
    d.Ui().Flush();
    const std::vector<std::string> narrowed = ListTexts(box);
    ASSERT_EQ(narrowed.size(), 21u);
    EXPECT_EQ(narrowed.front(), "Part 1011\x95p11");
    // The selected torso is hidden: the keys start from the narrowed list's first row.
    ASSERT_EQ(cursor(), -1);
    EXPECT_EQ(key(VK_END), 20);
    EXPECT_EQ(key(VK_HOME), 0);
    EXPECT_EQ(key(VK_NEXT), std::min(rows - 1, 20));
    EXPECT_EQ(key(VK_END), 20);
    SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
    d.Ui().Flush();
    EXPECT_EQ(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(d.Model([](TfrmMinifig& f) { return f.Get<ui::ComboBox>("cboHat").Text(); }), "Part 1119\x95p119");
    EXPECT_EQ(static_cast<int>(ListTexts(box).size()), count) << "the list is whole again";
  });
}

// Each lock's window has its slot's hint in the form's tooltip, which shows it while the mouse
// rests on the lock.
TEST_F(Win32DialogTest, EachLockNamesItsSlotInATooltip) {
  Run([&](DialogDriver& d) {
    HWND tooltip = TooltipOwnedBy(d.Ui().ThreadId(), d.Form());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), FigureSlotCount);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const auto [name, hint] = d.Model([&](TfrmMinifig& f) { return std::pair(f.LockBox(slot).Name(), f.LockBox(slot).Hint()); });
      SCOPED_TRACE(name);
      ASSERT_FALSE(hint.empty());
      std::string text(256, '\0');
      TOOLINFOA tool{};
      tool.cbSize = sizeof tool;
      tool.hwnd = d.Form();
      tool.uId = reinterpret_cast<UINT_PTR>(d.Of(name));
      tool.lpszText = text.data();
      SendMessageA(tooltip, TTM_GETTEXTA, text.size(), reinterpret_cast<LPARAM>(&tool));
      EXPECT_EQ(std::string(text.c_str()), hint);
    }
  });
}

}  // namespace
}  // namespace pawnsmith::test
