#pragma once
// The user's folder for files the program can make again (the list pictures): on Linux
// $XDG_CACHE_HOME/pawnsmith, else ~/.cache/pawnsmith; on Windows %LOCALAPPDATA%\Pawnsmith.
#include <string>

namespace pawnsmith::files {

// Empty when the environment names no such folder (no HOME, no LOCALAPPDATA). The folder itself
// need not exist yet.
std::string UserCacheFolder();

}  // namespace pawnsmith::files
