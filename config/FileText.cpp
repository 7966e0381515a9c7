/*
 * Reads files in binary mode, so line ends arrive unchanged, and tells a missing file, which
 * ReadWholeFile reports as false, from other failures, which throw.
 */
#include "config/FileText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ldraw/Errors.h"

namespace pawnsmith {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// An error number of 0 means that no cause was recorded, hence the general wording.
std::string Reason(int error) { return error ? std::strerror(error) : "read error"; }

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& text) {
  // stdio rather than std::filesystem: the name is 8-bit text in the system code page.
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    const int error = errno;
    if (error == ENOENT) return false;
    throw EInOutError("Cannot open " + path + ": " + Reason(error));
  }
  // Reached only once the file is open, so a missing file leaves the caller's text untouched; a
  // failed read may leave part of it.
  text.clear();
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
  if (std::ferror(file.get())) throw EInOutError("Cannot read " + path + ": " + Reason(errno));
  return true;
}

std::string ReadExistingFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) throw EInOutError("Cannot open " + path + ": " + Reason(ENOENT));
  return text;
}

}  // namespace pawnsmith
