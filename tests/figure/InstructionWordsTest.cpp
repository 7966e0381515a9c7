/*
 * Checks how instruction text is split into words and how those words are then read as numbers.
 * Splitting follows commas, blanks, control characters and double quotes and gives a word list
 * even for odd input. Errors come later, when InstructionWords is asked for a word that is not
 * there or a value that is not a number, and their messages name the instruction through the
 * description given to the constructor.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figure/InstructionWords.h"
#include "base/Errors.h"

namespace pawnsmith {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string text;
  Words words;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }


class SplitInstructionWordsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitInstructionWordsTest, GivesTheWords) {
  EXPECT_EQ(SplitInstructionWords(GetParam().text), GetParam().words);
}

// A comma at the very end adds an empty word, but not when a blank follows it, and a lone comma
// has an empty word on either side. The NUL row passes the length 6 explicitly, because a string
// built from the bare literal would already end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitInstructionWordsTest,
    testing::Values(
        SplitCase{"Commas", "x,90", {"x", "90"}},
        SplitCase{"CommaAndBlank", "x, 90", {"x", "90"}},
        SplitCase{"Blank", "x 90", {"x", "90"}},
        SplitCase{"BlanksAndControlsAround", " \t x ,\t 90 \r\n", {"x", "90"}},
        SplitCase{"TwoCommasGiveAnEmptyWord", "x,,90", {"x", "", "90"}},
        SplitCase{"TrailingCommaAddsAnEmptyWord", "x,90,", {"x", "90", ""}},
        SplitCase{"CommaFollowedByBlankAddsNothing", "x,90, ", {"x", "90"}},
        SplitCase{"LoneComma", ",", {"", ""}},
        SplitCase{"Empty", "", {}},
        SplitCase{"BlanksOnly", "   ", {}},
        SplitCase{"QuotedKeepsBlanksAndCommas", "\"a b,c\",d", {"a b,c", "d"}},
        SplitCase{"DoubledQuoteIsOneQuote", "\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}},
        SplitCase{"UnclosedQuoteTakesTheRest", "x,\"open end", {"x", "open end"}},
        SplitCase{"TextAfterClosingQuoteIsANewWord", "\"ab\"cd", {"ab", "cd"}},
        SplitCase{"QuoteInsideAWordStaysInIt", "a\"b", {"a\"b"}},
        SplitCase{"TabSeparates", "t\t1\t2\t3", {"t", "1", "2", "3"}},
        SplitCase{"NulEndsTheText", std::string("x,9\0,5", 6), {"x", "9"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Bytes above 127 must come through unchanged, which a locale-aware conversion would not
// guarantee.
TEST(LowerAsciiTest, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(LowerAscii("T,RX,Zz,\xC4\xD6"), "t,rx,zz,\xC4\xD6");
}

TEST(InstructionWordsTest, MissingValueIsTheListIndexErrorNamingTheInstruction) {
  const InstructionWords words("t,1,2", "the tool's placement instruction");
  try {
    // Words count from 0 with the keyword first, so t,1,2 ends at index 2. The keyword and the
    // count passed here reappear in the message.
    words.Value(3, "t", 3);
    FAIL() << "no error";
  } catch (const EListError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("List index out of bounds (3)"), std::string::npos) << message;
    EXPECT_NE(message.find("the tool's placement instruction \"t,1,2\""), std::string::npos)
        << message;
    EXPECT_NE(message.find("\"t\" takes 3 values"), std::string::npos) << message;
  }
}

TEST(InstructionWordsTest, ValueThatIsNoNumberIsAConversionErrorNamingTheInstruction) {
  const InstructionWords words("x,abc", "the tool's placement instruction");
  try {
    words.Value(1, "x", 1);
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("'abc' is not a valid floating point value"), std::string::npos)
        << message;
    EXPECT_NE(message.find("\"x,abc\""), std::string::npos) << message;
  }
}

TEST(InstructionWordsTest, ValuesAreDecimalNumbersWithAPoint) {
  const InstructionWords words("t,-2.5,1e1,0.125", "the instruction");
  // These numbers have exact binary forms, so plain equality works.
  EXPECT_EQ(words.Value(1, "t", 3), -2.5L);
  EXPECT_EQ(words.Value(2, "t", 3), 10.0L);
  EXPECT_EQ(words.Value(3, "t", 3), 0.125L);
  // The trailing comma in "x," makes an empty word at index 1, so the result is a conversion error
  // and not an index error.
  for (const char* text : {"x,2;5", "x,ten", "x,"})
    EXPECT_THROW(InstructionWords(text, "the instruction").Value(1, "x", 1), EConvertError) << text;
}

TEST(InstructionWordsTest, WordOutsideTheListIsTheListIndexError) {
  const InstructionWords words("", "the headgear's attachment string");
  EXPECT_EQ(words.Count(), 0);
  EXPECT_THROW(words.Word(0), EListError);
}

}  // namespace
}  // namespace pawnsmith
