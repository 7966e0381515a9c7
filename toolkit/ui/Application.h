#pragma once
// The active user-interface backend. A form asks it to run itself modally, to show message boxes
// and the colour chooser, and to report an error that left an event handler or a start-up step
// (the framework's application-level exception handler: a message box, and the form stays open).
//
// One application is current per process (install it with ApplicationScope); a form may also be
// given its own. Backends: headless (tests, scripted drivers), Qt 6 on Linux, Win32 on Windows.
//
// Idle tasks are work done a little at a time on the user-interface thread while no event
// waits: each step runs every task once. The Qt backend steps from a zero-interval timer, the
// headless one when its driver pumps (HeadlessApplication::RunIdle); a backend that steps
// nothing leaves the tasks waiting.
//
// Posted tasks are the one way in from another thread: Post, safe on any thread while the
// application lives, queues a task that the user-interface thread runs once, soon, between
// events, in the order posted. The Qt backend runs them from a queued call on its own thread,
// the Win32 one from a message to a window of its own, the headless one when its driver waits
// for them (HeadlessApplication::WaitForPosted).
#include <condition_variable>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith::ui {

class ColorDialog;
class Form;

enum class ModalResult : int { None = 0, OK = 1, Cancel = 2 };

enum class MessageKind { Information, Error, Question };

class Application {
public:
  Application() = default;
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Shows the form and returns once it has a modal result other than None (or the window was
  // closed); returns that result.
  virtual ModalResult RunModal(Form& form) = 0;
  // A message box with an OK button; returns when the user has dismissed it.
  virtual void ShowMessage(std::string_view text, MessageKind kind) = 0;
  // A question in a message box with the buttons Yes and No; true for Yes. Closing the box
  // without an answer is No.
  virtual bool AskYesNo(std::string_view text) = 0;
  // A prompt with a line to type into, preset with text, and the buttons OK and Cancel: the
  // typed line on OK, nullopt on Cancel or when the box is closed. Texts are Windows-1252.
  virtual std::optional<std::string> AskText(std::string_view prompt, std::string_view text) = 0;
  // Brings the screen up to date with the forms' changes (a label that shows progress) while the
  // user-interface thread is busy with long work; nothing where changes show at once.
  virtual void ShowPendingChanges() {}
  // Shows the colour chooser preset with dialog.Color(); on acceptance stores the chosen colour in
  // the dialog and returns true.
  virtual bool ExecuteColorDialog(ColorDialog& dialog) = 0;

  // The framework's handler for an error that left an event handler: shows its message.
  virtual void HandleException(std::exception_ptr error);

  // Runs fn; an error leaving it goes to HandleException. Returns whether fn completed.
  bool Guard(const std::function<void()>& fn);

  // A task does a small piece of work per call and returns whether it has more to do; once it
  // returns false (or throws: the error goes to HandleException) it is dropped. Returns the
  // task's id for RemoveIdleTask.
  using IdleTask = std::function<bool()>;
  int AddIdleTask(IdleTask task);
  void RemoveIdleTask(int id);
  bool HasIdleWork() const { return !idleTasks_.empty(); }
  // Runs each task once; returns whether any has more to do.
  bool RunIdleStep();

  // Queues task for the user-interface thread; any thread may call it. An error the task throws
  // goes to HandleException there.
  using PostedTask = std::function<void()>;
  void Post(PostedTask task);
  // On the user-interface thread: runs the tasks posted so far; returns how many ran.
  int RunPosted();

  // Caption of message boxes.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The process-wide application; throws an Error when none is installed.
  static Application& Current();
  static Application* CurrentOrNull();

protected:
  // A task was added: a backend that steps by itself makes sure a step comes.
  virtual void IdleWorkArrived() {}
  // A task was posted: called on the posting thread, after the task is queued, so that the
  // backend wakes its loop and runs RunPosted there. Must be safe on any thread.
  virtual void PostedWorkArrived() {}
  // Waits until a posted task is queued or the time is up; whether one is.
  bool WaitForPostedTask(std::chrono::milliseconds atMost);

private:
  std::string title_ = "Pawnsmith";
  std::map<int, IdleTask> idleTasks_;
  int nextIdleId_ = 1;
  // The posted tasks, shared with the posting threads: the queue and its signal under the mutex.
  std::mutex postedMutex_;
  std::condition_variable postedArrived_;
  std::deque<PostedTask> posted_;
};

// Makes an application current for its lifetime and restores the previous one afterwards.
class ApplicationScope {
public:
  explicit ApplicationScope(Application& application);
  ~ApplicationScope();
  ApplicationScope(const ApplicationScope&) = delete;
  ApplicationScope& operator=(const ApplicationScope&) = delete;

private:
  Application* previous_;
};

// The text an error shows: the message of a std::exception, a fixed text for anything else.
std::string ErrorMessage(std::exception_ptr error);

}  // namespace pawnsmith::ui
