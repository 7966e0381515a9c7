#pragma once
// A drop-down list: fixed (DropDownList, the user can only pick an entry) or editable (DropDown,
// the user may also type). The event rules the dialog relies on:
//   - choosing an entry in code (SetItemIndex), setting the text in code and changing the entries
//     raise no change event;
//   - every choice the user makes raises OnChange (UserSelect), also a choice of the entry already
//     selected;
//   - text the user types into an editable box raises OnChange with ItemIndex -1 (UserTypeText).
//
// Sorted lists keep their entries in ascending order without regard to case (CompareListText):
// AddItem puts the entry after all entries that compare less or equal. InsertItem puts an entry
// exactly where asked, and it stays there: later sorted adds go around it ("None" inserted at 0
// stays on top). Entries can be read as name and value around the name-value separator (the part
// lists use the byte 0x95 between description and file name).
//
// A filterable list lets the user narrow the open list by typing words (ListFilter). The filter
// only narrows what the list shows: the entries, the selection and the text stay as they are,
// typing it raises no change event, and a pick from the narrowed list is the ordinary choice of
// that entry, so the box's value is always one of its entries. The list forgets the filter
// when it closes (ClearFilter).
//
// Entries may carry a picture (ComboBoxPictures.cpp). Pictures belong to the entry text, so that
// equal entries show the same one and a list filled again keeps them; setting one raises no
// change event, only Aspect::Pictures for the backend. OnListOpened tells the owner which rows
// the user sees when the list opens, so that their pictures can come first.
#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ui/Control.h"
#include "toolkit/ui/ListFilter.h"
#include "toolkit/ui/Thumbnail.h"

namespace pawnsmith::ui {

enum class ComboStyle { DropDownList, DropDown };

class ComboBox : public Control {
public:
  // The rows an open list shows at most (fewer where the screen is smaller); a scroll bar, the
  // wheel and Home, End, Page Up and Page Down reach the others.
  static constexpr int kShownListRows = 20;

  using ChangeHandler = std::function<void(Control& sender)>;

  ComboBox(Form& owner, std::string name, ComboStyle style = ComboStyle::DropDownList)
      : Control(owner, std::move(name)), style_(style) {}
  ControlKind Kind() const override { return ControlKind::ComboBox; }

  ComboStyle Style() const { return style_; }
  bool Editable() const { return style_ == ComboStyle::DropDown; }

  bool Sorted() const { return sorted_; }
  // Turning sorting on sorts the present entries (and unpins inserted ones).
  void SetSorted(bool sorted);

  // Entries.
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }
  const std::string& Item(int index) const;
  // Appends, or with sorting puts the entry in its sorted place; returns its index.
  int AddItem(std::string text);
  // Puts the entry at index (0..ItemCount), sorted or not.
  void InsertItem(int index, std::string text);
  // Replaces all entries at once (a sorted list sorts them, and later adds go among them);
  // no entry is selected afterwards. One change of the entries, however long the list.
  void SetItems(std::vector<std::string> items);
  void DeleteItem(int index);
  // Removes all entries and the selection; an editable box keeps its text.
  void ClearItems();
  // First entry equal to text without regard to case, or -1.
  int IndexOf(std::string_view text) const;

  // Name and value of an entry around the first separator; without one the name is the whole
  // entry and the value is empty.
  char NameValueSeparator() const { return separator_; }
  void SetNameValueSeparator(char separator) {
    separator_ = separator;
    Refilter();
  }
  std::string ItemName(int index) const;
  std::string ItemValue(int index) const;
  // Whether the closed box and the rows show an entry's value in a column of its own at the
  // right, whole, with the name before it cut short (with an ellipsis) where the room ends.
  bool ValueColumn() const { return valueColumn_; }
  void SetValueColumn(bool shown) { valueColumn_ = shown; }
  // The pixels between the name and the value column.
  static constexpr int kValueGap = 6;
  // First entry whose name equals name without regard to case, or -1.
  int IndexOfName(std::string_view name) const;

  // Selection and text. The text is the selected entry's; with no selection it is empty, or what
  // was typed or set into an editable box.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  const std::string& Text() const { return text_; }
  // A fixed list selects the entry equal to text (IndexOf), or none; an editable box shows text
  // with no entry selected.
  void SetText(std::string text);

  // Filtering.
  bool Filterable() const { return filterable_; }
  void SetFilterable(bool filterable);
  const std::string& FilterText() const { return filter_.Text(); }
  void ClearFilter();
  // The rows of the narrowed list: how many, the entry a row shows, and the row of an entry
  // (-1 when the filter hides it). Without a filter every entry is its own row.
  int VisibleCount() const;
  int VisibleEntry(int row) const;
  int VisibleRow(int index) const;

  ChangeHandler OnChange;

  // Pictures of the entries.
  PictureState ItemPictureState(int index) const;
  // The entry's picture, or nullptr unless it is Ready.
  const Thumbnail* ItemPicture(int index) const;
  void SetItemPicture(std::string_view itemText, Thumbnail picture);
  void SetItemPicturePending(std::string_view itemText);
  // The entry shows no picture, and none is coming.
  void ClearItemPicture(std::string_view itemText);
  void ClearItemPictures();
  // The size the entries' pictures come in, so that a backend can keep room for them while they
  // are on their way (0 x 0: none is expected).
  void SetPictureSize(int width, int height);
  int PictureWidth() const { return pictureWidth_; }
  int PictureHeight() const { return pictureHeight_; }
  // The entry text whose picture changed last; empty after ClearItemPictures (all changed).
  const std::string& LastChangedPicture() const { return lastPicture_; }

  // The list opened showing `shownRows` rows from `firstShownRow` (rows of the narrowed list).
  using ListOpenedHandler = std::function<void(ComboBox& sender, int firstShownRow, int shownRows)>;
  ListOpenedHandler OnListOpened;
  void UserOpenList(int firstShownRow, int shownRows);

  // The user picked entry index from the drop-down.
  void UserSelect(int index);
  // The user typed text into an editable box (replacing what it showed).
  void UserTypeText(std::string text);
  // The user typed this filter into the open list (replacing the one before).
  void UserTypeFilter(std::string text);
  // The user picked the row of the narrowed list.
  void UserSelectVisible(int row);

private:
  int SortedPosition(std::string_view text) const;
  void CheckIndex(int index, int last) const;
  void Select(int index);
  void ItemsChanged();
  void Refilter();

  ComboStyle style_;
  bool sorted_ = false;
  std::vector<std::string> items_;
  std::vector<bool> pinned_;  // inserted at an explicit position: sorted adds leave it in place
  int itemIndex_ = -1;
  std::string text_;
  char separator_ = '=';
  bool valueColumn_ = false;
  bool filterable_ = false;
  ListFilter filter_;
  std::vector<int> visible_;  // the entries the filter keeps, while it narrows
  struct EntryPicture {
    PictureState State = PictureState::None;
    Thumbnail Picture;
  };
  std::unordered_map<std::string, EntryPicture> pictures_;  // by entry text
  std::string lastPicture_;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
};

}  // namespace pawnsmith::ui
