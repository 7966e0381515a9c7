/*
 * Adapts the minifigure form to the dialog interface that an activation drives. CreatePluginDialog
 * puts the form on the current application if there is one; otherwise it builds a headless
 * application whose simulated user closes the window, and the dialog object owns that application.
 * Errors follow the same split, going to a message box or to stderr.
 */
#include "plugin/PluginDialog.h"

#include <cstdio>

#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"

namespace pawnsmith {

namespace {

void WriteToStderr(std::string_view message) {
  // A string_view need not end in a NUL, so the length goes along as the precision.
  std::fprintf(stderr, "Pawnsmith: %.*s\n", static_cast<int>(message.size()), message.data());
}

// Stands in for a user interface that is not there.
class UnattendedApplication : public ui::HeadlessApplication {
public:
  UnattendedApplication() : HeadlessApplication([](ui::HeadlessUser& user) { user.CloseWindow(); }) {}

  void ShowMessage(std::string_view text, ui::MessageKind kind) override {
    HeadlessApplication::ShowMessage(text, kind);
    WriteToStderr(text);
  }
};

class MinifigActivationDialog : public ActivationDialog {
public:
  // ownApplication is null when somebody else owns the application; that owner must then keep it
  // alive longer than this dialog.
  MinifigActivationDialog(std::unique_ptr<ui::Application> ownApplication, ui::Application& application,
                          ConfigurationSourcesFactory sources)
      : ownApplication_(std::move(ownApplication)),
        form_(std::make_unique<TfrmMinifig>(application, std::move(sources))) {}

  // RunActivation compares this number with ModalResultOK, so the form's OK result has to convert
  // to 1.
  int ShowModal() override { return static_cast<int>(form_->ShowModal()); }
  const std::string& FigureText() const override { return form_->FigureText; }
  void UseHostText(const std::string& text) override { form_->UseDocument(text); }
  std::string ResultText(const std::string& hostText) const override { return form_->DocumentAfterCreate(hostText); }

private:
  // Members are destroyed in reverse order of declaration, so swapping these two would destroy the
  // application while the form still uses it.
  std::unique_ptr<ui::Application> ownApplication_;  // outlives the form
  std::unique_ptr<TfrmMinifig> form_;
};

}  // namespace

std::unique_ptr<ActivationDialog> CreateMinifigDialog(ui::Application& application,
                                                      ConfigurationSourcesFactory sources) {
  return std::make_unique<MinifigActivationDialog>(nullptr, application, std::move(sources));
}

std::unique_ptr<ActivationDialog> CreatePluginDialog() {
  if (ui::Application* current = ui::Application::CurrentOrNull())
    return CreateMinifigDialog(*current, HostConfigurationSources);
  auto unattended = std::make_unique<UnattendedApplication>();
  // Taken before the move below, which leaves unattended null.
  ui::Application& application = *unattended;
  return std::make_unique<MinifigActivationDialog>(std::move(unattended), application,
                                                   HostConfigurationSources);
}

void ReportPluginError(const std::string& message) {
  try {
    if (ui::Application* current = ui::Application::CurrentOrNull()) {
      current->ShowMessage(message, ui::MessageKind::Error);
      return;
    }
  } catch (...) {
    // Falls through to stderr.
  }
  WriteToStderr(message);
}

}  // namespace pawnsmith
