/*
 * Owns a window's components and runs it modally through the application. State is stored before
 * the change hook fires, so the hook can read a result set by a handler or UserClose while
 * RunModal is still running. Add passes a name through RequireFreeName before Adopt appends the
 * component, and the order of components_ serves as z-order.
 */
#include "toolkit/ui/Form.h"

#include <algorithm>

#include "toolkit/ui/Control.h"

namespace pawnsmith::ui {

Form::Form(std::string name) : Form(std::move(name), Application::Current()) {}

Form::Form(std::string name, Application& application)
    : name_(std::move(name)), application_(application) {}

Form::~Form() = default;

void Form::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed(Aspect::Caption);
}

void Form::SetClientSize(int width, int height) {
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  Changed(Aspect::Bounds);
}

void Form::SetResizable(bool resizable, int minClientWidth, int minClientHeight) {
  resizable_ = resizable;
  minClientWidth_ = minClientWidth;
  minClientHeight_ = minClientHeight;
  Changed(Aspect::Layout);
}

void Form::UserResize(int width, int height) {
  if (!resizable_) throw UserActionRefused("The form " + name_ + " cannot be resized");
  // Held to the minimum before the comparison: with a minimum width of 300, going from 300 to 250
  // at the same height changes nothing and raises no OnResize.
  width = std::max(width, minClientWidth_);
  height = std::max(height, minClientHeight_);
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  Changed(Aspect::Bounds);
  if (OnResize) Guard(OnResize);
}

Component* Form::Find(std::string_view name) const {
  for (const auto& c : components_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> result;
  for (const auto& c : components_)
    if (auto* control = dynamic_cast<Control*>(c.get())) result.push_back(control);
  return result;
}

void Form::BringToFront(Control& control) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &control; });
  if (it == components_.end()) throw Error("The control " + control.Name() + " is not on this form");
  // Moves the control to the end and keeps the others in order: A B C with A brought forward
  // becomes B C A.
  std::rotate(it, it + 1, components_.end());
  Changed(Aspect::Layout);
}

void Form::SetModalResult(ModalResult result) {
  if (result == modalResult_) return;
  modalResult_ = result;
  Changed(Aspect::ModalResult);
}

ModalResult Form::ShowModal() {
  if (showing_) throw Error("The form " + name_ + " is already showing");
  // A result left from an earlier run would make RequireUserAccess refuse every action as soon as
  // showing_ is set.
  modalResult_ = ModalResult::None;
  showing_ = true;
  // The destructor clears showing_ also when RunModal throws, so the form can be shown again.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{showing_};
  return application_.RunModal(*this);
}

void Form::UserClose() { SetModalResult(ModalResult::Cancel); }

void Form::Shown() {
  if (OnShown) Guard(OnShown);
}

void Form::RequireFreeName(const std::string& name) const {
  if (name.empty()) throw Error("A component needs a name");
  if (Find(name)) throw Error("A component named " + name + " already exists");
}

void Form::Adopt(std::unique_ptr<Component> component) { components_.push_back(std::move(component)); }

}  // namespace pawnsmith::ui
