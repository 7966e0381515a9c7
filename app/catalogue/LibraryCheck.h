#pragma once
// pawnsmith catalogue --check: every part file of a library loaded as the preview loads it.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/catalogue/PartFileCheck.h"

namespace pawnsmith::app {

inline constexpr double kDefaultPartTimeLimitSeconds = 10;

struct LibraryCheckOptions {
  std::string Folder;  // the library's base folder, without a trailing separator
  double TimeLimitSeconds = kDefaultPartTimeLimitSeconds;
  int Processes = 0;  // 0: one per processor
};

struct PartFileEntry {
  std::string File;       // below the base folder, as listed
  std::string Reference;  // as a type 1 line names it
};

// The files of parts/ and parts/s/ ending in .dat, by name. Throws EInOutError when the folder
// has no parts folder.
std::vector<PartFileEntry> ListLibraryPartFiles(const std::string& folder);

// The outcomes in the entries' order. A file that takes longer than the limit has that as its
// fault. Where the system can, several processes share the files, and a file over the limit,
// or one whose load ends its process, is stopped and the others go on.
struct CheckedFiles {
  std::vector<PartFileOutcome> Outcomes;
  int Processes = 1;
};
CheckedFiles CheckPartFiles(PartFileChecker& checker, const std::vector<PartFileEntry>& entries,
                            const LibraryCheckOptions& options);

// The fault a file over the limit gets.
std::string OverTimeLimit(double limitSeconds);

// Returns the exit status: 0 without faults, 1 with any, or when the library cannot be listed.
int RunLibraryCheck(const LibraryCheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace pawnsmith::app
