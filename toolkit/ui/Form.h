#pragma once
// The dialog window: caption, client size and modal result, and the owner of every component on
// it. The window is a dialog frame that opens centred on the screen and has no buttons in its
// title bar; it cannot be resized unless the form allows it (SetResizable), and then not below
// its minimum client size. A size the user gives raises OnResize after ClientWidth() and
// ClientHeight() have taken it; a size set in code raises nothing.
//
//   class TfrmMinifig : public ui::Form {
//     ui::Button& btnCreate = Add<ui::Button>("btnCreate");
//     ...
//     TfrmMinifig() : Form("frmMinifig") { Guard([&] { FormCreate(); }); }
//   };
//
// ShowModal hands the form to the application (backend) and returns the modal result. A button
// with a modal result, or setting ModalResult from a handler, closes the form. Guard runs a step
// the way the framework runs an event handler: an error leaving it is shown in a message box and
// the form goes on (use it for the start-up steps in the constructor and the end in the
// destructor, so that an error there never stops creation or escapes destruction).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Errors.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/Component.h"

namespace pawnsmith::ui {

class Control;

class Form {
public:
  using ChangeHook = std::function<void(Form&, Aspect)>;

  // Uses the current application (Application::Current()), or the one given.
  explicit Form(std::string name);
  Form(std::string name, Application& application);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  Application& App() const { return application_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientSize(int width, int height);

  bool Resizable() const { return resizable_; }
  int MinClientWidth() const { return minClientWidth_; }
  int MinClientHeight() const { return minClientHeight_; }
  void SetResizable(bool resizable, int minClientWidth = 0, int minClientHeight = 0);
  std::function<void()> OnResize;
  // The user gave the window a new size (the backend reports the client size; it is held to the
  // minimum). Throws UserActionRefused for a form that cannot be resized.
  void UserResize(int width, int height);

  // Creates a component owned by the form: T(Form&, name, args...). Names are unique.
  template <class T, class... Args>
  T& Add(std::string name, Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    RequireFreeName(name);
    auto component = std::make_unique<T>(*this, std::move(name), std::forward<Args>(args)...);
    T& result = *component;
    Adopt(std::move(component));
    return result;
  }

  Component* Find(std::string_view name) const;
  // The component of that name and type; throws an Error naming what is missing.
  template <class T>
  T& Get(std::string_view name) const {
    Component* c = Find(name);
    if (!c) throw Error("The form has no control named " + std::string(name));
    T* t = dynamic_cast<T*>(c);
    if (!t) throw Error("The control " + std::string(name) + " is of another kind");
    return *t;
  }

  // In creation order; the controls' order is their z-order, the last one on top.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  std::vector<Control*> Controls() const;
  void BringToFront(Control& control);

  ModalResult GetModalResult() const { return modalResult_; }
  // A result other than None closes the form when it is showing modally.
  void SetModalResult(ModalResult result);
  bool Showing() const { return showing_; }
  ModalResult ShowModal();
  // The user closed the window by its frame (Alt+F4): the result is Cancel.
  void UserClose();

  // Runs once the form is on the screen, before the user acts in it (under the guard); for work
  // that the user should see happen. Backends call Shown() then.
  std::function<void()> OnShown;
  void Shown();

  bool Guard(const std::function<void()>& fn) { return application_.Guard(fn); }

  // One hook, for the backend that shows the form.
  void SetChangeHook(ChangeHook hook) { hook_ = std::move(hook); }

private:
  void RequireFreeName(const std::string& name) const;
  void Adopt(std::unique_ptr<Component> component);
  void Changed(Aspect aspect) {
    if (hook_) hook_(*this, aspect);
  }

  std::string name_;
  Application& application_;
  std::string caption_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool resizable_ = false;
  int minClientWidth_ = 0;
  int minClientHeight_ = 0;
  ModalResult modalResult_ = ModalResult::None;
  bool showing_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  ChangeHook hook_;
};

}  // namespace pawnsmith::ui
