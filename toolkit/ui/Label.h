#pragma once
// A static text. The caption may hold several lines separated by CR LF; with word wrap on, the
// backend also breaks long lines at the label's width. The caption is shown as it stands ("&" is
// no accelerator here). Labels lie under the controls created after them unless brought to the
// front (Form::BringToFront), as the warning label is.
#include "toolkit/ui/Control.h"

namespace pawnsmith::ui {

class Label : public Control {
public:
  Label(Form& owner, std::string name) : Control(owner, std::move(name)) {}
  ControlKind Kind() const override { return ControlKind::Label; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

private:
  std::string caption_;
  bool wordWrap_ = false;
};

}  // namespace pawnsmith::ui
