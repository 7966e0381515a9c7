#pragma once
// The base of everything a form owns: a name by which drivers, tests and backends find it, an
// integer tag the dialog's shared handlers use to find their slot, and one change hook.
//
// The model holds all state. A backend that shows a component installs its change hook and
// mirrors the named aspect to its widget whenever the hook fires; it must not feed that mirroring
// back as a user action (block the widget's own signals while it copies the model's state).
#include <functional>
#include <string>

namespace pawnsmith::ui {

class Form;

// Which part of a component's state changed.
enum class Aspect {
  Caption,      // form caption, label or button caption
  Bounds,       // left, top, width, height; the form's client size
  Visible,
  Enabled,
  Font,         // size or colour
  Items,        // list entries added, inserted, removed
  ItemIndex,    // list selection
  Filter,       // which entries an open list shows while the user narrows it
  Text,         // edit text of a combo box or float edit
  Layout,       // word wrap, alignment, orientation, style, z-order
  ModalResult,  // the form got a result: a backend ends its modal loop when it is not None
  Background,   // a viewer's background colour
  Repaint,      // a viewer's content changed and needs drawing again
  Pictures,     // a list entry's picture came or went (ComboBox::LastChangedPicture)
  Checked,      // a check box was ticked or cleared
  Hint,         // the text shown while the mouse rests on a control
};

class Component {
public:
  using ChangeHook = std::function<void(Component&, Aspect)>;

  Component(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& Name() const { return name_; }
  Form& Owner() const { return owner_; }

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // One hook per component, for the backend that shows it; an empty function removes it.
  void SetChangeHook(ChangeHook hook) { hook_ = std::move(hook); }

protected:
  void Changed(Aspect aspect) {
    if (hook_) hook_(*this, aspect);
  }

private:
  Form& owner_;
  std::string name_;
  int tag_ = 0;
  ChangeHook hook_;
};

}  // namespace pawnsmith::ui
