// Replacing a file whole on POSIX systems: a temporary file of our own beside the target,
// created exclusively and never through a link, flushed to the disk, then renamed over it.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Errors.h"
#include "platform/files/DescriptorWrite.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/TemporaryName.h"

namespace pawnsmith::platform {

namespace {

// A new file is created as any program creates one: read and write for all, less the umask.
constexpr mode_t NewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t PermissionBits = 07777;

// The temporary file while it is being written; removed unless it was renamed into place.
class TemporaryFile {
public:
  TemporaryFile(const std::string& target, const std::string& saved) {
    const std::string folder = FolderOfPath(target);
    const std::string name = NameOfPath(target);
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
      path_ = folder + "/" + TemporaryName(name);
      descriptor_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode);
      if (descriptor_ >= 0) return;
      if (errno != EEXIST) break;
    }
    const int error = errno;
    path_.clear();
    throw EInOutError("Cannot save " + saved + ": no temporary file could be created in " + folder + " (" +
                      std::strerror(error) + ").");
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) close(descriptor_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return descriptor_; }
  const std::string& Path() const { return path_; }
  // Closes the file; false (errno set) when the system reports a late write error.
  bool Close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return close(descriptor) == 0;
  }
  void Renamed() { path_.clear(); }

private:
  std::string path_;
  int descriptor_ = -1;
};

// Takes over the old file's owner (where the process may) and mode; chown first, as it may
// clear the set-id bits.
bool TakeOverOwnerAndMode(int descriptor, const struct stat& old) {
  if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    // Not permitted: the file then belongs to whoever saves it, as with any new file.
  }
  return fchmod(descriptor, old.st_mode & PermissionBits) == 0;
}

// Makes the rename itself last; some file systems cannot flush a folder, which is no failure.
void FlushFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// The tests' way to kill a save at a step: PAWNSMITH_TEST_SAVE_PAUSE names the step ("created",
// "writing" halfway through the bytes, "synced", "renamed"), where the process stops itself for
// the test to kill. Read at every save, as a forked child sets it after its parent has saved.
bool PauseAsked(const char* step) {
  const char* asked = std::getenv("PAWNSMITH_TEST_SAVE_PAUSE");
  return asked && std::strcmp(asked, step) == 0;
}

void PauseIfAsked(const char* step) {
  if (PauseAsked(step)) raise(SIGSTOP);
}

}  // namespace

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string target = SaveTarget(path);
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  TemporaryFile temporary(target, path);
  PauseIfAsked("created");
  const auto fail = [&](const char* step) {
    return EInOutError("Cannot save " + path + ": " + step + " the temporary file " + temporary.Path() +
                       " failed (" + std::strerror(errno) + ").");
  };
  if (existed && !TakeOverOwnerAndMode(temporary.Descriptor(), old)) throw fail("setting the mode of");
  const std::size_t firstPart = PauseAsked("writing") ? bytes.size() / 2 : bytes.size();
  if (!WriteAll(temporary.Descriptor(), bytes.substr(0, firstPart))) throw fail("writing");
  PauseIfAsked("writing");
  if (!WriteAll(temporary.Descriptor(), bytes.substr(firstPart))) throw fail("writing");
  if (fsync(temporary.Descriptor()) != 0) throw fail("flushing");
  PauseIfAsked("synced");
  if (!temporary.Close()) throw fail("closing");
  if (rename(temporary.Path().c_str(), target.c_str()) != 0) throw fail("renaming");
  temporary.Renamed();
  PauseIfAsked("renamed");
  FlushFolder(FolderOfPath(target));
}

}  // namespace pawnsmith::platform
