// The pictures of a drop-down list's entries, and the user opening the list.
#include "toolkit/ui/ComboBox.h"

namespace pawnsmith::ui {

PictureState ComboBox::ItemPictureState(int index) const {
  // Item throws EListError for a bad index. The lookup matches the exact text, including case,
  // unlike IndexOf.
  const auto found = pictures_.find(Item(index));
  return found == pictures_.end() ? PictureState::None : found->second.State;
}

const Thumbnail* ComboBox::ItemPicture(int index) const {
  const auto found = pictures_.find(Item(index));
  if (found == pictures_.end() || found->second.State != PictureState::Ready) return nullptr;
  // Points into pictures_: it stays valid when other pictures are added, but not after this one is
  // cleared.
  return &found->second.Picture;
}

void ComboBox::SetItemPicture(std::string_view itemText, Thumbnail picture) {
  // Creates the record when needed, even for a text that is not in the list at present.
  EntryPicture& entry = pictures_[std::string(itemText)];
  entry.State = PictureState::Ready;
  entry.Picture = std::move(picture);
  // Set before the hook fires, since the backend reads it to learn which entry to redraw.
  lastPicture_ = itemText;
  Changed(Aspect::Pictures);
}

void ComboBox::SetItemPicturePending(std::string_view itemText) {
  EntryPicture& entry = pictures_[std::string(itemText)];
  if (entry.State == PictureState::Pending) return;
  // A picture that is there stays shown until its successor comes.
  if (entry.State == PictureState::None) entry.State = PictureState::Pending;
  lastPicture_ = itemText;
  Changed(Aspect::Pictures);
}

void ComboBox::ClearItemPicture(std::string_view itemText) {
  if (pictures_.erase(std::string(itemText)) == 0) return;
  lastPicture_ = itemText;
  Changed(Aspect::Pictures);
}

void ComboBox::SetPictureSize(int width, int height) {
  pictureWidth_ = width;
  pictureHeight_ = height;
  // An empty text marks the change as affecting all entries, because the size is shared.
  lastPicture_.clear();
  Changed(Aspect::Pictures);
}

void ComboBox::ClearItemPictures() {
  pictures_.clear();
  lastPicture_.clear();
  Changed(Aspect::Pictures);
}

void ComboBox::UserOpenList(int firstShownRow, int shownRows) {
  RequireUserAccess("open");
  // The row numbers are passed on as given, without a range check.
  if (OnListOpened) Raise([&] { OnListOpened(*this, firstShownRow, shownRows); });
}

}  // namespace pawnsmith::ui
