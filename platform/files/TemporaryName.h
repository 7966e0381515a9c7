#pragma once
// Names for the temporary file of a save: beside the file, unique, and recognisably its own.
#include <cstddef>
#include <string>

namespace pawnsmith::platform {

// ".NAME." followed by this many random hexadecimal digits.
inline constexpr std::size_t TemporaryNameRandomDigits = 8;
// How much longer than NAME the temporary name is.
inline constexpr std::size_t TemporaryNameExtraLength = 2 + TemporaryNameRandomDigits;
// How many names a save tries before it gives up (each one taken already).
inline constexpr int TemporaryNameAttempts = 100;

// The folder of path ("." for a bare name) and its last component, split at the last separator
// ("/", and on Windows also "\\" and ":").
std::string FolderOfPath(const std::string& path);
std::string NameOfPath(const std::string& path);

// A fresh candidate name for the temporary file of the file called name (no folder).
std::string TemporaryName(const std::string& name);

// The sentence for a name that does not fit: the file name itself, or the temporary name.
std::string NameTooLongSentence(const std::string& path, std::size_t nameLength, std::size_t maximum);

}  // namespace pawnsmith::platform
