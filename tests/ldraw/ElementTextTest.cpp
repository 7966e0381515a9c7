// Reading and writing the lines of each element class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ldraw/DATComment.h"
#include "ldraw/DATGeometric.h"
#include "ldraw/DATSubPart.h"
#include "base/Errors.h"

namespace pawnsmith {
namespace {

// Each call starts from a fresh element, so nothing from an earlier line can leak into the result,
// and the written numbers use the default decimal places (2 for positions, 3 for the rest).
template <class Element>
std::string ReadAndWrite(const std::string& line) {
  Element element;
  element.SetLineText(line);
  return element.GetLineText();
}

// Each class is built twice: one element is never given a line, the other reads the default line.
// Both must end up equal, so a change to a constructor has to be matched by the reader.
TEST(ElementDefaults, EveryClassStartsAsItsDefaultLineReadsIn) {
  const struct {
    std::function<std::unique_ptr<TDATElement>()> make;
    const char* defaultLine;
    // Differs from the default line in form only: the sub-part name gets a second blank before it
    // and upper case, and the other classes end in a blank.
    const char* written;
  } cases[] = {
      {[] { return std::make_unique<TDATSubPart>(); }, "1 0 0 0 0 1 0 0 0 1 0 0 0 1 dummy.dat",
       "1 0 0 0 0 1 0 0 0 1 0 0 0 1  DUMMY.DAT"},
      {[] { return std::make_unique<TDATLine>(); }, "2 0 0 0 0 0 0 0", "2 0 0 0 0 0 0 0 "},
      {[] { return std::make_unique<TDATTriangle>(); }, "3 0 0 0 0 0 0 0 0 0 0", "3 0 0 0 0 0 0 0 0 0 0 "},
      {[] { return std::make_unique<TDATQuad>(); }, "4 0 0 0 0 0 0 0 0 0 0 0 0 0", "4 0 0 0 0 0 0 0 0 0 0 0 0 0 "},
      {[] { return std::make_unique<TDATOpLine>(); }, "5 0 0 0 0 0 0 0 0 0 0 0 0 0", "5 0 0 0 0 0 0 0 0 0 0 0 0 0 "},
  };
  for (const auto& c : cases) {
    auto fresh = c.make();
    auto read = c.make();
    read->SetLineText(c.defaultLine);
    EXPECT_EQ(fresh->GetLineText(), c.written);
    EXPECT_EQ(fresh->LineType(), read->LineType());
    EXPECT_EQ(fresh->Color, 0);
    EXPECT_EQ(fresh->PositionDecimalPlaces, 2);
    EXPECT_EQ(fresh->RotationDecimalPlaces, 3);
    // The matrix is compared as well because the text does not show every cell, such as the corner
    // m[3][3].
    EXPECT_EQ(fresh->Matrix, read->Matrix) << c.defaultLine;
  }
  TDATSubPart subPart;
  EXPECT_EQ(subPart.Matrix, TDATMatrix::Identity());
  EXPECT_EQ(subPart.SubPart(), "DUMMY");
  EXPECT_EQ(subPart.SubPartExt(), ".DAT");
  TDATLine line;
  TDATMatrix expected;
  // The point classes start with all points at zero, but the corner cell is 1 as in the identity
  // matrix.
  expected.m[3][3] = 1;
  EXPECT_EQ(line.Matrix, expected);
  TDATComment comment;
  EXPECT_EQ(comment.Comment, "");
  EXPECT_EQ(comment.LineType(), 0);
  EXPECT_EQ(comment.GetLineText(), "0 ");
  TDATType plain;
  // The line type is 0 as for a comment, but the text is empty, not "0 ".
  EXPECT_EQ(plain.GetLineText(), "");
  EXPECT_EQ(plain.LineType(), 0);
}

// The fourteen numbers are the type, the colour, x, y and z, then the nine rotation cells row by
// row.
TEST(SubPartText, WritesFourteenNumbersThenTwoBlanksAndTheUpperCaseName) {
  EXPECT_EQ(ReadAndWrite<TDATSubPart>("1 16 0 -24 0 1 0 0 0 1 0 0 0 1 3626bp01.dat"),
            "1 16 0 -24 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT");
  // Leading blanks and the trailing tab go, runs of blanks count as one separator, and 3e1 comes
  // back as plain 30.
  EXPECT_EQ(ReadAndWrite<TDATSubPart>("  1   4 1.5  -2 3e1 0 0 1 0 1 0 -1 0 0   s\\3626bs01.dat \t"),
            "1 4 1.5 -2 30 0 0 1 0 1 0 -1 0 0  S\\3626BS01.DAT");
  // The colour may be read as hexadecimal but is written in decimal: 0x2FF0000 is 767 * 65536 =
  // 50266112.
  EXPECT_EQ(ReadAndWrite<TDATSubPart>("1 0x2FF0000 0 0 0 1 0 0 0 1 0 0 0 1 a.dat"),
            "1 50266112 0 0 0 1 0 0 0 1 0 0 0 1  A.DAT");
}

// The token count decides before anything is stored: the ignored lines have 16, 13, 1 and 0
// tokens, and they neither raise an error nor change the element.
TEST(SubPartText, ReadsFourteenOrFifteenTokensAndIgnoresOtherCounts) {
  TDATSubPart e;
  e.SetLineText("1 16 1 2 3 1 0 0 0 1 0 0 0 1 first.dat");
  e.SetLineText("1 4 5 6 7 0 0 1 0 1 0 -1 0 0");  // no name: the name stays
  EXPECT_EQ(e.GetLineText(), "1 4 5 6 7 0 0 1 0 1 0 -1 0 0  FIRST.DAT");
  const std::string before = e.GetLineText();
  for (const char* ignored : {"1 16 0 0 0 1 0 0 0 1 0 0 0 1 two words.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0", "1", ""}) {
    e.SetLineText(ignored);
    EXPECT_EQ(e.GetLineText(), before) << ignored;
  }
  // The quoted name is one token, so the count is 15. The quotes stay part of the text, and
  // splitting at the dot leaves one in the name and one in the extension.
  e.SetLineText("1 16 0 0 0 1 0 0 0 1 0 0 0 1 \"two words.dat\"");  // quotes keep the blank
  EXPECT_EQ(e.SubPart(), "\"TWO WORDS");
  EXPECT_EQ(e.SubPartExt(), ".DAT\"");
}

// A line carries only three rows of the matrix, so the reader has to set the fourth to 0 0 0 1
// itself; otherwise the 5 6 7 8 stored here would survive.
TEST(SubPartText, ResetsTheLastRowAfterReading) {
  TDATSubPart e;
  e.Matrix.m[3] = {5, 6, 7, 8};
  e.SetLineText("1 16 0 0 0 1 0 0 0 1 0 0 0 1");
  const std::array<Extended, 4> lastRow{0, 0, 0, 1};
  EXPECT_EQ(e.Matrix.m[3], lastRow);
}

// Position cells lie in the last column (x is m[0][3]) and have their own number of places. Ties
// go to the even digit, so 0.125 gives 0.12 and 2.5 gives 2, and -0.001 gives 0 without a sign.
TEST(SubPartText, WritesThePositionWithPositionPlacesAndTheMatrixWithRotationPlaces) {
  const struct {
    Extended x;
    int positionPlaces;
    const char* xText;
  } cases[] = {{1.005L, 2, "1"}, {0.125L, 2, "0.12"}, {2.5L, 0, "2"}, {1.23456L, 3, "1.235"}, {-0.001L, 2, "0"}};
  for (const auto& c : cases) {
    TDATSubPart e;
    e.PositionDecimalPlaces = static_cast<std::int8_t>(c.positionPlaces);
    e.Matrix.m[0][3] = c.x;
    e.Matrix.m[0][0] = 0.1234567L;
    EXPECT_EQ(e.GetLineText(), std::string("1 0 ") + c.xText + " 0 0 0.123 0 0 0 1 0 0 0 1  DUMMY.DAT");
  }
  TDATSubPart e;
  e.RotationDecimalPlaces = 5;
  e.Matrix.m[1][1] = 0.1234567L;
  // The same value in a position cell and a rotation cell shows which setting applies: y keeps 2
  // places and gives 0.12, while m[1][1] has 5 and gives 0.12346.
  e.Matrix.m[1][3] = 0.1234567L;
  EXPECT_EQ(e.GetLineText(), "1 0 0 0.12 0 1 0 0 0 0.12346 0 0 0 1  DUMMY.DAT");
}

// The extension starts at the last dot, but a dot in a folder name does not count, so dir.x\name
// gets the default .DAT. A final dot counts as an extension of its own and gets no default.
TEST(SubPartName, SplitsTheExtensionAndUpperCases) {
  // The literals holding \xfc are cut in two because the b and e that follow are hexadecimal
  // digits and would be taken into the escape.
  const struct {
    const char* name;
    const char* subPart;
    const char* ext;
    const char* fullFileName;
  } cases[] = {
      {"3626bp01.dat", "3626BP01", ".DAT", "3626BP01.DAT"},
      {"3626bp01", "3626BP01", ".DAT", "3626BP01.DAT"},
      {"s\\3626bs01.dat", "S\\3626BS01", ".DAT", "S\\3626BS01.DAT"},
      {"48\\1-4cyli.dat", "48\\1-4CYLI", ".DAT", "48\\1-4CYLI.DAT"},
      {"model.ldr", "MODEL", ".LDR", "MODEL.LDR"},
      {"name.", "NAME", ".", "NAME."},
      {"dir.x\\name", "DIR.X\\NAME", ".DAT", "DIR.X\\NAME.DAT"},
      {"c:name", "C:NAME", ".DAT", "C:NAME.DAT"},
      {"a.b.dat", "A.B", ".DAT", "A.B.DAT"},  // the referenced file, not A.DAT
      {"\xfc" "ber.Dat", "\xfc" "BER", ".DAT", "\xfc" "BER.DAT"},  // only a to z change
  };
  for (const auto& c : cases) {
    TDATSubPart e;
    e.SetSubPart(c.name);
    EXPECT_EQ(e.SubPart(), c.subPart) << c.name;
    EXPECT_EQ(e.SubPartExt(), c.ext) << c.name;
    EXPECT_EQ(e.FullFileName(), c.fullFileName) << c.name;
    // The name read from a line must split exactly as one set directly.
    TDATSubPart read;
    read.SetLineText(std::string("1 16 0 0 0 1 0 0 0 1 0 0 0 1 ") + c.name);
    EXPECT_EQ(read.SubPart(), c.subPart) << c.name;
    EXPECT_EQ(read.SubPartExt(), c.ext) << c.name;
  }
}

// Every number is followed by a blank, hence the one at the end. Points are rounded to three
// places: 0.0004 becomes 0 and 9.8766 becomes 9.877.
TEST(GeometricText, ReadsThePointsOfEachTypeAndWritesThemWithATrailingBlank) {
  EXPECT_EQ(ReadAndWrite<TDATLine>("2 24 0 0 0 1 1 1"), "2 24 0 0 0 1 1 1 ");
  EXPECT_EQ(ReadAndWrite<TDATTriangle>("3  16 1.5 -2 0.0004   4 5 6 7 8 9.8766"), "3 16 1.5 -2 0 4 5 6 7 8 9.877 ");
  EXPECT_EQ(ReadAndWrite<TDATQuad>("4 16 0 0 0 1 0 0 1 1 0 0 1 0"), "4 16 0 0 0 1 0 0 1 1 0 0 1 0 ");
  EXPECT_EQ(ReadAndWrite<TDATOpLine>("5 24 1 2 3 4 5 6 7 8 9 10 11 12"), "5 24 1 2 3 4 5 6 7 8 9 10 11 12 ");
  // Type 2 needs eight tokens, so the last two are never converted; "extra" would otherwise raise
  // an error.
  EXPECT_EQ(ReadAndWrite<TDATLine>("2 24 0 0 0 1 1 1 extra tokens"), "2 24 0 0 0 1 1 1 ");

  TDATQuad quad;
  quad.SetLineText("4 16 1 2 3 4 5 6 7 8 9 10 11 12");
  // Each point fills the first three cells of a row: the eighth coordinate (i = 7) lands in
  // m[2][1]. The fourth column is not used for points.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(quad.Matrix.m[i / 3][i % 3], i + 1);
  EXPECT_EQ(quad.Matrix.m[0][3], 0);
}

// The type that was read, not the class, decides how many points are written.
TEST(GeometricText, WritesAsManyPointsAsTheLineTypeSays) {
  TDATQuad quad;
  quad.SetLineText("2 24 1 2 3 4 5 6 7 8 9 10 11 12");  // a type-2 line read into a quadrilateral
  EXPECT_EQ(quad.LineType(), 2);
  EXPECT_EQ(quad.GetLineText(), "2 24 1 2 3 4 5 6 ");
  TDATLine line;
  line.SetLineText("2 24 1 2 3 4 5 6 7 8 9");
  // 258 is 256 + 2, so a type cut to eight bits would pass as 2. The colour 25 and the nines must
  // not be stored either.
  EXPECT_THROW(line.SetLineText("258 25 9 9 9 9 9 9"), EConvertError);  // no type 258: nothing read
  EXPECT_EQ(line.LineType(), 2);
  line.SetLineText("7 24 1 2 3 4 5 6 7 8 9 10 11 12 13 14");  // too many tokens: ignored
  EXPECT_EQ(line.GetLineText(), "2 24 1 2 3 4 5 6 ");
}

// Position places have no effect here: with 0 of them the first coordinate would print as 0, yet
// it prints as 0.123.
TEST(GeometricText, UsesTheRotationPlacesForPoints) {
  TDATLine line;
  line.PositionDecimalPlaces = 0;
  line.Matrix.m[0][0] = 0.12345L;
  line.Matrix.m[1][2] = -0.0004L;
  EXPECT_EQ(line.GetLineText(), "2 0 0.123 0 0 0 0 0 ");
  line.RotationDecimalPlaces = 1;
  EXPECT_EQ(line.GetLineText(), "2 0 0.1 0 0 0 0 0 ");
}

TEST(GeometricText, IgnoresLinesWithTooFewOrTooManyTokens) {
  TDATLine line;
  line.SetLineText("2 24 1 2 3 4 5 6");
  // These have 5, 7, 0 and 15 tokens. The second would have eight if a tab separated tokens, but
  // only blanks do.
  for (const char* ignored : {"2 24 1 2 3", "2 24 0\t0 0 1 1 1", "", "2 1 2 3 4 5 6 7 8 9 10 11 12 13 14"}) {
    line.SetLineText(ignored);
    EXPECT_EQ(line.GetLineText(), "2 24 1 2 3 4 5 6 ") << ignored;
  }
}

// Values are stored one by one from left to right, so a failure leaves the earlier ones changed.
// Callers can't expect the old element back after an error.
TEST(GeometricText, FailsOnTheFirstBadTokenKeepingWhatWasRead) {
  {
    TDATTriangle triangle;
    try {
      // Eight tokens pass the count check, which does not depend on the type; the error comes when
      // type 3 asks for the token at index 8.
      triangle.SetLineText("3 16 1 2 3 4 5 6");  // eight tokens: the third point is missing
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), "List index out of bounds (8)");
    }
    EXPECT_EQ(triangle.Color, 16);
    EXPECT_EQ(triangle.Matrix.m[1][2], 6);
  }
  {
    TDATLine line;
    try {
      line.SetLineText("2 24 1 2 x 4 5 6");
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
    }
    EXPECT_EQ(line.Color, 24);
    EXPECT_EQ(line.Matrix.m[0][1], 2);
    EXPECT_EQ(line.Matrix.m[0][2], 0);
  }
  {
    TDATLine line;
    EXPECT_THROW(line.SetLineText("2 red 0 0 0 1 1 1"), EConvertError);
    try {
      // Even with two numbers joined there are eight tokens, so the line is not ignored and the
      // conversion fails.
      line.SetLineText("2 24 0\t0 0 0 1 1 1");  // a tab joins two numbers into one token
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "'0\t0' is not a valid floating point value");
    }
  }
  {
    TDATSubPart e;
    // All numbers are converted before the name is taken, so the bad last number leaves the
    // default name.
    EXPECT_THROW(e.SetLineText("1 16 0 0 0 1 0 0 0 1 0 0 0 1,0 a.dat"), EConvertError);
    EXPECT_EQ(e.SubPart(), "DUMMY");
  }
}

TEST(CommentText, KeepsTheTextAfterTheZero) {
  const struct {
    const char* line;
    const char* comment;
  } cases[] = {
      {"0", ""},
      {"0 Minifig Head", "Minifig Head"},
      {"0      spaced   words  \t", "spaced   words"},
      {"  0 // comment", "// comment"},
      {"0BFC CERTIFY", "BFC CERTIFY"},
      {"not a comment", ""},
  };
  for (const auto& c : cases) {
    TDATComment comment;
    // The old text shows that each line in the table replaces it. Even a line without a leading
    // zero clears it, and no blank is needed after the zero.
    comment.Comment = "old";
    comment.SetLineText(c.line);
    EXPECT_EQ(comment.Comment, c.comment) << c.line;
    EXPECT_EQ(comment.GetLineText(), std::string("0 ") + c.comment);
  }
  TDATComment comment;
  comment.Comment = "kept";
  // A line of nothing but blanks and tabs is skipped, unlike "0", which empties the comment.
  comment.SetLineText(" \t ");
  EXPECT_EQ(comment.Comment, "kept");
}

TEST(PlainLineText, IsKeptVerbatim) {
  TDATType plain;
  plain.SetLineText("  7 whatever\t ");
  EXPECT_EQ(plain.GetLineText(), "  7 whatever\t ");
  EXPECT_EQ(plain.LineType(), 0);
}

TEST(MatrixValues, PublishedIndicesMapToTheirCells) {
  // Indices 1 to 9 are the rotation cells row by row, 10 to 12 the bottom row and 13 to 15 the
  // position. Entry 0 is a filler so that the index can be used directly; m[3][3] has no index.
  const int cells[16][2] = {{-1, -1}, {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1},
                            {2, 2},   {3, 0}, {3, 1}, {3, 2}, {0, 3}, {1, 3}, {2, 3}};
  for (int index = 1; index <= 15; ++index) {
    TDATQuad e;
    // Each index gets its own value, and the cell is checked directly as well as through the
    // getter, since a setter and getter with the same mix-up would agree with each other.
    e.SetMatrixValue(index, index + 0.5L);
    EXPECT_EQ(e.Matrix.m[cells[index][0]][cells[index][1]], index + 0.5L) << index;
    EXPECT_EQ(e.GetMatrixValue(index), index + 0.5L) << index;
  }
  TDATSubPart e;
  const TDATMatrix before = e.Matrix;
  // Outside 1 to 15 a write is dropped and a read gives 0, without an error.
  for (int index : {0, 16, -1, 100}) {
    e.SetMatrixValue(index, 9);
    EXPECT_EQ(e.GetMatrixValue(index), 0);
  }
  EXPECT_EQ(e.Matrix, before);
  EXPECT_EQ(e.GetMatrixValue(13), e.X());
}

}  // namespace
}  // namespace pawnsmith
