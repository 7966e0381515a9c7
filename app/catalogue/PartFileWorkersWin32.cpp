// The library check on Windows: one file after another in this process. A file over the time
// limit is known only once its load has ended.
#include "app/catalogue/LibraryCheck.h"

namespace pawnsmith::app {

CheckedFiles CheckPartFiles(PartFileChecker& checker, const std::vector<PartFileEntry>& entries,
                            const LibraryCheckOptions& options) {
  CheckedFiles checked;
  for (const PartFileEntry& entry : entries) {
    PartFileOutcome outcome = checker.Check(entry.File, entry.Reference);
    if (outcome.Seconds > options.TimeLimitSeconds) outcome.Faults.push_back(OverTimeLimit(options.TimeLimitSeconds));
    checked.Outcomes.push_back(std::move(outcome));
  }
  return checked;
}

}  // namespace pawnsmith::app
