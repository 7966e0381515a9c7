// Linux: the host's names reach folders and files whose names differ in case, through "\".
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "base/Errors.h"
#include "platform/files/FolderCache.h"
#include "platform/files/Files.h"
#include "platform/files/MappedPaths.h"

namespace pawnsmith::files {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

struct SplitPath {
  bool absolute = false;
  std::vector<std::string_view> components;  // empty ones (doubled separators) left out
};

SplitPath Split(std::string_view path) {
  SplitPath split;
  split.absolute = !path.empty() && IsSeparator(path.front());
  std::size_t pos = 0;
  while (pos < path.size()) {
    while (pos < path.size() && IsSeparator(path[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < path.size() && !IsSeparator(path[pos])) ++pos;
    if (pos > start) split.components.push_back(path.substr(start, pos - start));
  }
  return split;
}

bool IsRegularFile(const std::string& path, struct stat& status) {
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Walks the components through the folder listings. Stops at the first component that has no
// match and reports how many matched; `mapped` holds the matched part.
std::size_t MapComponents(const SplitPath& split, std::string& mapped) {
  mapped = split.absolute ? "/" : "";
  std::size_t matched = 0;
  for (const auto component : split.components) {
    if (component == "." || component == "..") {
      AppendComponent(mapped, component);
    } else {
      const auto name = FolderCache::Shared().Match(mapped, component);
      if (!name) break;
      AppendComponent(mapped, *name);
    }
    ++matched;
  }
  return matched;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> MapExistingFile(std::string_view path, struct stat& status) {
  const SplitPath split = Split(path);
  if (split.components.empty()) return std::nullopt;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string mapped;
    if (MapComponents(split, mapped) != split.components.size()) return std::nullopt;
    if (IsRegularFile(mapped, status)) return mapped;
    // The listing named a file that is gone (or is not a file): read the folder again once.
    FolderCache::Shared().Forget(FolderOf(mapped));
  }
  return std::nullopt;
}

[[noreturn]] void ThrowCannotRead(std::string_view path, int error) {
  throw EInOutError("Cannot read the file '" + std::string(path) + "': " + std::generic_category().message(error));
}

}  // namespace

std::optional<std::string> FindFile(std::string_view path) {
  struct stat status;
  return MapExistingFile(path, status);
}

namespace {

StampedFile Stamped(std::string path, const struct stat& status) {
  constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
  const std::int64_t modified =
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNanosecondsPerSecond + status.st_mtim.tv_nsec;
  return StampedFile{std::move(path), {static_cast<std::uint64_t>(status.st_size), modified}};
}

}  // namespace

std::optional<StampedFile> StampFile(std::string_view path) {
  struct stat status;
  auto found = MapExistingFile(path, status);
  if (!found) return std::nullopt;
  return Stamped(std::move(*found), status);
}

void AppendComponent(std::string& path, std::string_view component) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(component);
}

std::optional<std::string> MapExistingFolder(std::string_view folder) {
  std::string mapped;
  const SplitPath split = Split(folder);
  if (MapComponents(split, mapped) != split.components.size()) return std::nullopt;
  return mapped;
}

std::optional<StampedFile> StampMappedFile(std::string mapped) {
  struct stat status;
  if (!IsRegularFile(mapped, status)) return std::nullopt;
  return Stamped(std::move(mapped), status);
}

std::optional<StampedFile> StampMappedFileIn(int folder, const std::string& name, std::string mapped) {
  struct stat status;
  if (::fstatat(folder, name.c_str(), &status, 0) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return Stamped(std::move(mapped), status);
}

bool FileExists(std::string_view path) { return FindFile(path).has_value(); }

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  const auto mapped = MapExistingFolder(path);
  struct stat status;
  return mapped && ::stat(mapped->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

namespace {

// Opens the file, mapping its name; -1 with errno when there is none or it cannot be opened.
int OpenMapped(std::string_view path) {
  const SplitPath split = Split(path);
  if (split.components.empty()) {
    errno = ENOENT;
    return -1;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string mapped;
    if (MapComponents(split, mapped) != split.components.size()) {
      errno = ENOENT;
      return -1;
    }
    const int fd = ::open(mapped.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
    // The listing named a file that is gone: read the folder again once.
    FolderCache::Shared().Forget(FolderOf(mapped));
  }
  errno = ENOENT;
  return -1;
}

// What a path names that is not a regular file, as messages call it.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

[[noreturn]] void ThrowNotRegular(std::string_view path, mode_t mode) {
  throw EInOutError("Cannot read the file '" + std::string(path) + "': it is " + KindOf(mode) +
                    (S_ISDIR(mode) ? ", not a file" : ", not a regular file"));
}

// Reads an open file whole and closes it; nothing for what is no regular file, whose mode then
// goes to *otherMode.
std::optional<std::string> ReadAndClose(int fd, std::string_view path, mode_t* otherMode = nullptr) {
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    ThrowCannotRead(path, error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    if (otherMode) *otherMode = status.st_mode;
    return std::nullopt;
  }
  // The size the file has now is what is read, as one snapshot; a file that tells no size (as
  // some special files do) is read to its end.
  const std::size_t expected = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
  std::string bytes(expected, '\0');
  std::size_t size = 0;
  while (expected == 0 || size < expected) {
    if (size == bytes.size()) bytes.resize(bytes.size() + 4096);
    const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ThrowCannotRead(path, error);
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadFileIfExists(std::string_view path) {
  const int fd = OpenMapped(path);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowCannotRead(path, errno);
  }
  return ReadAndClose(fd, path);
}

std::optional<std::string> ReadFoundFile(const StampedFile& found, std::string_view path) {
  const int fd = ::open(found.Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Gone since it was found: looked for again from its name.
    if (errno == ENOENT || errno == ENOTDIR) return ReadFileIfExists(path);
    ThrowCannotRead(path, errno);
  }
  return ReadAndClose(fd, path);
}

std::string ReadWholeFile(std::string_view path) {
  const int fd = OpenMapped(path);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw EInOutError("The file '" + std::string(path) + "' does not exist");
    ThrowCannotRead(path, errno);
  }
  mode_t mode = 0;
  auto bytes = ReadAndClose(fd, path, &mode);
  if (!bytes) ThrowNotRegular(path, mode);
  return std::move(*bytes);
}

std::optional<std::string> FindFolder(std::string_view folder) {
  std::optional<std::string> mapped = MapExistingFolder(folder);
  struct stat status;
  if (!mapped || ::stat(mapped->empty() ? "." : mapped->c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return std::nullopt;
  return mapped;
}

std::optional<std::vector<std::string>> ListFolder(const std::string& onDisk) {
  DIR* directory = ::opendir(onDisk.empty() ? "." : onDisk.c_str());
  if (!directory) return std::nullopt;
  std::vector<std::string> names;
  for (;;) {
    errno = 0;  // readdir tells an error from the end only by errno
    const dirent* entry = ::readdir(directory);
    if (!entry) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const bool complete = errno == 0;
  ::closedir(directory);
  if (!complete) return std::nullopt;
  return names;
}

std::optional<std::string> ReadFileOnDisk(const std::string& onDisk) {
  const int fd = ::open(onDisk.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowCannotRead(onDisk, errno);
  }
  return ReadAndClose(fd, onDisk);
}

std::optional<std::string> ReadRegularFileIfExists(std::string_view path) {
  // Looked at before it is opened: opening a FIFO would wait for a writer.
  const auto mapped = Split(path).components.empty() ? std::nullopt : MapExistingFolder(path);
  if (!mapped) return std::nullopt;
  struct stat status;
  if (::stat(mapped->c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowCannotRead(path, errno);
  }
  if (!S_ISREG(status.st_mode)) ThrowNotRegular(path, status.st_mode);
  return ReadFileIfExists(path);
}

std::string MapPathForWriting(std::string_view path) {
  const SplitPath split = Split(path);
  std::string mapped;
  const std::size_t matched = MapComponents(split, mapped);
  for (std::size_t i = matched; i < split.components.size(); ++i) AppendComponent(mapped, split.components[i]);
  return mapped;
}

}  // namespace pawnsmith::files
