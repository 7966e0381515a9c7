// The file a save replaces, on POSIX systems: links followed to their end, and every reason the
// save would fail found before anything is written, so that the user's work is not lost later.
#include <climits>
#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/Errors.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/TemporaryName.h"

namespace pawnsmith::platform {

namespace {

// Links followed before a chain counts as a loop (Linux's own limit).
constexpr int MaximumLinks = 40;
// Write and search permission for owner, group and others.
constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

[[noreturn]] void ThrowExamining(const std::string& path, int error) {
  if (error == ENAMETOOLONG) throw EInOutError("The path " + path + " is too long to be saved.");
  throw EInOutError("Cannot examine " + path + ": " + std::strerror(error) + ".");
}

// The end of the chain of links that starts at path; path itself when it is no link.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= MaximumLinks; ++links) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT && current != path)
        throw EInOutError(path + " is a symbolic link to " + current + ", which does not exist.");
      // A name too long to look up, or under a file, is not there; the checks of its folder
      // and length then say what is wrong.
      if (errno == ENOENT || errno == ENAMETOOLONG || errno == ENOTDIR) return current;
      ThrowExamining(current, errno);
    }
    if (!S_ISLNK(status.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) ThrowExamining(current, errno);
    target.resize(static_cast<std::size_t>(length));
    current = target.front() == '/' ? target : FolderOfPath(current) + "/" + target;
  }
  throw EInOutError(path + " is a symbolic link that leads round in a loop.");
}

void CheckNameLengths(const std::string& path, const std::string& folder) {
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t maximum = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
  const std::size_t length = NameOfPath(path).size();
  if (length + TemporaryNameExtraLength > maximum) throw EInOutError(NameTooLongSentence(path, length, maximum));
  if (path.size() + TemporaryNameExtraLength >= PATH_MAX)
    throw EInOutError("The path " + path + " is too long to be saved: " + std::to_string(path.size()) +
                      " characters, where the system allows " + std::to_string(PATH_MAX - 1) +
                      " with the temporary file's longer name.");
}

void CheckFolder(const std::string& path, const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      throw EInOutError("Cannot save " + path + ": the folder " + folder + " does not exist.");
    ThrowExamining(folder, errno);
  }
  if (!S_ISDIR(status.st_mode)) throw EInOutError("Cannot save " + path + ": " + folder + " is not a folder.");
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    throw EInOutError("Cannot save " + path + ": the folder " + folder + " is not writable (" +
                      std::strerror(errno) + ").");
}

void CheckExistingFile(const std::string& path, const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    ThrowExamining(target, errno);
  }
  const std::string name = target == path ? path : path + " (a link to " + target + ")";
  if (!S_ISREG(status.st_mode)) throw EInOutError("Cannot save " + name + ": it is not a regular file.");
  // The mode bits say what the owner meant, even to a process that could write regardless.
  if ((status.st_mode & AnyWriteBit) == 0)
    throw EInOutError(name + " is read-only (by its mode bits), so it cannot be saved.");
  if (access(target.c_str(), W_OK) != 0)
    throw EInOutError("Cannot save " + name + ": " + std::strerror(errno) + ".");
}

}  // namespace

std::string SaveTarget(const std::string& path) {
  if (path.empty()) throw EInOutError("No file name was given to save to.");
  const std::string target = FollowLinks(path);
  const std::string folder = FolderOfPath(target);
  CheckFolder(target == path ? path : target, folder);
  CheckNameLengths(target, folder);
  CheckExistingFile(path, target);
  return target;
}

}  // namespace pawnsmith::platform
