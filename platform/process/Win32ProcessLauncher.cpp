/*
 * Turns one command line into a CreateProcessA call and returns only whether that worked, keeping
 * no hold on the started program; the factory at the end supplies this launcher to the rest of the
 * program.
 */
#include "platform/process/Win32ProcessLauncher.h"

#include <vector>

#include <windows.h>

namespace pawnsmith::platform {

bool Win32ProcessLauncher::Launch(const std::string& commandLine) {
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNOACTIVATE;

  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);

  // CreateProcessA may write into the command line, so it gets a copy of its own.
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');

  const BOOL created = CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE,
                                      NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process);
  // Closing the handles does not end the program. After a failed start they are still null from
  // ZeroMemory, so nothing is closed.
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return created != FALSE;
}

std::unique_ptr<ProcessLauncher> MakeSystemProcessLauncher() {
  return std::make_unique<Win32ProcessLauncher>();
}

}  // namespace pawnsmith::platform
