#pragma once
// A part file's outcome as one line of text, as a worker process sends it to the check.
#include <string>
#include <string_view>

#include "app/catalogue/PartFileCheck.h"

namespace pawnsmith::app {

// Fields separated by tabs, ending in a line feed; tabs, line ends and backslashes in the
// texts escaped.
std::string OutcomeLine(const PartFileOutcome& outcome);
// The line without its line feed. Throws EConvertError for a line no worker writes.
PartFileOutcome OutcomeFromLine(std::string_view line);

}  // namespace pawnsmith::app
