// Replacing a file whole on Windows: a temporary file of our own beside the target, created only
// when no file of that name exists, flushed to the disk, then moved over the target in one step.
// Paths are used as given, in the system code page like all text of the plug-in.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <string>

#include "base/Errors.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/TemporaryName.h"

namespace pawnsmith::platform {

namespace {

// The longest name of one file that NTFS and FAT32 allow.
constexpr std::size_t NameMaximum = 255;

std::string ErrorText(DWORD error) { return "error " + std::to_string(error); }

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit among them, so it must be tested
// before that bit or a missing folder would pass as an existing one.
void CheckFolder(const std::string& path) {
  const std::string folder = FolderOfPath(path);
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    throw EInOutError("Cannot save " + path + ": the folder " + folder + " does not exist.");
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    throw EInOutError("Cannot save " + path + ": " + folder + " is not a folder.");
}

// The temporary name is 10 characters longer than the file's own, so a name of 245 characters
// still passes against the limit of 255 and one of 246 does not. MAX_PATH is 260 and counts the
// closing null character, which makes 249 the longest path accepted.
void CheckNameLengths(const std::string& path) {
  const std::size_t length = NameOfPath(path).size();
  if (length + TemporaryNameExtraLength > NameMaximum) throw EInOutError(NameTooLongSentence(path, length, NameMaximum));
  if (path.size() + TemporaryNameExtraLength >= MAX_PATH)
    throw EInOutError("The path " + path + " is too long to be saved: " + std::to_string(path.size()) +
                      " characters, where the system allows " + std::to_string(MAX_PATH - 1) +
                      " with the temporary file's longer name.");
}

// Owns the temporary file and its open handle. Until Renamed is called, leaving the scope by any
// route closes and deletes the file, so a failed save removes what it wrote. Copying is deleted
// because two owners would close and delete the same file.
class TemporaryFile {
public:
  explicit TemporaryFile(const std::string& target) {
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
      const std::string folder = FolderOfPath(target);
      // FolderOfPath returns at least one character ("." for a bare name), so back() is defined.
      const bool endsInSeparator = folder.back() == '\\' || folder.back() == '/' || folder.back() == ':';
      const std::string separator = endsInSeparator ? "" : "\\";
      path_ = folder + separator + TemporaryName(NameOfPath(target));
      // CREATE_NEW makes the test for an existing file and the creation a single step, so a file
      // that is already there is not overwritten. Share mode 0 keeps others from opening the file
      // while it is being written.
      handle_ = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) return;
      // Only a name already taken is worth another random try; any other error ends the loop at
      // once.
      if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    const DWORD error = GetLastError();
    path_.clear();
    throw EInOutError("Cannot save " + target + ": no temporary file could be created beside it (" +
                      ErrorText(error) + ").");
  }
  // The handle is closed first, because a file opened without sharing cannot be deleted while it
  // is open.
  ~TemporaryFile() {
    Close();
    if (!path_.empty()) DeleteFileA(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  HANDLE Handle() const { return handle_; }
  const std::string& Path() const { return path_; }
  // Forgets the handle before closing it, so a second call, such as the destructor's, does nothing
  // and reports success even when the first close failed.
  bool Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
  }
  // To be called once the move has succeeded: with the path empty, the destructor no longer
  // deletes anything.
  void Renamed() { path_.clear(); }

private:
  std::string path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// WriteFile takes a 32-bit count, so the bytes go out in pieces of at most 1 GiB: 2.5 GiB takes
// pieces of 1, 1 and 0.5. Empty input succeeds without a write and leaves an empty file.
bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    // A write that reports success but no bytes counts as a failure, or the loop would never end.
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::string SaveTarget(const std::string& path) {
  if (path.empty()) throw EInOutError("No file name was given to save to.");
  CheckFolder(path);
  CheckNameLengths(path);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A failed lookup is taken to mean that there is no file yet, so a first save passes; the folder
  // has already been checked.
  if (attributes == INVALID_FILE_ATTRIBUTES) return path;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw EInOutError("Cannot save " + path + ": it is a folder.");
  if (attributes & FILE_ATTRIBUTE_READONLY) throw EInOutError(path + " is read-only, so it cannot be saved.");
  return path;
}

// The target's content is not touched before RenameReplacing; an exception from any earlier step
// leaves it as it was, and the destructor of temporary clears up.
void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string target = SaveTarget(path);
  TemporaryFile temporary(target);
  // Reads GetLastError when called, so it has to be called straight after the step that failed.
  const auto fail = [&](const char* step) {
    return EInOutError("Cannot save " + path + ": " + step + " the temporary file " + temporary.Path() +
                       " failed (" + ErrorText(GetLastError()) + ").");
  };
  if (!WriteAll(temporary.Handle(), bytes)) throw fail("writing");
  // Flushed before the move, so that a power cut cannot leave the target's name on contents that
  // never reached the disk.
  if (!FlushFileBuffers(temporary.Handle())) throw fail("flushing");
  // Closed before the move, since the handle's share mode of 0 would block the renaming.
  if (!temporary.Close()) throw fail("closing");
  try {
    RenameReplacing(temporary.Path(), target);
  } catch (const EInOutError& e) {
    throw EInOutError("Cannot save " + path + ": " + e.what());
  }
  temporary.Renamed();
}

}  // namespace pawnsmith::platform
