#pragma once
// The figures in a document's text: runs of type 1 lines that this program's figure text
// consists of, each with the choices that give its lines back byte for byte. Runs that look
// like figures but do not come back are reported with the reason, and never touched.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "compose/editor/FigureChoices.h"
#include "config/IniFile.h"

namespace pawnsmith {

struct RecognisedFigure {
  int FirstLine = 0;  // 1-based line numbers of the document, both included
  int LastLine = 0;
  std::size_t FirstByte = 0;  // the run's bytes in the text, line ends included
  std::size_t EndByte = 0;
  FigureChoices Choices;
  // Some line comes back only within the rounding of its numbers, or with other blanks or case
  // than the figure writes: "Create" writes the figure in its own form.
  bool Rewritten = false;
  // The section of a multi-part document the figure is in (empty outside any), and whether that
  // section's model is this figure alone (its other lines are comments and meta lines): it is
  // then offered by the section's name.
  std::string Section;
  bool WholeSection = false;
};

struct UnrecognisedRun {
  int FirstLine = 0;
  int LastLine = 0;
  int Line = 0;   // the line that did not come back (0 when none was singled out)
  int Slot = -1;  // the slot it was read as
  std::string Why;
  std::string Section;  // as a figure's
};

struct FigureSearch {
  std::vector<RecognisedFigure> Figures;
  std::vector<UnrecognisedRun> NearMisses;
};

// Lines end at CR LF, LF or CR; the sections of a multi-part document ("0 FILE") are read
// one by one. The catalogue (may be null) offers the instructions tried first; without one,
// every instruction is read from the lines.
// stop (may be null): set from another thread, the reading ends at the next line and gives
// what it found so far.
FigureSearch FindFigures(std::string_view text, const IniFile* catalogue, const std::atomic<bool>* stop = nullptr);

}  // namespace pawnsmith
