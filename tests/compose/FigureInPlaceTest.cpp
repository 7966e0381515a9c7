// Writing a figure back over its lines: the text around it byte for byte, the new lines with
// the document's own line ends, unchanged lines with the ends they had. A new figure after the
// last line: no empty line before it, a line break only where the document lacks one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "compose/editor/FigureInPlace.h"

namespace pawnsmith {
namespace {

struct Case {
  const char* What;
  std::string Before, Figure, After;  // the document: Before + Figure + After
  std::string NewFigure;              // as the figure text has it, CR LF
  std::string Expected;               // the document afterwards, written out in full
};

TEST(FigureInPlace, TheNewLinesTakeThePlaceAndTheLineEndsOfTheOld) {
  for (const Case& c : std::vector<Case>{
           {"CR LF document, one line changed", "0 a\r\n", "1 A\r\n1 B\r\n", "0 z\r\n", "1 A\r\n1 C\r\n",
            "0 a\r\n1 A\r\n1 C\r\n0 z\r\n"},
           {"LF document, one line more", "0 a\n", "1 A\n1 B\n", "0 z\n", "1 A\r\n1 B\r\n1 C\r\n",
            "0 a\n1 A\n1 B\n1 C\n0 z\n"},
           {"CR document, one line fewer", "0 a\r", "1 A\r1 B\r1 C\r", "0 z\r", "1 A\r\n1 C\r\n",
            "0 a\r1 A\r1 C\r0 z\r"},
           {"unchanged lines keep mixed ends", "", "1 A\n1 B\r\n1 C\n", "0 z\r\n", "1 A\r\n1 B\r\n1 X\r\n",
            "1 A\n1 B\r\n1 X\n0 z\r\n"},
           {"at the end without a line end", "0 a\n", "1 A\n1 B", "", "1 A\r\n1 B\r\n1 C\r\n",
            "0 a\n1 A\n1 B\n1 C"},
           {"one line at the end without an end takes the end before it", "0 a\n", "1 A", "",
            "1 X\r\n1 Y\r\n", "0 a\n1 X\n1 Y"},
           {"the whole text, unchanged", "", "1 A\n1 B\n", "", "1 A\r\n1 B\r\n", "1 A\n1 B\n"},
           {"trailing blanks count as a change", "", "1 A \n", "", "1 A\r\n", "1 A\n"},
       }) {
    SCOPED_TRACE(c.What);
    const std::string text = c.Before + c.Figure + c.After;
    EXPECT_EQ(ReplaceFigureLines(text, c.Before.size(), c.Before.size() + c.Figure.size(), c.NewFigure),
              c.Expected);
  }
}

TEST(FigureInPlace, ARangeOutsideTheTextIsAnErrorAndNothingIsWritten) {
  const std::string text = "1 A\r\n";
  EXPECT_THROW(ReplaceFigureLines(text, 0, text.size() + 1, "1 B\r\n"), EListError);
  EXPECT_THROW(ReplaceFigureLines(text, 3, 2, "1 B\r\n"), EListError);
  EXPECT_EQ(text, "1 A\r\n");
}

struct AppendCase {
  const char* What;
  std::string Document;
  std::string Expected;  // before the figure's own lines
};

TEST(FigureInPlace, ANewFigureFollowsTheLastLineWithoutAnEmptyLine) {
  const std::string figure = "1 14 0 -68 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT\r\n1 16 0 -44 0 1 0 0 0 1 0 0 0 1  973.DAT\r\n";
  for (const AppendCase& c : std::vector<AppendCase>{
           {"CR LF at the end", "0 a\r\n", "0 a\r\n"},
           {"LF at the end", "0 a\n", "0 a\n"},
           {"CR at the end", "0 a\r", "0 a\r"},
           {"no line end, CR LF before", "0 a\r\n0 b", "0 a\r\n0 b\r\n"},
           {"no line end, LF before", "0 a\n0 b", "0 a\n0 b\n"},
           {"no line end, CR before", "0 a\r0 b", "0 a\r0 b\r"},
           {"no line end, the last end decides", "0 a\r\n0 b\n0 c", "0 a\r\n0 b\n0 c\n"},
           {"LF CR is two ends, the last a CR", "0 a\n\r0 b", "0 a\n\r0 b\r"},
           {"one line without an end", "0 a", "0 a\r\n"},
           {"an empty line at the end stays", "0 a\n\n", "0 a\n\n"},
           {"an empty document", "", ""},
       }) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(AppendFigure(c.Document, figure), c.Expected + figure);
  }
  // The figure's own lines are appended as they are, whatever the document's ends.
  EXPECT_EQ(AppendFigure("0 a\n", "1 A\r\n"), "0 a\n1 A\r\n");
}

}  // namespace
}  // namespace pawnsmith
