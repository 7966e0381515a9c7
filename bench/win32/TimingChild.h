#pragma once
// The host side of one timed activation: this program, copied into the host folder, loads the
// plug-in from Plugins\ beside itself as the editor does and calls ProcessText. A second thread
// acts on the dialog and measures, and the figures go to a report file for the first process.
#include <filesystem>

namespace pawnsmith::timing {

// Writes the moments the program started and called the plug-in; the first process closes the
// dialog once it sees it.
int RunStartUpActivation(const std::filesystem::path& report);

// Types into the part lists' filters and opens a long list while a probe measures how long each
// message waits for the dialog's loop; closes the dialog at the end.
int RunTypingActivation(const std::filesystem::path& report);

}  // namespace pawnsmith::timing
