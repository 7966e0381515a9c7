/*
 * Parses short INI texts with IniFile::FromText and checks both what can be read back and what an
 * edit does to the text. The edit tests compare Text() with a complete literal, and most then look
 * values up on the same object, so the stored text and the lookup data must stay in step after a
 * change. Two rules run through the expectations: names and keys match whatever their case, and
 * the last section of a name and the last entry of a key win. Everything happens on strings in
 * memory, so no test depends on another or on a file.
 */
#include "config/IniFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pawnsmith {
namespace {

// The text mixes its line ends on purpose: CRLF, LF, a lone CR after "lonely line" and nothing at
// all after the last line. Each must close a line, or "last" would be swallowed by the line before
// it.
TEST(IniFileReading, TrimsSkipsCommentsAndIgnoresTextBeforeTheFirstSection) {
  const IniFile ini = IniFile::FromText(
      "Key=before any section\r\n"
      "  [ Heads ]  \r\n"
      "\t3626bp01 = Y \r\n"
      "; 973=Y is commented out\r\n"
      "   ;3001=Y also\r\n"
      "\r\n"
      "formula = a=b=c\n"
      "lonely line\r"
      "last=unterminated");
  EXPECT_EQ(ini.SectionNames(), std::vector<std::string>{"Heads"});
  EXPECT_EQ(ini.ReadString("Heads", "3626bp01", "-"), "Y");
  EXPECT_EQ(ini.ReadString("Heads", "973", "-"), "-");
  EXPECT_EQ(ini.ReadString("Heads", "3001", "-"), "-");
  // Only the first '=' separates key from value, so the later ones stay in the value.
  EXPECT_EQ(ini.ReadString("Heads", "formula", "-"), "a=b=c");
  EXPECT_EQ(ini.ReadString("Heads", "last", "-"), "unterminated");
  EXPECT_EQ(ini.ReadString("Heads", "Key", "-"), "-");

  const auto& lines = ini.SectionLines("heads");
  // The four are 3626bp01, formula, lonely line and last. The count also proves that comments are
  // dropped: one kept as an entry would have a key like "; 973", which the lookup of "973" above
  // would not notice.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].Text, "lonely line");
  EXPECT_FALSE(lines[2].IsEntry);
  // Text is the whole line trimmed at its ends, with the blanks around '=' kept, while Key is
  // trimmed by itself.
  EXPECT_EQ(lines[1].Text, "formula = a=b=c");
  EXPECT_EQ(lines[1].Key, "formula");
}

TEST(IniFileReading, NamesAndKeysIgnoreCaseAndTheLastOneWins) {
  const IniFile ini = IniFile::FromText(
      "[Colors]\n0=Black\n14=Yellow\n0=Noir\n"
      "[Hats]\n3624=Y\n"
      "[COLORS]\n1=Blue\n1=Bleu\n1=Azul\n"
      "[Preview Background Color]\ncolor=255\n");
  // The second "Colors" section hides the first altogether.
  EXPECT_EQ(ini.ReadString("colors", "0", "missing"), "missing");
  EXPECT_EQ(ini.ReadString("Colors", "1", "missing"), "Azul");
  // Duplicates stay in the section's lines, in file order.
  const auto& lines = ini.SectionLines("Colors");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Value, "Blue");
  EXPECT_EQ(lines[2].Value, "Azul");
  EXPECT_EQ(ini.ReadString("PREVIEW BACKGROUND COLOR", "COLOR", "0"), "255");
  EXPECT_EQ(ini.ReadString("Hats", "3624", ""), "Y");
}

TEST(IniFileReading, AnEmptyValueIsNotAMissingOne) {
  const IniFile ini = IniFile::FromText("[Torsos]\n973=\n974 =   \n");
  // Find tells an empty value from a missing one through its optional; ReadString shows the same
  // by giving the default only when no entry exists.
  ASSERT_TRUE(ini.Find("Torsos", "973").has_value());
  EXPECT_EQ(ini.ReadString("Torsos", "973", "default"), "");
  EXPECT_EQ(ini.ReadString("Torsos", "974", "default"), "");
  EXPECT_EQ(ini.ReadString("Torsos", "975", "default"), "default");
  EXPECT_EQ(ini.ReadString("Necks", "973", "default"), "default");
  EXPECT_FALSE(ini.HasSection("Necks"));
  // An unknown section gives an empty list, so callers can loop over it without asking HasSection
  // first.
  EXPECT_TRUE(ini.SectionLines("Necks").empty());
}

TEST(IniFileReading, AnEntryWithoutAKeyIsNeverFound) {
  const IniFile ini = IniFile::FromText("[Heads]\n=Y\n");
  // The line "=Y" still counts among the section's lines, but an empty key finds nothing even
  // though such a line is there.
  EXPECT_FALSE(ini.Find("Heads", "").has_value());
  EXPECT_EQ(ini.SectionLines("Heads").size(), 1u);
}

TEST(IniFileReading, AByteOrderMarkDoesNotHideTheFirstSection) {
  // These three bytes are the UTF-8 byte order mark. Left in the first line, they would keep it
  // from starting with '[', and the entry below would fall outside any section.
  IniFile ini = IniFile::FromText("\xEF\xBB\xBF[Heads]\r\n3626bp01=Y\r\n");
  EXPECT_EQ(ini.ReadString("Heads", "3626bp01", ""), "Y");
  ini.WriteString("Heads", "973", "Y");
  EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[Heads]\r\n3626bp01=Y\r\n973=Y\r\n");
}

TEST(IniFileReading, AccentedLettersOfTheCodePageMatchWithoutRegardToCase) {
  // In the Western code page \xC9 and \xE9 are the capital and small e acute, one byte each, so
  // folding only A to Z would fail here. When editing these literals, note that a hex escape also
  // takes in any hex digit that follows it.
  const IniFile ini = IniFile::FromText("[Couleurs \xC9t\xE9]\n\xE9t\xE9=1\n");
  EXPECT_EQ(ini.ReadString("COULEURS \xC9T\xC9", "\xC9T\xC9", "-"), "1");
}

// The writer changes exactly one entry and keeps every other byte of the file.
struct WriteCase {
  // Becomes part of the test's name through the lambda below, so it must be unique and hold only
  // letters, digits or underscores.
  const char* Name;
  const char* Before;
  const char* After;
};

class IniFileWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(IniFileWriting, ChangesOnlyTheOneEntry) {
  IniFile ini = IniFile::FromText(GetParam().Before);
  // Section, key and value are the same for every case; only the text around them varies.
  ini.WriteString("Preview Background Color", "Color", "16711680");
  EXPECT_EQ(ini.Text(), GetParam().After);
  EXPECT_EQ(ini.ReadString("Preview Background Color", "Color", ""), "16711680");
}

// A replaced line keeps its indent and key spelling but loses the blanks around '=' and at its
// end: "  color = 0 " becomes "  color=16711680". A new entry goes straight after the section's
// last entry, or after the header if it has none, and so before trailing blank lines and comments.
// A missing section first gets the last line ended if needed, then a blank line; an empty text
// gets neither and uses CRLF.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileWriting,
    testing::Values(
        WriteCase{"ReplacedInPlace",
                  "; Pawnsmith parts\r\n\r\n[Preview Background Color]\r\n  color = 0 \r\n"
                  "; after\r\n[Heads]\r\n3626bp01=Y\r\n",
                  "; Pawnsmith parts\r\n\r\n[Preview Background Color]\r\n  color=16711680\r\n"
                  "; after\r\n[Heads]\r\n3626bp01=Y\r\n"},
        WriteCase{"LastOfDuplicateKeysReplaced",
                  "[Preview Background Color]\nColor=1\nColor=2\n",
                  "[Preview Background Color]\nColor=1\nColor=16711680\n"},
        WriteCase{"AddedToTheLastSectionOfThatName",
                  "[preview background color]\r\nOther=1\r\n\r\n; the heads\r\n[Heads]\r\n"
                  "[Preview Background Color]\r\nX=2\r\n\r\n[Hats]\r\n",
                  "[preview background color]\r\nOther=1\r\n\r\n; the heads\r\n[Heads]\r\n"
                  "[Preview Background Color]\r\nX=2\r\nColor=16711680\r\n\r\n[Hats]\r\n"},
        WriteCase{"AddedAfterAnEmptySectionHeader",
                  "[Preview Background Color]\n; nothing yet\n[Hats]\n",
                  "[Preview Background Color]\nColor=16711680\n; nothing yet\n[Hats]\n"},
        WriteCase{"SectionAppendedAtTheEnd",
                  "; comment\r\n[Heads]\r\n3626bp01=Y",
                  "; comment\r\n[Heads]\r\n3626bp01=Y\r\n\r\n[Preview Background Color]\r\n"
                  "Color=16711680\r\n"},
        WriteCase{"EmptyFile", "", "[Preview Background Color]\r\nColor=16711680\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.Name); });

TEST(IniFileWritingKeepsReaders, OtherSectionsReadTheSameAfterAWrite) {
  IniFile ini = IniFile::FromText("[Colors]\n0=Black\n[Colors]\n1=Blue\n[Tools]\n3959=x,1\n");
  ini.WriteString("Preview Background Color", "Color", "5");
  // SectionNames lists a repeated name once per header, in file order.
  EXPECT_EQ(ini.SectionNames(),
            (std::vector<std::string>{"Colors", "Colors", "Tools", "Preview Background Color"}));
  EXPECT_EQ(ini.ReadString("Colors", "1", ""), "Blue");
  EXPECT_EQ(ini.ReadString("Colors", "0", "none"), "none");
  EXPECT_EQ(ini.ReadString("Tools", "3959", ""), "x,1");
}

// Name is only shown by SCOPED_TRACE, so unlike WriteCase it may be free text.
struct SectionChangeCase {
  const char* Name;
  std::string Before;
  std::string After;
};

// Taking a section out takes its header, its lines and the blank lines after it, every section
// of that name, and nothing else: comments and the other sections stay byte for byte.
TEST(IniFileSections, RemovingOneLeavesEveryOtherLineAsItWas) {
  // In the first case B takes its two following blank lines with it, while the blank line before
  // its header belongs to A and stays. "; about C" survives although it stands between B's header
  // and the next one.
  for (const SectionChangeCase& c : std::vector<SectionChangeCase>{
           {"the middle one", "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n\r\n[C]\r\nz=3\r\n",
            "; top\r\n[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n"},
           {"the last, without a line end", "[A]\nx=1\n\n[b]\ny=2", "[A]\nx=1\n\n"},
           {"every one of the name, any case", "[B]\ny=1\n[A]\n[b]\ny=2\n", "[A]\n"},
           {"a comment before the next one stays", "[B]\ny=1\n; about C\n[C]\n", "; about C\n[C]\n"},
           {"a missing one changes nothing", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n"},
       }) {
    SCOPED_TRACE(c.Name);
    IniFile ini = IniFile::FromText(c.Before);
    ini.RemoveSection("B");
    EXPECT_EQ(ini.Text(), c.After);
    EXPECT_FALSE(ini.HasSection("B"));
  }
}

TEST(IniFileSections, RenamingChangesTheHeaderLineAlone) {
  IniFile ini = IniFile::FromText("; top\r\n  [Old]  \r\nx=1\r\n[Other]\r\n");
  ini.RenameSection("old", "New One");
  // The indent before the bracket is kept, but the blanks after it go.
  EXPECT_EQ(ini.Text(), "; top\r\n  [New One]\r\nx=1\r\n[Other]\r\n");
  EXPECT_EQ(ini.ReadString("New One", "x", ""), "1");
  EXPECT_FALSE(ini.HasSection("Old"));
}

// A section of many lines is looked up by a hash of its keys, a small one line by line: both give
// what the rules give, the last entry of a key whatever its case, and an empty key never.
TEST(IniFileReading, SmallAndLargeSectionsAnswerAlike) {
  // The section has four lines besides the extra ones, so the sizes tried are 4, 7 and 84.
  for (const int extra : {0, 3, 80}) {
    SCOPED_TRACE(extra);
    std::string text = "[S]\n=hidden\nKey=first\nlonely\n";
    for (int i = 0; i < extra; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    text += "KEY=last\n";
    const IniFile ini = IniFile::FromText(text);
    EXPECT_EQ(ini.ReadString("s", "key", "-"), "last");
    EXPECT_EQ(ini.ReadString("S", "", "-"), "-");
    EXPECT_EQ(ini.ReadString("S", "lonely", "-"), "-");
    if (extra > 0) {
      EXPECT_EQ(ini.ReadString("S", "K" + std::to_string(extra - 1), "-"), std::to_string(extra - 1));
    }
    std::vector<std::pair<std::string, std::string>> entries;
    ini.Section("S").ForEachEntry([&](std::string_view key, std::string_view value) {
      entries.emplace_back(std::string(key), std::string(value));
    });
    // ForEachEntry passes over "=hidden" and "lonely" and reports Key and KEY as one entry, which
    // leaves the extra keys plus one: 81 when extra is 80.
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(extra) + 1);
    for (const auto& [key, value] : entries) {
      // Compared without case because the test leaves open which spelling, Key or KEY, is
      // reported.
      if (EqualsNoCase(key, "key")) {
        EXPECT_EQ(value, "last");
      }
    }
  }
}

// A copy stands on its own: it answers after the original has gone or changed.
TEST(IniFileReading, ACopyAnswersOnItsOwn) {
  // Held by pointer so that it can be destroyed before the copies are read; a copy still referring
  // to the original's storage would then dangle.
  auto original = std::make_unique<IniFile>(IniFile::FromText("[Heads]\n3626bp01=Y\n[A Long Section Name Here]\nx=1\n"));
  IniFile copy = *original;
  IniFile assigned;
  assigned = *original;
  // Changed after both copies were made, so reading "Y" below shows that neither shares the entry.
  original->WriteString("Heads", "3626bp01", "N");
  original.reset();
  for (const IniFile* ini : {&copy, &assigned}) {
    EXPECT_EQ(ini->ReadString("heads", "3626BP01", "-"), "Y");
    EXPECT_EQ(ini->ReadString("a long section name here", "X", "-"), "1");
  }
  IniFile moved = std::move(copy);
  EXPECT_EQ(moved.ReadString("A Long Section Name Here", "x", "-"), "1");
}

// Lines before the first section are passed over by every lookup, but a reader can name them.
TEST(IniFileReading, TheLinesBeforeTheFirstSectionAreKeptForTheReaderThatWantsNone) {
  const IniFile ini = IniFile::FromText("; comment\n\n  Key=before\nlonely\n[A]\nx=1\n");
  // The lines come back trimmed, without comments and blank lines, and "lonely" is included
  // although it has no '='.
  EXPECT_EQ(ini.LinesBeforeFirstSection(), (std::vector<std::string>{"Key=before", "lonely"}));
  EXPECT_TRUE(IniFile::FromText("; only a comment\n[A]\n").LinesBeforeFirstSection().empty());
  EXPECT_EQ(ini.SectionCount(), 1u);
  // [A] and [a] count as one name.
  EXPECT_EQ(IniFile::FromText("[A]\n[b]\n[a]\n").DistinctSectionCount(), 2u);
}

// A whole section appended at once, as WriteString adds a missing section: after a blank line,
// in the file's own line ends, every entry in order (a key twice included).
TEST(IniFileSections, AppendingASectionAddsItWholeAtTheEnd) {
  // The separating blank line is added only where needed: not for an empty text, nor in the last
  // case, which already ends with one. The second case has its open last line ended with LF first,
  // as the rest of that text uses LF.
  const std::pair<const char*, const char*> cases[] = {
      {"", "[New]\r\na=1\r\nb=\r\na=2\r\n"},
      {"[A]\nx=1", "[A]\nx=1\n\n[New]\na=1\nb=\na=2\n"},
      {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n\r\n[New]\r\na=1\r\nb=\r\na=2\r\n"},
      {"; c\r\n[A]\r\n\r\n", "; c\r\n[A]\r\n\r\n[New]\r\na=1\r\nb=\r\na=2\r\n"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    IniFile ini = IniFile::FromText(before);
    ini.AppendSection("New", {{"a", "1"}, {"b", ""}, {"a", "2"}});
    EXPECT_EQ(ini.Text(), after);
    // Both "a" entries are written, and the later one answers, just as for parsed text.
    EXPECT_EQ(ini.ReadString("new", "A", "-"), "2");
    EXPECT_EQ(ini.SectionLines("New").size(), 3u);
  }
}

}  // namespace
}  // namespace pawnsmith
