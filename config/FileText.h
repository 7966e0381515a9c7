#pragma once
// Whole 8-bit text files by their 8-bit (system code page) names.
#include <string>

namespace pawnsmith {

// Reads the whole file into text. Returns false when the file does not exist; throws
// EInOutError naming the file when it exists but cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

// Like ReadWholeFile, but a missing file is an error too.
std::string ReadExistingFile(const std::string& path);

}  // namespace pawnsmith
