/*
 * Reads a window's text into a string, empty when there is none or the call fails.
 */
#include "toolkit/win32/WindowText.h"

namespace pawnsmith::win32 {

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // One more for the closing zero that GetWindowTextA writes; the resize below drops it.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace pawnsmith::win32
