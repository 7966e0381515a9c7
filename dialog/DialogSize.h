#pragma once
// The dialog's size as the user left it, kept in the user's settings folder beside Templates.ini:
// Dialog.ini, section "Dialog", keys "Width" and "Height" (the client area in pixels).
#include <optional>
#include <string>

namespace pawnsmith {

struct ClientSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const ClientSize&) const = default;
};

// Dialog.ini in the folder of the user's MiniPart.ini; empty where there is no such folder.
std::string DialogSizePath(const std::string& userMiniPartPath);

// The size kept there; nothing when the file or a value is missing, not a number, or cannot be
// read (the size costs the user a drag of the frame, not a message).
std::optional<ClientSize> ReadDialogSize(const std::string& path);

// Writes the size, keeping the file's other lines, and makes the folder when it is missing.
// Throws the file's error when it cannot be written.
void SaveDialogSize(const std::string& path, ClientSize size);

}  // namespace pawnsmith
