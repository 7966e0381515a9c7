#pragma once
// The lines of a file's text added to a model, as LoadFromFile adds them.
#include <string_view>

namespace pawnsmith {

class TDATModel;

// A line ends at CR LF, LF or CR; empty lines are skipped.
void AddFileLines(TDATModel& model, std::string_view text);

}  // namespace pawnsmith
