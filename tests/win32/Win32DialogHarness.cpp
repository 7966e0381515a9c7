// The Win32 dialog suites' harness: running the dialog modally beside the user's thread.
#include "tests/win32/Win32DialogHarness.h"

#include <exception>
#include <thread>

namespace pawnsmith::test {

// The calling thread creates and shows the dialog while the user thread drives it. If creating or
// showing it throws, the failure is recorded and the result stays None.
ui::ModalResult Win32DialogTest::Run(const std::function<void(DialogDriver&)>& script,
                                     const std::function<void(DialogDriver&)>& startUp,
                                     const std::string& document) {
  host.WriteSettings(settings);
  UiThreadCalls ui;
  DialogDriver driver(ui, *app, dialog);
  std::thread user([&] {
    // This runs ahead of WaitForDialog, which reports any message box it meets as a failure and
    // closes it.
    if (startUp) startUp(driver);
    if (driver.WaitForDialog()) {
      try {
        script(driver);
      } catch (const std::exception& e) {
        // An exception leaving the thread's function would end the whole process, so it becomes a
        // test failure.
        ADD_FAILURE() << "the script stopped: " << e.what();
      }
    }
    // Reached after a stopped script too, since ShowModal would otherwise keep waiting.
    driver.CloseIfOpen();
  });
  ui::ModalResult result = ui::ModalResult::None;
  try {
    dialog = std::make_unique<TfrmMinifig>(*app, Sources());
    dialog->BeforeReadingFigures = beforeReading;
    if (!document.empty()) dialog->UseDocument(document);
    result = dialog->ShowModal();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the dialog did not run: " << e.what();
    // Without this the user thread would wait up to 120 seconds for a window that never comes.
    driver.Abandon();
  }
  // The thread uses this function's locals by reference, so it must end before they do.
  user.join();
  return result;
}

const win32::GLViewSurface* Win32DialogTest::DrawingView(DialogDriver& d, std::string& unavailable) {
  const win32::GLViewSurface* view = d.Ui().Get([&] { return app->ViewOf(dialog->GLSceneViewer1); });
  EXPECT_NE(view, nullptr);
  if (!view) return nullptr;
  if (d.Ui().Get([&] { return view->Available(); })) return view;
  unavailable = d.Ui().Get([&] { return view->Problem(); });
  return nullptr;
}

std::vector<std::string> ListTexts(HWND box) {
  std::vector<std::string> texts;
  const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    // The length leaves out the closing null, which CB_GETLBTEXT writes onto the string's own
    // terminator.
    std::string text(static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXTLEN, row, 0)), '\0');
    SendMessageA(box, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    texts.push_back(text);
  }
  return texts;
}

}  // namespace pawnsmith::test
