/*
 * Plays the application for a form without windows: the driver runs on the calling thread inside
 * RunModal and closes the form, or not, before returning. Prompts raised meanwhile never block,
 * because answers come off the front of queues filled beforehand, and an empty queue means a
 * refusal. Idle steps and posted tasks run only when the pumping methods are called.
 */
#include "toolkit/headless/HeadlessApplication.h"

#include "base/Errors.h"
#include "toolkit/ui/ColorDialog.h"
#include "toolkit/ui/Form.h"
#include "toolkit/headless/HeadlessUser.h"

namespace pawnsmith::ui {

ModalResult HeadlessApplication::RunModal(Form& form) {
  if (!driver_) throw Error("The headless application has no driver to show " + form.Name() + " to");
  HeadlessUser user(*this, form);
  form.Shown();
  driver_(user);
  return form.GetModalResult();
}

int HeadlessApplication::RunIdle(int maxSteps) {
  int steps = 0;
  // Work is asked for before each step, so with five steps pending a limit of 3 runs 3 and a limit
  // of 10 runs 5.
  while (HasIdleWork() && (maxSteps == kUnboundedIdle || steps < maxSteps)) {
    RunIdleStep();
    ++steps;
  }
  return steps;
}

int HeadlessApplication::WaitForPosted(std::chrono::milliseconds atMost) {
  if (!WaitForPostedTask(atMost)) return 0;
  return RunPosted();
}

void HeadlessApplication::ShowMessage(std::string_view text, MessageKind kind) {
  messages_.push_back({std::string(text), kind});
}

bool HeadlessApplication::AskYesNo(std::string_view text) {
  messages_.push_back({std::string(text), MessageKind::Question});
  if (questionAnswers_.empty()) return false;
  const bool yes = questionAnswers_.front();
  questionAnswers_.pop_front();
  return yes;
}

std::optional<std::string> HeadlessApplication::AskText(std::string_view prompt, std::string_view text) {
  messages_.push_back({std::string(prompt), MessageKind::Question});
  textPresets_.emplace_back(text);
  if (textAnswers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(textAnswers_.front());
  textAnswers_.pop_front();
  return answer;
}

bool HeadlessApplication::ExecuteColorDialog(ColorDialog& dialog) {
  // Both colours start as the preset, so a cancelled dialog is recorded with its colour unchanged.
  RecordedColorDialog record{dialog.Color(), false, dialog.Color()};
  if (!colorAnswers_.empty()) {
    const auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    if (answer) {
      dialog.SetColor(*answer);
      record.Accepted = true;
      record.Result = *answer;
    }
  }
  colorDialogs_.push_back(record);
  return record.Accepted;
}

}  // namespace pawnsmith::ui
