#pragma once
// What the figure strip's suites share: documents with figures of the test catalogue among
// another model's lines, and a test base that offers such a document to the opened dialog.
#include <memory>
#include <string>
#include <string_view>

#include "compose/editor/FigureChoices.h"
#include "config/IniFile.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {

inline constexpr std::string_view kModelBefore =
    "0 Castle gate\r\n0 Name: gate.ldr\r\n0 Author: Someone\r\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\r\n";
inline constexpr std::string_view kModelBetween = "0 STEP\r\n1 71 -40 0 20 0 0 1 0 1 0 -1 0 0 3062b.dat\r\n";
inline constexpr std::string_view kModelAfter = "1 15 0 -8 0 1 0 0 0 1 0 0 0 1 3005.dat\r\n0\r\n";

const IniFile& TestCatalogue();

// A knight of the test catalogue's parts, with angles as a user types them.
FigureChoices Knight();
// A second figure: another torso and head, no headgear.
FigureChoices Farmer();

// The figure's lines as the test catalogue composes them.
std::string Composed(const FigureChoices& choices);

// CR LF lines in the ends the document uses.
std::string WithEnds(std::string_view text, std::string_view end);

struct Document {
  std::string Before, Figure, After;
  std::string Text() const { return Before + Figure + After; }
};

// Another model's lines, the farmer, more lines, the second figure, the end of the model.
Document TwoFigures(std::string_view end, const FigureChoices& second = Knight());

int LineCount(std::string_view text);

class FigureStripTest : public OpenedDialogTest {
protected:
  // Offers the document and chooses its last figure.
  void ChooseLast(const Document& d);
  std::string PartShown(int slot);
  // The entry that shows a part file ("973P01.DAT") in the slot's list: its own, else that of
  // the number a "~Moved to" stub leads to; "" when it has none.
  std::string EntryFor(int slot, const std::string& part);
  int Geometry(int slot) const;
};

// Holds the dialog's worker before it reads, until the test opens it (or the gate goes).
class WorkerGate {
public:
  WorkerGate();
  ~WorkerGate();  // opens: a worker still held must not outlive the test
  WorkerGate(const WorkerGate&) = delete;
  WorkerGate& operator=(const WorkerGate&) = delete;

  // For TfrmMinifig::BeforeReadingFigures; it keeps what it waits on.
  FigureReading::WorkerHook Hook() const;
  void Open();

private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace pawnsmith::test
