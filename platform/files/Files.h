#pragma once
// Files of the LDraw library and of the plug-in, named as the host's platform names them: upper or
// mixed case, folders joined with "\". On Windows a path is used as given. On Linux, where the
// library's folders and files are lower case, names match without regard to ASCII case and "\"
// separates folders like "/"; each folder's listing is read once and read again only when a
// name is missing from it and the folder has changed since.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawnsmith::files {

// The path under which the regular file that `path` names exists, or nothing.
std::optional<std::string> FindFile(std::string_view path);

bool FileExists(std::string_view path);
// Whether `path` names a folder (through links), named as the host names it.
bool FolderExists(std::string_view path);

// What tells one version of a file from the next: its size and last modification time (in the
// platform's own ticks, comparable only with each other).
struct FileStamp {
  std::uint64_t Size = 0;
  std::int64_t Modified = 0;
  bool operator==(const FileStamp&) const = default;
};

struct StampedFile {
  std::string Path;  // as FindFile gives it
  FileStamp Stamp;
};

// FindFile with the file's stamp, from the same look at the file.
std::optional<StampedFile> StampFile(std::string_view path);

// Look-ups that belong together, such as the files of one preview rebuild. Within one batch each
// folder named is mapped to its name on disk once, and a folder that lacks a name is looked at
// for names added since its listing was read only once; the files themselves are looked at on
// every call. A file that appears in a folder during the batch may be missed by it.
class LookupBatch {
public:
  LookupBatch();
  ~LookupBatch();
  LookupBatch(const LookupBatch&) = delete;
  LookupBatch& operator=(const LookupBatch&) = delete;

  struct Folders;

private:
  friend std::optional<StampedFile> StampFile(std::string_view path, LookupBatch& batch);
  std::unique_ptr<Folders> folders_;
};

// StampFile, through the folders the batch has mapped.
std::optional<StampedFile> StampFile(std::string_view path, LookupBatch& batch);

// The whole file as bytes. Throws EInOutError naming the file when it does not exist, is no
// regular file (saying what it is: a folder, a device, a FIFO) or cannot be read.
std::string ReadWholeFile(std::string_view path);

// The whole file that `path` names, or nothing when no regular file is there; throws
// EInOutError naming the file when it is there but cannot be read. Cheaper than FindFile
// followed by ReadWholeFile.
std::optional<std::string> ReadFileIfExists(std::string_view path);

// ReadFileIfExists(path) for the file that StampFile(path) found: opened where it was found,
// without mapping its name again; errors name `path`.
std::optional<std::string> ReadFoundFile(const StampedFile& found, std::string_view path);

// The whole file, or nothing when nothing at all is at `path`; throws EInOutError naming it
// when something other than a regular file is there (a folder, a device, a FIFO: never waited
// on) or it cannot be read. For a file of the user's own that a folder must not stand in for.
std::optional<std::string> ReadRegularFileIfExists(std::string_view path);

// For reading many files of one tree, each name looked up once in its folder's listing rather
// than through every folder above it: the folder on disk that the host's folder name names
// (nothing when there is none), the names of the entries of a folder on disk (nothing when it
// cannot be listed), and the file at a path on disk as it stands, without mapping names
// (nothing when no regular file is there; throws EInOutError when it cannot be read).
std::optional<std::string> FindFolder(std::string_view folder);
std::optional<std::vector<std::string>> ListFolder(const std::string& onDisk);
std::optional<std::string> ReadFileOnDisk(const std::string& onDisk);

// The path to create or replace the file `path` at: the folders (and the file) that exist,
// under their names on disk; a missing part kept as given.
std::string MapPathForWriting(std::string_view path);

}  // namespace pawnsmith::files
