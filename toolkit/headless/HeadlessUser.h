#pragma once
// What a headless driver can do on the form being shown, by control name, as a user would. Every
// action refuses (UserActionRefused) what a user could not do: a control that is hidden,
// disabled, of another kind or missing, an entry that does not exist, any action once the form is
// closed. Errors inside the dialog's handlers do not reach the driver: they are shown (recorded)
// as message boxes.
#include <string>
#include <string_view>

#include "toolkit/ui/Form.h"
#include "toolkit/ui/Mouse.h"
#include "toolkit/ui/UpDown.h"

namespace pawnsmith::ui {

class HeadlessApplication;

class HeadlessUser {
public:
  HeadlessUser(HeadlessApplication& application, Form& form) : application_(application), form_(form) {}

  Form& GetForm() const { return form_; }
  HeadlessApplication& App() const { return application_; }
  bool Closed() const { return form_.GetModalResult() != ModalResult::None; }

  // The control of that name and type (for reading its state).
  template <class T>
  T& Get(std::string_view name) const {
    Component* c = form_.Find(name);
    if (!c) throw UserActionRefused("The form has no control named " + std::string(name));
    T* t = dynamic_cast<T*>(c);
    if (!t) throw UserActionRefused("The control " + std::string(name) + " does not take that action");
    return *t;
  }

  // Combo boxes.
  void Select(std::string_view combo, int index);
  // Picks the first entry equal to text (exactly).
  void SelectEntry(std::string_view combo, std::string_view text);
  void TypeText(std::string_view combo, std::string text);
  // Opens the list of a filterable box and types the filter into it; the list stays open
  // until SelectVisible picks a row of the narrowed list or CloseList closes it (as Escape).
  void TypeFilter(std::string_view combo, std::string text);
  void SelectVisible(std::string_view combo, int row);
  void CloseList(std::string_view combo);
  // Opens the drop-down list of a box; it shows kShownRows rows from the selected entry's (or the
  // first) on, as the Qt and Win32 lists do, and closes again with CloseList.
  void OpenList(std::string_view combo);
  static constexpr int kShownRows = 8;

  // Float edits: one keystroke at the caret, or several in a row; the caret starts at the end of
  // the text. Return whether the (last) key was accepted, resp. how many were.
  bool PressKey(std::string_view edit, char key);
  int PressKeys(std::string_view edit, std::string_view keys);
  void SelectAll(std::string_view edit);
  void PlaceCaret(std::string_view edit, int position);
  // Selects everything and types the keys: how many were accepted.
  int ReplaceText(std::string_view edit, std::string_view keys);

  void ClickArrow(std::string_view upDown, StepDirection direction);
  void Click(std::string_view button);
  // Flips a check box, as a click on it does.
  void Toggle(std::string_view checkBox);

  // Mouse on a paint box (the viewer). Drag: a press at the start, then one move per step to the
  // end with the button (and modifiers) held.
  void MouseDown(std::string_view box, int x, int y, MouseButton button = MouseButton::Left,
                 ShiftState modifiers = {});
  void MouseMove(std::string_view box, int x, int y, ShiftState held = {});
  void DoubleClick(std::string_view box, int x, int y);
  void Drag(std::string_view box, int fromX, int fromY, int toX, int toY, int steps = 1,
            MouseButton button = MouseButton::Left, ShiftState modifiers = {});
  // Turns the wheel over the box by that many notches (positive: away from the user).
  void Wheel(std::string_view box, int x, int y, int notches);

  // Drags the window's frame to a new client size.
  void ResizeWindow(int width, int height);

  // The window's close box (or Alt+F4): the form closes with Cancel.
  void CloseWindow();

private:
  void RequireOpen() const;
  template <class T>
  T& Reach(std::string_view name) const {
    RequireOpen();
    return Get<T>(name);
  }

  HeadlessApplication& application_;
  Form& form_;
};

}  // namespace pawnsmith::ui
