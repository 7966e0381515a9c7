/*
 * Turns named user actions into calls on the form's controls. Nearly every action goes through
 * Reach, which first checks that the form is open and then finds the control by name and type;
 * actions on the window itself make the open check directly. Handlers run inside these calls and
 * may close the form, so actions made of several events check again between them.
 */
#include "toolkit/headless/HeadlessUser.h"

#include <algorithm>

#include "toolkit/ui/Button.h"
#include "toolkit/ui/CheckBox.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/PaintBox.h"
#include "toolkit/headless/HeadlessApplication.h"

namespace pawnsmith::ui {

void HeadlessUser::RequireOpen() const {
  if (Closed()) throw UserActionRefused("The form " + form_.Name() + " is closed");
}

void HeadlessUser::Select(std::string_view combo, int index) { Reach<ComboBox>(combo).UserSelect(index); }

void HeadlessUser::SelectEntry(std::string_view combo, std::string_view text) {
  auto& box = Reach<ComboBox>(combo);
  for (int i = 0; i < box.ItemCount(); ++i) {
    if (box.Item(i) == text) {
      box.UserSelect(i);
      return;
    }
  }
  throw UserActionRefused(box.Name() + " has no entry \"" + std::string(text) + "\"");
}

void HeadlessUser::TypeText(std::string_view combo, std::string text) {
  Reach<ComboBox>(combo).UserTypeText(std::move(text));
}

void HeadlessUser::TypeFilter(std::string_view combo, std::string text) {
  Reach<ComboBox>(combo).UserTypeFilter(std::move(text));
}

void HeadlessUser::SelectVisible(std::string_view combo, int row) {
  auto& box = Reach<ComboBox>(combo);
  box.UserSelectVisible(row);
  // The pick closes the list, which forgets the filter.
  box.ClearFilter();
}

void HeadlessUser::CloseList(std::string_view combo) { Reach<ComboBox>(combo).ClearFilter(); }

void HeadlessUser::OpenList(std::string_view combo) {
  auto& box = Reach<ComboBox>(combo);
  const int rows = box.VisibleCount();
  // A selected entry that the filter hides has a negative visible row, and a box may have no
  // selection; both open the list at the top.
  const int selected = box.ItemIndex() >= 0 ? std::max(box.VisibleRow(box.ItemIndex()), 0) : 0;
  // The start is held back so that the last page is full. With 20 rows and row 15 selected,
  // min(15, 12) gives 12 and rows 12 to 19 show; with 5 rows the limit is -3, raised to 0, and all
  // 5 show.
  const int first = std::max(0, std::min(selected, rows - kShownRows));
  box.UserOpenList(first, std::min(kShownRows, rows));
}

bool HeadlessUser::PressKey(std::string_view edit, char key) { return Reach<FloatEdit>(edit).UserKey(key); }

int HeadlessUser::PressKeys(std::string_view edit, std::string_view keys) {
  auto& box = Reach<FloatEdit>(edit);
  int accepted = 0;
  for (const char key : keys) {
    // A key's handler may close the form; the remaining keys are then refused by an exception, and
    // the count so far is lost.
    RequireOpen();
    if (box.UserKey(key)) ++accepted;
  }
  return accepted;
}

void HeadlessUser::SelectAll(std::string_view edit) {
  auto& box = Reach<FloatEdit>(edit);
  box.SetSelection(0, static_cast<int>(box.Text().size()));
}

void HeadlessUser::PlaceCaret(std::string_view edit, int position) {
  Reach<FloatEdit>(edit).SetSelection(position, 0);
}

int HeadlessUser::ReplaceText(std::string_view edit, std::string_view keys) {
  SelectAll(edit);
  // Typing nothing would leave the old text selected but in place, so Backspace is what empties
  // the field. It does not count as an accepted key.
  if (keys.empty()) {
    PressKey(edit, kBackspaceKey);
    return 0;
  }
  return PressKeys(edit, keys);
}

void HeadlessUser::ClickArrow(std::string_view upDown, StepDirection direction) {
  Reach<UpDown>(upDown).UserClick(direction);
}

void HeadlessUser::Click(std::string_view button) { Reach<Button>(button).UserClick(); }

void HeadlessUser::Toggle(std::string_view checkBox) { Reach<CheckBox>(checkBox).UserClick(); }

namespace {
unsigned ButtonFlag(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return ShiftState::Left;
    case MouseButton::Right: return ShiftState::Right;
    case MouseButton::Middle: return ShiftState::Middle;
    case MouseButton::None: break;
  }
  return 0;
}
}  // namespace

void HeadlessUser::MouseDown(std::string_view box, int x, int y, MouseButton button, ShiftState modifiers) {
  Reach<PaintBox>(box).UserMouseDown({x, y, button, ShiftState(modifiers.Flags() | ButtonFlag(button))});
}

void HeadlessUser::MouseMove(std::string_view box, int x, int y, ShiftState held) {
  Reach<PaintBox>(box).UserMouseMove({x, y, MouseButton::None, held});
}

void HeadlessUser::DoubleClick(std::string_view box, int x, int y) {
  auto& paintBox = Reach<PaintBox>(box);
  const MouseEvent press{x, y, MouseButton::Left, ShiftState(ShiftState::Left)};
  paintBox.UserMouseDown(press);
  // The press may already have closed the form, in which case the double click must not reach it.
  RequireOpen();
  paintBox.UserDoubleClick(press);
}

void HeadlessUser::Wheel(std::string_view box, int x, int y, int notches) {
  MouseEvent event{x, y, MouseButton::None, {}};
  event.WheelDelta = notches * kWheelNotch;
  Reach<PaintBox>(box).UserMouseWheel(event);
}

void HeadlessUser::ResizeWindow(int width, int height) {
  RequireOpen();
  form_.UserResize(width, height);
}

void HeadlessUser::Drag(std::string_view box, int fromX, int fromY, int toX, int toY, int steps,
                        MouseButton button, ShiftState modifiers) {
  // Keeps the divisions below from dividing by zero and gives at least one move.
  if (steps < 1) steps = 1;
  MouseDown(box, fromX, fromY, button, modifiers);
  const ShiftState held(modifiers.Flags() | ButtonFlag(button));
  // Multiplying before dividing makes the last move land exactly on the end point: from 10 to 20
  // in 3 steps gives 13, 16, 20.
  for (int i = 1; i <= steps; ++i)
    MouseMove(box, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps, held);
}

void HeadlessUser::CloseWindow() {
  RequireOpen();
  form_.UserClose();
}

}  // namespace pawnsmith::ui
