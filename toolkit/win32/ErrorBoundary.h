#pragma once
// Window procedures are where the dialog's code meets Windows: no error may unwind through them.
// Each catches everything and hands it to the framework's handler (a message box), as the
// dialog framework does for an error that leaves an event handler.
#include "toolkit/ui/Application.h"

namespace pawnsmith::win32 {

// Call inside a catch block: shows the error being handled. Never throws.
void ReportCurrentError(ui::Application& application) noexcept;

}  // namespace pawnsmith::win32
