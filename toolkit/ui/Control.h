#pragma once
// A visible control on the form: position and size in client pixels, visible and enabled flags,
// a font. User actions go through the derived classes' User... operations, which refuse to act on
// a control the user could not reach (hidden or disabled) with UserActionRefused.
#include <functional>
#include <string>

#include "base/Errors.h"
#include "toolkit/ui/Color.h"
#include "toolkit/ui/Component.h"

namespace pawnsmith::ui {

// Which widget a backend makes for a control.
enum class ControlKind { Label, Button, ComboBox, FloatEdit, UpDown, PaintBox, CheckBox };

struct Bounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Bounds&) const = default;
};

struct Font {
  int Size = 8;  // points
  ColorRef Color = kWindowTextColor;
  bool operator==(const Font&) const = default;
};

// A user action that no user could make: the control is hidden or disabled, the form is closed,
// the entry does not exist. Raised to the driver, never shown in a message box.
class UserActionRefused : public Error {
public:
  using Error::Error;
};

class Control : public Component {
public:
  Control(Form& owner, std::string name) : Component(owner, std::move(name)) {}

  virtual ControlKind Kind() const = 0;

  const Bounds& GetBounds() const { return bounds_; }
  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width; }
  int Height() const { return bounds_.Height; }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Shown while the mouse rests on the control (a tooltip); empty: none.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);

  const Font& GetFont() const { return font_; }
  void SetFontSize(int points);
  void SetFontColor(ColorRef color);

protected:
  // Throws UserActionRefused unless a user could act on this control now.
  void RequireUserAccess(const char* action) const;
  // Runs an event handler the way the framework does: an error leaving it is shown in a message box.
  void Raise(const std::function<void()>& handler);

private:
  Bounds bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  Font font_;
};

}  // namespace pawnsmith::ui
