// A combo box's entries replaced at once, and the filter that narrows its open list.
#include <algorithm>

#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/ListText.h"

namespace pawnsmith::ui {

void ComboBox::SetItems(std::vector<std::string> items) {
  if (sorted_)
    std::stable_sort(items.begin(), items.end(),
                     [](const std::string& a, const std::string& b) { return CompareListText(a, b) < 0; });
  items_ = std::move(items);
  // Replacing the entries drops every earlier pin.
  pinned_.assign(items_.size(), false);
  ItemsChanged();
  if (itemIndex_ != -1) {
    itemIndex_ = -1;
    if (!Editable()) text_.clear();
    Changed(Aspect::ItemIndex);
  }
}

void ComboBox::ItemsChanged() {
  // visible_ holds indexes into items_, so it must be rebuilt before the hook lets a backend read
  // rows; old indexes could name other entries or lie past the end.
  Refilter();
  Changed(Aspect::Items);
}

// Leaves visible_ empty when the filter does not narrow, and the row methods then use entry
// indexes directly. Otherwise indexes are added in ascending order, which the binary search in
// VisibleRow needs.
void ComboBox::Refilter() {
  visible_.clear();
  if (!filter_.Narrows()) return;
  for (int i = 0; i < ItemCount(); ++i)
    if (filter_.Keeps(items_[static_cast<std::size_t>(i)], separator_)) visible_.push_back(i);
}

void ComboBox::SetFilterable(bool filterable) {
  filterable_ = filterable;
  // A filter left behind would keep the list narrowed while UserTypeFilter refuses to change it.
  if (!filterable_) ClearFilter();
}

void ComboBox::ClearFilter() {
  if (!filter_.SetText(std::string())) return;
  Refilter();
  Changed(Aspect::Filter);
}

int ComboBox::VisibleCount() const {
  return filter_.Narrows() ? static_cast<int>(visible_.size()) : ItemCount();
}

int ComboBox::VisibleEntry(int row) const {
  CheckIndex(row, VisibleCount() - 1);
  return filter_.Narrows() ? visible_[static_cast<std::size_t>(row)] : row;
}

int ComboBox::VisibleRow(int index) const {
  if (index < 0 || index >= ItemCount()) return -1;
  if (!filter_.Narrows()) return index;
  // With visible_ 1, 4, 6, entry 4 is row 1; entry 5 lands on 6, which differs, so the result is
  // -1.
  const auto at = std::lower_bound(visible_.begin(), visible_.end(), index);
  return at != visible_.end() && *at == index ? static_cast<int>(at - visible_.begin()) : -1;
}

void ComboBox::UserTypeFilter(std::string text) {
  RequireUserAccess("type a filter into");
  if (!filterable_) throw UserActionRefused("Cannot filter " + Name() + ": its list takes no filter");
  if (!filter_.SetText(std::move(text))) return;
  Refilter();
  Changed(Aspect::Filter);
}

void ComboBox::UserSelectVisible(int row) {
  RequireUserAccess("choose an entry of");
  if (row < 0 || row >= VisibleCount())
    throw UserActionRefused(Name() + " shows no row " + std::to_string(row) +
                            (filter_.Narrows() ? " for the filter \"" + filter_.Text() + "\"" : std::string()));
  // Translates the row to its entry, so row 2 of 1, 4, 6 selects entry 6 and OnChange is raised as
  // usual.
  UserSelect(VisibleEntry(row));
}

}  // namespace pawnsmith::ui
