/*
 * Keeps a list's entries, selection and text consistent while code or the user changes them. Entry
 * edits change items_ and pinned_ in parallel, adjust itemIndex_, and then call ItemsChanged,
 * which renews the filtered rows and fires the change hook. Setters called from code stop at the
 * hook, whereas the User... operations first check access and finally raise OnChange, so a handler
 * reads state that is already updated.
 */
#include "toolkit/ui/ComboBox.h"

#include <algorithm>
#include <numeric>

#include "toolkit/ui/ListText.h"

namespace pawnsmith::ui {

// The upper bound is inclusive: insertion passes ItemCount() to allow appending, while reads pass
// ItemCount() - 1, which is -1 for an empty list and so rejects every index.
void ComboBox::CheckIndex(int index, int last) const {
  if (index < 0 || index > last)
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& ComboBox::Item(int index) const {
  CheckIndex(index, ItemCount() - 1);
  return items_[static_cast<std::size_t>(index)];
}

void ComboBox::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (!sorted_) return;
  const std::string selected = itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : "";
  const int wasSelected = itemIndex_;
  // Sorts positions instead of strings, so that the selection can be followed by position even
  // among equal entries. With "b", "a", "c" and index 0 selected, order becomes 1, 0, 2 and the
  // selection moves to 1.
  std::vector<std::size_t> order(items_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return CompareListText(items_[a], items_[b]) < 0;
  });
  std::vector<std::string> sortedItems;
  sortedItems.reserve(items_.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Moving strings out is possible only now, because the comparison above reads items_.
    sortedItems.push_back(std::move(items_[order[i]]));
    if (static_cast<int>(order[i]) == wasSelected) itemIndex_ = static_cast<int>(i);
  }
  items_ = std::move(sortedItems);
  pinned_.assign(items_.size(), false);
  ItemsChanged();
}

// After the last unpinned entry that compares less or equal; with none, before the first
// unpinned entry; with no unpinned entries at all, at the end.
int ComboBox::SortedPosition(std::string_view text) const {
  // With "None" pinned at 0, then "Bishop" and "Rook", adding "Knight" gives lastNotAfter 1 and
  // position 2. Adding "Archer" finds nothing before it and takes position 1, below the pinned
  // entry.
  int lastNotAfter = -1;
  int firstUnpinned = -1;
  for (int i = 0; i < ItemCount(); ++i) {
    if (pinned_[static_cast<std::size_t>(i)]) continue;
    if (firstUnpinned < 0) firstUnpinned = i;
    if (CompareListText(items_[static_cast<std::size_t>(i)], text) <= 0) lastNotAfter = i;
  }
  if (lastNotAfter >= 0) return lastNotAfter + 1;
  if (firstUnpinned >= 0) return firstUnpinned;
  return ItemCount();
}

int ComboBox::AddItem(std::string text) {
  const int index = sorted_ ? SortedPosition(text) : ItemCount();
  items_.insert(items_.begin() + index, std::move(text));
  pinned_.insert(pinned_.begin() + index, false);
  // An entry placed at or before the selected one pushes it down by one. With no selection, -1 is
  // below every index and stays.
  if (itemIndex_ >= index) ++itemIndex_;
  ItemsChanged();
  return index;
}

void ComboBox::InsertItem(int index, std::string text) {
  CheckIndex(index, ItemCount());
  items_.insert(items_.begin() + index, std::move(text));
  // Pinned only while the list is sorted; an entry inserted into an unsorted list is sorted like
  // the others once sorting is turned on.
  pinned_.insert(pinned_.begin() + index, sorted_);
  if (itemIndex_ >= index) ++itemIndex_;
  ItemsChanged();
}

void ComboBox::DeleteItem(int index) {
  CheckIndex(index, ItemCount() - 1);
  items_.erase(items_.begin() + index);
  pinned_.erase(pinned_.begin() + index);
  // The selection moves before the backends hear of the new entries: they show the entry at
  // ItemIndex() as soon as they mirror them.
  const bool lostSelection = itemIndex_ == index;
  if (lostSelection) {
    itemIndex_ = -1;
    if (!Editable()) text_.clear();
  } else if (itemIndex_ > index) {
    --itemIndex_;
  }
  ItemsChanged();
  if (lostSelection) Changed(Aspect::ItemIndex);
}

void ComboBox::ClearItems() {
  items_.clear();
  pinned_.clear();
  const bool lostSelection = itemIndex_ != -1;
  if (lostSelection) {
    itemIndex_ = -1;
    if (!Editable()) text_.clear();
  }
  ItemsChanged();
  if (lostSelection) Changed(Aspect::ItemIndex);
}

int ComboBox::IndexOf(std::string_view text) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (SameListText(items_[static_cast<std::size_t>(i)], text)) return i;
  return -1;
}

std::string ComboBox::ItemName(int index) const {
  const std::string& item = Item(index);
  return item.substr(0, item.find(separator_));
}

std::string ComboBox::ItemValue(int index) const {
  const std::string& item = Item(index);
  const auto at = item.find(separator_);
  // Only the first separator splits, so with "=" the entry "a=b=c" has the name "a" and the value
  // "b=c".
  return at == std::string::npos ? std::string() : item.substr(at + 1);
}

int ComboBox::IndexOfName(std::string_view name) const {
  for (int i = 0; i < ItemCount(); ++i) {
    const std::string& item = items_[static_cast<std::size_t>(i)];
    if (SameListText(std::string_view(item).substr(0, item.find(separator_)), name)) return i;
  }
  return -1;
}

// Expects an index that is -1 or already checked. Both fields are set before either hook call, so
// a backend never sees the new index with the old text.
void ComboBox::Select(int index) {
  itemIndex_ = index;
  text_ = index >= 0 ? items_[static_cast<std::size_t>(index)] : std::string();
  Changed(Aspect::ItemIndex);
  Changed(Aspect::Text);
}

void ComboBox::SetItemIndex(int index) {
  if (index != -1) CheckIndex(index, ItemCount() - 1);
  // Asking for -1 when nothing is selected returns here, which keeps text typed into an editable
  // box. With an entry selected, -1 goes on to Select and empties the text.
  if (index == itemIndex_ && (index < 0 || text_ == items_[static_cast<std::size_t>(index)])) return;
  Select(index);
}

void ComboBox::SetText(std::string text) {
  if (!Editable()) {
    // No match yields -1, which removes the selection.
    SetItemIndex(IndexOf(text));
    return;
  }
  if (itemIndex_ == -1 && text == text_) return;
  const bool hadSelection = itemIndex_ != -1;
  itemIndex_ = -1;
  text_ = std::move(text);
  if (hadSelection) Changed(Aspect::ItemIndex);
  Changed(Aspect::Text);
}

void ComboBox::UserSelect(int index) {
  RequireUserAccess("choose an entry of");
  // Checked here and not through CheckIndex so that the driver gets UserActionRefused; -1 is
  // refused too, as a user cannot pick "nothing".
  if (index < 0 || index >= ItemCount())
    throw UserActionRefused(Name() + " has no entry " + std::to_string(index));
  Select(index);
  if (OnChange) Raise([&] { OnChange(*this); });
}

void ComboBox::UserTypeText(std::string text) {
  RequireUserAccess("type into");
  if (!Editable()) throw UserActionRefused("Cannot type into " + Name() + ": it is a fixed list");
  // There is no test for unchanged text: typing the same text again still raises OnChange.
  const bool hadSelection = itemIndex_ != -1;
  itemIndex_ = -1;
  text_ = std::move(text);
  if (hadSelection) Changed(Aspect::ItemIndex);
  Changed(Aspect::Text);
  if (OnChange) Raise([&] { OnChange(*this); });
}

}  // namespace pawnsmith::ui
