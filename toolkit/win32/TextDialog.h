#pragma once
// A small modal dialog that asks for one line of text: a prompt, an edit box, OK and Cancel. Its
// template is built in memory, so that the plug-in needs no resource file.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/win32/Win32Api.h"

namespace pawnsmith::win32 {

// The typed text on OK; nullopt on Cancel, Escape or the close box. Throws Error when the
// dialog cannot be shown.
std::optional<std::string> RunTextDialog(HINSTANCE instance, HWND owner, std::string_view title,
                                         std::string_view prompt, std::string_view text);

}  // namespace pawnsmith::win32
