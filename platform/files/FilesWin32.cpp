// Windows: the file system matches names without regard to case and takes "\" as it comes,
// so paths are used as given, in the system code page like all text of the plug-in.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <optional>

#include "base/Errors.h"
#include "platform/files/Files.h"

namespace pawnsmith::files {

namespace {

// Answers lookups, folder listings and whole-file reads through the ANSI Win32 calls. Lookups ask
// for a path's attributes and give the path back as the caller spelled it. The content reads all
// go through ReadIfThere, which returns nothing for both a missing file and a folder, so callers
// that must tell these apart ask for the attributes themselves. Other failures to open or read
// become EInOutError with the system's text for the error code.
std::string SystemMessage(DWORD error) {
  char* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the buffer
  // argument, hence the cast and the LocalFree below. IGNORE_INSERTS leaves placeholders such as
  // %1 alone, as no arguments are passed.
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string message = length ? std::string(buffer, length) : "error " + std::to_string(error);
  if (buffer) LocalFree(buffer);
  // System texts usually end in a full stop and a line break: "Access is denied.\r\n" becomes
  // "Access is denied".
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                              message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

[[noreturn]] void ThrowCannotRead(std::string_view path, DWORD error) {
  throw EInOutError("Cannot read the file '" + std::string(path) + "': " + SystemMessage(error));
}

[[noreturn]] void ThrowFolder(std::string_view path) {
  throw EInOutError("Cannot read the file '" + std::string(path) + "': it is a folder, not a file");
}

// Owns one file handle, so that a throw in the middle of a read still closes it. Copying is
// deleted because two owners would close the same handle twice.
class Handle {
public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::string> FindFile(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::string given(path);
  const DWORD attributes = GetFileAttributesA(given.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  return given;
}

bool FileExists(std::string_view path) { return FindFile(path).has_value(); }

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Size and time come from one query, so no file needs to be opened. The time counts 100-nanosecond
// ticks, whereas the Linux stamp counts nanoseconds, so stamps compare only within one platform.
std::optional<StampedFile> StampFile(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::string given(path);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(given.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  // Widened before the shift, since a DWORD cannot be shifted by 32: upper 1 and lower 5 give
  // 4294967301.
  const auto join = [](DWORD upper, DWORD lower) { return (std::uint64_t(upper) << 32) | lower; };
  return StampedFile{std::move(given),
                     {join(data.nFileSizeHigh, data.nFileSizeLow),
                      static_cast<std::int64_t>(join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime))}};
}

namespace {

// Nothing when there is no such file (or only a folder of that name).
std::optional<std::string> ReadIfThere(std::string_view path) {
  const std::string given(path);
  // Sharing read, write and delete lets the file open while another program has it open for
  // writing, and does not block others meanwhile.
  Handle file(CreateFileA(given.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    // Saved at once, because the attribute query below may overwrite the last error.
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME) {
      return std::nullopt;
    }
    // Opening a folder this way fails with an error that does not say it is one, so the attributes
    // decide.
    const DWORD attributes = GetFileAttributesA(given.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    ThrowCannotRead(path, error);
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) ThrowCannotRead(path, GetLastError());
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    // ReadFile counts in a DWORD, so large files go in pieces of at most 1 GiB: 2.5 GiB takes at
    // least three reads.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr)) ThrowCannotRead(path, GetLastError());
    // The file shrank after its size was taken; the resize below drops the unread tail.
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadFileIfExists(std::string_view path) { return ReadIfThere(path); }

// The stamp is ignored: the file is opened again by name.
std::optional<std::string> ReadFoundFile(const StampedFile&, std::string_view path) { return ReadIfThere(path); }

std::string ReadWholeFile(std::string_view path) {
  auto bytes = ReadIfThere(path);
  if (!bytes) {
    const std::string given(path);
    const DWORD attributes = GetFileAttributesA(given.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ThrowFolder(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) ThrowCannotRead(path, ERROR_ACCESS_DENIED);
    throw EInOutError("The file '" + given + "' does not exist");
  }
  return std::move(*bytes);
}

// An empty name means the current folder and comes back as an empty string, not as nothing;
// FolderExists says false for it.
std::optional<std::string> FindFolder(std::string_view folder) {
  std::string given(folder);
  const DWORD attributes = GetFileAttributesA(given.empty() ? "." : given.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  return given;
}

std::optional<std::vector<std::string>> ListFolder(const std::string& onDisk) {
  const std::string pattern = (onDisk.empty() ? std::string(".") : onDisk) + "\\*";
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<std::string> names;
  do {
    const std::string_view name = found.cFileName;
    if (name != "." && name != "..") names.emplace_back(name);
  } while (FindNextFileA(search, &found));
  // FindNextFileA returns zero both at the end and on failure, so the error tells them apart. It
  // must be read before FindClose, which may change it.
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  if (!complete) return std::nullopt;
  return names;
}

std::optional<std::string> ReadFileOnDisk(const std::string& onDisk) { return ReadIfThere(onDisk); }

// Unlike ReadFileIfExists, a folder of that name throws here instead of counting as missing.
std::optional<std::string> ReadRegularFileIfExists(std::string_view path) {
  const std::string given(path);
  const DWORD attributes = given.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(given.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ThrowFolder(path);
  return ReadIfThere(path);
}

std::string MapPathForWriting(std::string_view path) { return std::string(path); }

}  // namespace pawnsmith::files
