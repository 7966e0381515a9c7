// The text dialog's template, written item by item into a buffer in the layout the dialog
// manager reads (a header, then each control, DWORD-aligned), and its dialog procedure.
#include "toolkit/win32/TextDialog.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "toolkit/ui/PromptText.h"

namespace pawnsmith::win32 {

namespace {

// Dialog units.
constexpr short kWidth = 220;
constexpr short kHeight = 62;
constexpr short kMargin = 7;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr WORD kPromptId = 100;
constexpr WORD kEditId = 101;
// The predefined classes by their atoms.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kFontPoints = 8;
constexpr short kPromptHeight = 10;  // one line; a longer prompt grows when the dialog starts
constexpr int kMostPromptLines = 8;
constexpr std::u16string_view kOkCaption = u"OK";
constexpr std::u16string_view kCancelCaption = u"Cancel";

class TemplateWriter {
public:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(static_cast<WORD>(value & 0xFFFF));
    Word(static_cast<WORD>(value >> 16));
  }
  void Text(std::u16string_view text) {
    for (char16_t c : text) Word(static_cast<WORD>(c));
    Word(0);
  }
  void AlignToDword() {
    if (words_.size() % 2) Word(0);
  }
  // One control: its style, place and size, id, predefined class and text (the prompt's and the
  // edit's are set when the dialog starts).
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD windowClass,
            std::u16string_view title = {}) {
    AlignToDword();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);  // extended style
    for (short value : {x, y, cx, cy}) Word(static_cast<WORD>(value));
    Word(id);
    Word(0xFFFF);
    Word(windowClass);
    Text(title);
    Word(0);  // no creation data
  }
  const WORD* Data() const { return words_.data(); }

private:
  std::vector<WORD> words_;
};

void WriteTextDialogTemplate(TemplateWriter& writer) {
  writer.Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  writer.Dword(0);
  writer.Word(4);  // controls
  for (short value : {short{0}, short{0}, kWidth, kHeight}) writer.Word(static_cast<WORD>(value));
  writer.Word(0);  // no menu
  writer.Word(0);  // the dialog class
  writer.Text(u"");
  writer.Word(kFontPoints);
  writer.Text(u"MS Shell Dlg");
  const short inner = kWidth - 2 * kMargin;
  // Wrapped as an edit box wraps, so that a long name without spaces breaks too; "&" in a name
  // is shown, not taken for an accelerator.
  writer.Item(SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX, kMargin, kMargin, inner, kPromptHeight, kPromptId,
              kStaticClass);
  writer.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kMargin, 19, inner, 12, kEditId, kEditClass);
  const short buttonsTop = kHeight - kMargin - kButtonHeight;
  writer.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, kWidth - kMargin - 2 * kButtonWidth - 4, buttonsTop,
              kButtonWidth, kButtonHeight, IDOK, kButtonClass, kOkCaption);
  writer.Item(BS_PUSHBUTTON | WS_TABSTOP, kWidth - kMargin - kButtonWidth, buttonsTop, kButtonWidth,
              kButtonHeight, IDCANCEL, kButtonClass, kCancelCaption);
}

// A rectangle of the window in its parent's client coordinates.
RECT RectInParent(HWND window, HWND parent) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A prompt longer than a line (a long template name) gets the lines it needs, up to a few: the
// prompt grows, and the edit box, the buttons and the dialog's bottom move down as much.
void FitPrompt(HWND dialog, const std::string& text) {
  HWND prompt = GetDlgItem(dialog, kPromptId);
  const RECT place = RectInParent(prompt, dialog);
  HDC dc = GetDC(prompt);
  const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(prompt, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  RECT needed{0, 0, place.right - place.left, 0};
  DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(dc, before);
  ReleaseDC(prompt, dc);
  const int height = std::min<int>(needed.bottom, metrics.tmHeight * kMostPromptLines);
  const int grow = height - (place.bottom - place.top);
  if (grow <= 0) return;
  SetWindowPos(prompt, nullptr, 0, 0, place.right - place.left, height, SWP_NOMOVE | SWP_NOZORDER);
  for (const int id : {int{kEditId}, IDOK, IDCANCEL}) {
    HWND item = GetDlgItem(dialog, id);
    const RECT at = RectInParent(item, dialog);
    SetWindowPos(item, nullptr, at.left, at.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  RECT frame;
  GetWindowRect(dialog, &frame);
  SetWindowPos(dialog, nullptr, frame.left, frame.top - grow / 2, frame.right - frame.left,
               frame.bottom - frame.top + grow, SWP_NOZORDER);
}

struct DialogState {
  std::string Title;
  std::string Prompt;
  std::string Text;
};

INT_PTR CALLBACK TextDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<DialogState*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetWindowTextA(dialog, state->Title.c_str());
      SetDlgItemTextA(dialog, kPromptId, state->Prompt.c_str());
      FitPrompt(dialog, state->Prompt);
      SetDlgItemTextA(dialog, kEditId, state->Text.c_str());
      HWND edit = GetDlgItem(dialog, kEditId);
      SendMessageA(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam);
      if (id == IDOK) {
        auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        HWND edit = GetDlgItem(dialog, kEditId);
        std::string typed(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
        typed.resize(static_cast<std::size_t>(GetWindowTextA(edit, typed.data(), static_cast<int>(typed.size()))));
        state->Text = std::move(typed);
      }
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::string> RunTextDialog(HINSTANCE instance, HWND owner, std::string_view title,
                                         std::string_view prompt, std::string_view text) {
  TemplateWriter writer;
  WriteTextDialogTemplate(writer);
  DialogState state{std::string(title), ui::KeepQuotedTogether(prompt), std::string(text)};
  const INT_PTR result = DialogBoxIndirectParamA(
      instance, reinterpret_cast<LPCDLGTEMPLATEA>(writer.Data()), owner, TextDialogProc,
      reinterpret_cast<LPARAM>(&state));
  if (result == -1 || result == 0)
    throw Error("Cannot show the text dialog (error " + std::to_string(GetLastError()) + ")");
  if (result != IDOK) return std::nullopt;
  return state.Text;
}

}  // namespace pawnsmith::win32
