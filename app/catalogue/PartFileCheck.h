#pragma once
// One part file of a library loaded as the preview loads it, with what went wrong.
#include <memory>
#include <string>
#include <vector>

namespace pawnsmith::app {

struct PartFileOutcome {
  std::string File;  // below the base folder, as listed: parts/3001.dat, parts/s/3001s01.dat
  long Polygons = 0;
  double Seconds = 0;
  std::vector<std::string> Faults;  // each a sentence without the file's name
};

// The preview's loader and its file cache, kept for the whole run, so that each file costs only
// its own load; the library is the LDraw base folder for the whole process from its making on.
class PartFileChecker {
public:
  explicit PartFileChecker(const std::string& ldrawFolder);
  ~PartFileChecker();
  PartFileChecker(const PartFileChecker&) = delete;
  PartFileChecker& operator=(const PartFileChecker&) = delete;

  // file as listed; reference: the name a type 1 line gives it ("3001.dat", "s\3001s01.dat").
  PartFileOutcome Check(const std::string& file, const std::string& reference);

private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace pawnsmith::app
