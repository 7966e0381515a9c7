#pragma once
// The angle box: an edit box for a floating-point number with a minimum, a maximum and a maximum
// number of decimals (the dialog's boxes: 0, 360, 5, right-aligned, empty at start).
//   - Value reads the text as a number (locale-independent, "." only); empty or unparsable text
//     reads 0, other text is held within minimum..maximum.
//   - SetValue writes the value, held within minimum..maximum, as its shortest text with at most
//     MaxDecimals decimals ("11.123", "0.3", "360").
//   - Every change of the text, in code or by the user, raises OnChange; setting the same text
//     again raises nothing.
//   - The user edits it key by key: UserKey applies one keystroke at the caret and keeps it only
//     when the text stays acceptable (FloatKeyFilter.h); a backend that applies keystrokes itself
//     asks AcceptsText first, or hands the resulting text to UserEditText.
#include <functional>
#include <limits>
#include <string>

#include "toolkit/ui/Control.h"
#include "toolkit/ui/FloatKeyFilter.h"

namespace pawnsmith::ui {

enum class Alignment { Left, Right, Center };

class FloatEdit : public Control {
public:
  using ChangeHandler = std::function<void(Control& sender)>;

  FloatEdit(Form& owner, std::string name) : Control(owner, std::move(name)) {}
  ControlKind Kind() const override { return ControlKind::FloatEdit; }

  long double Minimum() const { return minimum_; }
  long double Maximum() const { return maximum_; }
  void SetRange(long double minimum, long double maximum);
  int MaxDecimals() const { return maxDecimals_; }
  void SetMaxDecimals(int decimals);
  Alignment TextAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);

  const std::string& Text() const { return state_.Text; }
  void SetText(std::string text);
  long double Value() const;
  void SetValue(double value);

  // Caret and selection, for keystrokes that do not go at the end.
  const EditState& Selection() const { return state_; }
  void SetSelection(int start, int length);

  bool AcceptsText(std::string_view text) const;

  ChangeHandler OnChange;

  // One keystroke by the user; false when the filter refused it (the text is unchanged).
  bool UserKey(char key);
  // The user's edit already applied by the backend's widget, with the caret where the widget
  // left it (at the end when not given); false when refused.
  static constexpr int kCaretAtEnd = -1;
  bool UserEditText(std::string text, int caret = kCaretAtEnd);

private:
  // Stores the text with the caret there (kCaretAtEnd: after the text) and nothing selected;
  // returns whether the text differed.
  bool Store(std::string text, int caret = kCaretAtEnd);
  void RaiseChange();

  long double minimum_ = 0;
  long double maximum_ = std::numeric_limits<long double>::max();
  int maxDecimals_ = 2;
  Alignment alignment_ = Alignment::Left;
  EditState state_;
};

}  // namespace pawnsmith::ui
