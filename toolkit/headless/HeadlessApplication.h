#pragma once
// The headless backend: no windows. ShowModal hands the form to a driver, a function that acts as
// the user would through a HeadlessUser (picks entries, types, presses keys and arrows, clicks
// buttons, drags in the viewer), and returns the form's modal result once the driver returns: the
// result of the button that closed the form, or None when the driver ends without closing it
// (the window was closed without a result). An error that leaves the driver itself (a failed
// expectation, a UserActionRefused) passes out of ShowModal.
//
// Message boxes are recorded, in order. The colour chooser takes the answers queued beforehand
// (AnswerColorDialog / CancelColorDialog), one per Execute; with none queued the user cancels.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/ui/Application.h"
#include "toolkit/ui/Color.h"

namespace pawnsmith::ui {

class HeadlessUser;

struct RecordedMessage {
  std::string Text;
  MessageKind Kind;
  bool operator==(const RecordedMessage&) const = default;
};

struct RecordedColorDialog {
  ColorRef Preset;
  bool Accepted;
  ColorRef Result;  // the dialog's colour afterwards
};

class HeadlessApplication : public Application {
public:
  using Driver = std::function<void(HeadlessUser& user)>;

  HeadlessApplication() = default;
  explicit HeadlessApplication(Driver driver) : driver_(std::move(driver)) {}

  // The driver of the next ShowModal calls; without one ShowModal fails.
  void SetDriver(Driver driver) { driver_ = std::move(driver); }

  ModalResult RunModal(Form& form) override;
  void ShowMessage(std::string_view text, MessageKind kind) override;
  // Recorded as a message of kind Question; takes the answers queued by AnswerQuestion, one per
  // question, and No when none is queued.
  bool AskYesNo(std::string_view text) override;
  bool ExecuteColorDialog(ColorDialog& dialog) override;
  void AnswerQuestion(bool yes) { questionAnswers_.push_back(yes); }
  // Recorded as a message of kind Question (the prompt); takes the answers queued by AnswerText,
  // one per prompt (nullopt: Cancel), and Cancel when none is queued. The preset text of each
  // prompt is kept in TextPresets.
  std::optional<std::string> AskText(std::string_view prompt, std::string_view text) override;
  void AnswerText(std::optional<std::string> answer) { textAnswers_.push_back(std::move(answer)); }
  const std::vector<std::string>& TextPresets() const { return textPresets_; }
  // What ShowPendingChanges was called for: the number of calls.
  int PendingChangesShown() const { return pendingChangesShown_; }
  void ShowPendingChanges() override { ++pendingChangesShown_; }

  // The driver's event pump for idle work: runs idle steps until no task has more to do or
  // maxSteps have run; returns how many ran.
  int RunIdle(int maxSteps = kUnboundedIdle);
  static constexpr int kUnboundedIdle = -1;

  // The driver's event pump for posted tasks: where none has been posted yet, waits for one
  // (as an event loop sleeps until a message comes), then runs every task posted so far; returns
  // how many ran, 0 when none came within atMost (a worker that never reports).
  int WaitForPosted(std::chrono::milliseconds atMost = kPostedWait);
  static constexpr std::chrono::milliseconds kPostedWait{120000};

  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

  void AnswerColorDialog(ColorRef color) { colorAnswers_.emplace_back(color); }
  void CancelColorDialog() { colorAnswers_.emplace_back(std::nullopt); }
  const std::vector<RecordedColorDialog>& ColorDialogs() const { return colorDialogs_; }

private:
  Driver driver_;
  std::vector<RecordedMessage> messages_;
  std::deque<std::optional<ColorRef>> colorAnswers_;
  std::deque<bool> questionAnswers_;
  std::deque<std::optional<std::string>> textAnswers_;
  std::vector<std::string> textPresets_;
  int pendingChangesShown_ = 0;
  std::vector<RecordedColorDialog> colorDialogs_;
};

}  // namespace pawnsmith::ui
