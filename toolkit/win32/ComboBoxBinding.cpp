// A drop-down list: CBS_DROPDOWNLIST for a fixed list, CBS_DROPDOWN for an editable box. The
// window shows the model's entries in the model's order (no CBS_SORT: a sorted model sorts).
// A pick from the list (CBN_SELCHANGE) and the user's typing (CBN_EDITCHANGE) go back to the
// model. The closed box is exactly the model's height; the list opens below it (or above, where
// the screen has more room there), up to kShownListRows entries tall and fewer where the screen
// has no room for them, and as wide as its longest entry within the screen (CB_SETDROPPEDWIDTH).
//
// A filterable list takes typed keys as its filter (the model decides which entries stay): a
// printable key on the closed box opens the list and starts the filter, in the open list keys
// add to it and Backspace takes one off. The window then holds only the entries that stay, and
// its rows are mapped to the model's entries; a field over the closed box shows the filter.
// Closing the list forgets the filter, once the pick that closed it has reached the model.
//
// The list draws its entries itself (CBS_OWNERDRAWFIXED, with the strings kept in the window
// for everyone who reads them): each entry with the model's picture beside its text
// (ListEntryDrawing.h), the rows as high as the pictures. When the list opens, the model hears
// which rows show, once the window has placed them; when a picture arrives, only the rows of that
// entry the open list shows are drawn again, and the closed box's field if it shows the entry.
// An editable box's field is its edit control, which shows the text alone. A list with a value
// column draws its entries' names and values apart (ListEntryDrawing.h), in the rows and in the
// closed box alike.
#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/ui/ComboBox.h"
#include "toolkit/win32/ComboListParts.h"
#include "toolkit/win32/ControlBinding.h"
#include "toolkit/win32/FormWindow.h"
#include "toolkit/win32/ListEntryDrawing.h"
#include "toolkit/win32/WindowText.h"

#include <commctrl.h>

namespace pawnsmith::win32 {

namespace {

constexpr int kVisibleEntries = ui::ComboBox::kShownListRows;
// Posted to the box when its list closes: the filter goes after the closing pick is handled.
constexpr UINT kForgetFilterMessage = WM_APP + 0x31;
// Posted to the box when its list opens: by then the list knows its first row and its height.
constexpr UINT kListOpenedMessage = WM_APP + 0x32;
constexpr unsigned char kBackspace = '\b';
constexpr int kListFrame = 2;  // the open list's border, above and below its rows

class ComboBoxBinding : public ControlBinding {
public:
  ComboBoxBinding(ui::ComboBox& model, FormWindow& form) : ControlBinding(model, form), model_(model) {
    const DWORD kind = (model_.Editable() ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) |
                       CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    CreateChild("COMBOBOX", "", kind | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(Handle(), &info)) {
      if (model_.Editable() && info.hwndItem && info.hwndItem != Handle()) edit_ = info.hwndItem;
      list_ = info.hwndList;
    }
    // A window procedure of its own before the box's, rather than comctl32's subclassing, which
    // under wine costs a trip to the server for every message the box handles: its list tells
    // the box of each entry it deletes.
    SetWindowLongPtrA(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProc)));
  }

  ~ComboBoxBinding() override {
    // The window may outlive the binding.
    if (IsWindow(Handle())) Unhook(Handle());
  }

  std::vector<HWND> InnerWindows() const override {
    std::vector<HWND> inner;
    for (HWND window : {edit_, list_})
      if (window) inner.push_back(window);
    return inner;
  }

  bool TabStop() const override { return true; }

  void OnCommand(WORD code) override {
    switch (code) {
      case CBN_SELCHANGE: {
        const LRESULT row = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
        if (row != CB_ERR) UserAction([&] { model_.UserSelectVisible(static_cast<int>(row)); });
        break;
      }
      case CBN_DROPDOWN:
        FitListToScreen();
        PostMessageA(Handle(), kListOpenedMessage, 0, 0);
        break;
      case CBN_CLOSEUP:
        if (model_.Filterable()) PostMessageA(Handle(), kForgetFilterMessage, 0, 0);
        break;
      case CBN_EDITCHANGE:
        if (edit_) UserAction([&] { model_.UserTypeText(WindowText(Handle())); });
        break;
      default:
        break;
    }
  }

  bool OnDrawItem(const DRAWITEMSTRUCT& item) override {
    if (item.CtlType != ODT_COMBOBOX) return false;
    EntryLook look;
    look.PictureWidth = model_.PictureWidth();
    look.PictureHeight = model_.PictureHeight();
    look.TextColor = CustomTextColor();
    look.Font = BoxFont();
    // The window's row, as long as it shows the model's entry there (not while it is mirrored).
    const int row = static_cast<int>(item.itemID);
    if (row >= 0 && static_cast<std::size_t>(row) < shown_.size()) {
      look.Text = shown_[static_cast<std::size_t>(row)];
      if (row < model_.VisibleCount()) {
        const int index = model_.VisibleEntry(row);
        if (model_.Item(index) == look.Text) {
          look.State = model_.ItemPictureState(index);
          look.Picture = model_.ItemPicture(index);
        }
      }
    }
    // The name and the value around the separator, as the model reads them.
    std::size_t separator = std::string_view::npos;
    if (model_.ValueColumn()) separator = look.Text.find(model_.NameValueSeparator());
    if (separator != std::string_view::npos) {
      look.Value = look.Text.substr(separator + 1);
      look.Text = look.Text.substr(0, separator);
    }
    DrawListEntry(item, look);
    return true;
  }

protected:
  void Mirror(ui::Aspect aspect) override {
    switch (aspect) {
      case ui::Aspect::Items:
        MirrorItems();
        MirrorSelection();
        FitDroppedWidth();
        break;
      case ui::Aspect::ItemIndex:
      case ui::Aspect::Text:
        MirrorSelection();
        break;
      case ui::Aspect::Filter:
        MirrorItems();
        MirrorSelection();
        KeepCaretOnARow();
        filterField_.Show(Handle(), ClosedHeight(), model_.FilterText());
        break;
      case ui::Aspect::Pictures:
        MirrorPictures(model_.LastChangedPicture());
        break;
      default:
        break;
    }
  }

  void ApplyBounds() override {
    const RECT b = Form().ToWindow(Control().GetBounds());
    // A combo box's height is that of its open list; the closed box takes its own from the font.
    SetWindowPos(Handle(), nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top + ListHeight(listRows_),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitClosedHeight(Handle(), ClosedHeight());
  }

  void ApplyFont() override {
    ControlBinding::ApplyFont();
    // A new font sets the entries' and the box's heights afresh, and the entries' widths.
    FitEntryHeight();
    ApplyBounds();
    FitDroppedWidth();
  }

private:
  HFONT BoxFont() const { return reinterpret_cast<HFONT>(SendMessageA(Handle(), WM_GETFONT, 0, 0)); }

  // The rows of the open list, high enough for the text and the pictures.
  void FitEntryHeight() {
    SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, EntryHeight(Handle(), BoxFont(), model_.PictureHeight()));
  }

  // The pictures of the entries of that text, or of all entries when it is empty (which may
  // change the room they take).
  void MirrorPictures(const std::string& entry) {
    if (entry.empty()) {
      FitEntryHeight();
      ApplyBounds();
      FitDroppedWidth();
      if (list_) InvalidateRect(list_, nullptr, FALSE);
      InvalidateRect(Handle(), nullptr, FALSE);
      return;
    }
    const int selected = model_.VisibleRow(model_.ItemIndex());
    if (selected >= 0 && static_cast<std::size_t>(selected) < shown_.size() &&
        shown_[static_cast<std::size_t>(selected)] == entry)
      InvalidateRect(Handle(), nullptr, FALSE);
    if (!list_ || !IsWindowVisible(list_)) return;
    const auto top = static_cast<std::size_t>(std::max<LRESULT>(SendMessageA(list_, LB_GETTOPINDEX, 0, 0), 0));
    const std::size_t end = std::min(shown_.size(), top + static_cast<std::size_t>(ShownRows()) + 1);
    for (std::size_t row = top; row < end; ++row) {
      if (shown_[row] != entry) continue;
      RECT at{};
      if (SendMessageA(list_, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&at)) != LB_ERR)
        InvalidateRect(list_, &at, FALSE);
    }
  }

  // How many rows the open list shows at once.
  int ShownRows() const {
    RECT client{};
    if (!list_ || !GetClientRect(list_, &client)) return kVisibleEntries;
    const LRESULT entry = SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0);
    if (entry <= 0) return kVisibleEntries;
    return static_cast<int>((client.bottom - client.top + entry - 1) / entry);
  }

  void ListOpened() {
    if (SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != TRUE) return;
    const auto top = static_cast<int>(std::max<LRESULT>(SendMessageA(Handle(), CB_GETTOPINDEX, 0, 0), 0));
    UserAction([&] { model_.UserOpenList(top, ShownRows()); });
  }

  // The closed box's height in the window's pixels.
  int ClosedHeight() const {
    const RECT b = Form().ToWindow(Control().GetBounds());
    return b.bottom - b.top;
  }

  int EntryPixels() const {
    const LRESULT entry = SendMessageA(Handle(), CB_GETITEMHEIGHT, 0, 0);
    return static_cast<int>(entry > 0 ? entry : 13);
  }

  int ListHeight(int rows = kVisibleEntries) const { return rows * EntryPixels() + kListFrame; }

  // Just before the list drops: the rows the screen has room for, below the box or above it.
  void FitListToScreen() {
    listRows_ = FittingListRows(Handle(), ClosedHeight(), EntryPixels(), kListFrame, kVisibleEntries);
    RECT box{};
    GetWindowRect(Handle(), &box);
    SetWindowPos(Handle(), nullptr, 0, 0, box.right - box.left, ClosedHeight() + ListHeight(listRows_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  static LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ComboBoxBinding*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    const WNDPROC original = self->original_;
    if (message == WM_NCDESTROY)
      self->Unhook(window);
    else if (self->Intercept(message, wParam))  // reaches the model only through UserAction
      return 0;
    return CallWindowProcA(original, window, message, wParam, lParam);
  }

  void Unhook(HWND window) {
    if (GetWindowLongPtrA(window, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(this)) return;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  }

  // True when the message is the filter's and must not reach the box (which would otherwise
  // jump to the entry starting with the key).
  bool Intercept(UINT message, WPARAM wParam) {
    if (message == kForgetFilterMessage) {
      UserAction([&] { model_.ClearFilter(); });
      return true;
    }
    if (message == kListOpenedMessage) {
      ListOpened();
      return true;
    }
    if (message == WM_KEYDOWN) return MoveFromNoRow(wParam);
    if (message != WM_CHAR || !model_.Filterable() || edit_) return false;
    const auto key = static_cast<unsigned char>(wParam);
    const bool open = SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) == TRUE;
    const std::string& filter = model_.FilterText();
    if (key == kBackspace) {
      if (!open || filter.empty()) return false;
      UserAction([&] { model_.UserTypeFilter(filter.substr(0, filter.size() - 1)); });
      return true;
    }
    if (key < 0x20 || key == 0x7f) return false;
    // A blank on the closed box is the list's own key, as in any fixed list.
    if (!open && key == ' ') return false;
    if (!open) SendMessageA(Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    UserAction([&] { model_.UserTypeFilter(filter + static_cast<char>(key)); });
    return true;
  }

  void FitDroppedWidth() {
    const int pictures = PictureRoom(model_.PictureWidth()) + (model_.ValueColumn() ? ui::ComboBox::kValueGap : 0);
    SendMessageA(Handle(), CB_SETDROPPEDWIDTH,
                 static_cast<WPARAM>(FittingDroppedWidth(Handle(), model_.Items(), pictures)), 0);
  }

  // The entries the window shows: the model's, or those its filter keeps.
  std::vector<std::string> ShownEntries() const {
    if (model_.VisibleCount() == model_.ItemCount()) return model_.Items();
    std::vector<std::string> shown;
    shown.reserve(static_cast<std::size_t>(model_.VisibleCount()));
    for (int row = 0; row < model_.VisibleCount(); ++row) shown.push_back(model_.Item(model_.VisibleEntry(row)));
    return shown;
  }

  // Brings the window's entries to the model's with as few insertions and deletions as the
  // common beginning and end allow (adding one entry to a long list touches one entry), or, when
  // they keep less than half of the rows (a filter typed or taken away), by filling the window
  // afresh. The window draws nothing meanwhile: an open list would draw its rows again for every
  // entry taken out or put in, which under wine takes seconds for a list of hundreds.
  void MirrorItems() {
    std::vector<std::string> items = ShownEntries();
    std::size_t prefix = 0;
    while (prefix < shown_.size() && prefix < items.size() && shown_[prefix] == items[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shown_.size() - prefix && suffix < items.size() - prefix &&
           shown_[shown_.size() - 1 - suffix] == items[items.size() - 1 - suffix])
      ++suffix;
    if (prefix == shown_.size() && prefix == items.size()) return;
    const ListRedrawPaused paused(list_);
    if (2 * (prefix + suffix) < items.size() || items.empty()) {
      SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
      SendMessageA(Handle(), CB_INITSTORAGE, items.size(), 0);
      for (const std::string& item : items) SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    } else {
      for (std::size_t i = shown_.size() - suffix; i-- > prefix;) SendMessageA(Handle(), CB_DELETESTRING, i, 0);
      for (std::size_t i = prefix; i < items.size() - suffix; ++i)
        SendMessageA(Handle(), CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(items[i].c_str()));
    }
    shown_ = std::move(items);
  }

  // End and Page Down in an open list with no row selected (a filter hid the selected entry):
  // the list itself would select the row at its caret; they go to the last row and a page on
  // from the first, as from a selected first row. True when the key was one of them.
  bool MoveFromNoRow(WPARAM key) {
    if ((key != VK_END && key != VK_NEXT) || !list_) return false;
    if (SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != TRUE) return false;
    if (SendMessageA(Handle(), CB_GETCURSEL, 0, 0) != CB_ERR) return false;
    const int rows = model_.VisibleCount();
    if (rows == 0) return false;
    const int row = key == VK_END ? rows - 1 : std::min(std::max(ShownRows() - 1, 0), rows - 1);
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    UserAction([&] { model_.UserSelectVisible(row); });
    return true;
  }

  // A narrowed list that hides the selected entry has its caret on its first row, not where it was.
  void KeepCaretOnARow() {
    if (!list_ || SendMessageA(Handle(), CB_GETCURSEL, 0, 0) != CB_ERR) return;
    SendMessageA(list_, LB_SETCARETINDEX, 0, FALSE);
  }

  void MirrorSelection() {
    // The row of the selected entry; none while the filter hides it.
    const int index = model_.VisibleRow(model_.ItemIndex());
    const bool selectionDiffers = SendMessageA(Handle(), CB_GETCURSEL, 0, 0) != index;
    if (!edit_) {
      if (selectionDiffers) SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      return;
    }
    // The caret stays where the user typed when the model only confirms the typed text.
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (selectionDiffers) SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    const std::string& text = model_.Text();
    if (WindowText(Handle()) != text) {
      SetWindowTextA(Handle(), text.c_str());
      const auto size = static_cast<DWORD>(text.size());
      SendMessageA(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(std::min(start, size), std::min(end, size)));
    }
  }

  ui::ComboBox& model_;
  WNDPROC original_ = nullptr;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
  std::vector<std::string> shown_;
  FilterField filterField_;
  int listRows_ = kVisibleEntries;  // the open list's rows, as the screen last had room for
};

}  // namespace

std::unique_ptr<ControlBinding> BindComboBox(ui::Control& control, FormWindow& form) {
  return std::make_unique<ComboBoxBinding>(dynamic_cast<ui::ComboBox&>(control), form);
}

}  // namespace pawnsmith::win32
