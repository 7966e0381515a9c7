#pragma once
// One part file of a library loaded as the dialog's preview loads it, with what went wrong.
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

// A headless dialog kept for the whole run, so that each file costs only its own load. Its
// start-up sees no configuration at all (and so writes nothing into the library); the library
// is set afterwards, for the whole process.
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
