// How a file's text is cut into lines: every kind of line end, in any mixture, with the empty
// lines and ends for the configuration and without them for the LDraw files.
#include "ldraw/FileLines.h"

#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace pawnsmith {
namespace {

using Lines = std::vector<std::string>;

// Copies each line into a string, so the result does not depend on the views handed to the
// callback.
Lines LinesOf(std::string_view text) {
  Lines lines;
  ForEachFileLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Empty lines are dropped, so CR CR LF cuts like a single end. Lines holding only blanks or tabs
// are not empty and are passed on.
TEST(FileLines, EveryKindOfLineEndInAnyMixture) {
  struct Case {
    const char* Name;
    std::string_view Text;
    Lines Expected;
  };
  // The only CR comes right at the start; the long lines after it must be cut at LF with no
  // further CR to find.
  const std::string longLfTail = "a\r" + std::string(100, 'b') + "\n" + std::string(100, 'c') + "\nd";
  for (const Case& c : std::vector<Case>{
           {"empty", "", {}},
           {"only line ends", "\r\n\n\r\r\n", {}},
           {"LF", "1 a\n2 b\n", {"1 a", "2 b"}},
           {"CR", "1 a\r2 b\r", {"1 a", "2 b"}},
           {"CR LF", "1 a\r\n2 b\r\n", {"1 a", "2 b"}},
           {"no end on the last line", "1 a\r\n2 b", {"1 a", "2 b"}},
           {"LF CR is two ends", "1 a\n\r2 b", {"1 a", "2 b"}},
           {"CR CR LF", "1 a\r\r\n2 b", {"1 a", "2 b"}},
           {"mixed", "1\n2\r3\r\n4\n\n5", {"1", "2", "3", "4", "5"}},
           {"one CR, then LF only", longLfTail, {"a", std::string(100, 'b'), std::string(100, 'c'), "d"}},
           {"blanks are kept", " \t\n x \r", {" \t", " x "}},
       }) {
    EXPECT_EQ(LinesOf(c.Text), c.Expected) << c.Name;
  }
}

// CR pairs only with an LF right after it: in "\r\r\n\n\r" the first CR stands alone and the
// second takes the LF, which makes four empty lines. A last line without an end gets an empty one,
// and a final end adds no extra line.
TEST(FileLines, EachLineWithItsEndEmptyLinesIncluded) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::string_view Text;
    Pairs Expected;
  };
  for (const Case& c : std::vector<Case>{
           {"", {}},
           {"a", {{"a", ""}}},
           {"a\r\n\nb\r", {{"a", "\r\n"}, {"", "\n"}, {"b", "\r"}}},
           {"\r\r\n\n\r", {{"", "\r"}, {"", "\r\n"}, {"", "\n"}, {"", "\r"}}},
           {"a\n\rb", {{"a", "\n"}, {"", "\r"}, {"b", ""}}},
       }) {
    Pairs pairs;
    std::string joined;
    ForEachLineAndEnd(c.Text, [&](std::string_view line, std::string_view end) {
      pairs.emplace_back(line, end);
      // Joined in call order, the pieces must give back the text byte for byte.
      joined.append(line).append(end);
    });
    EXPECT_EQ(pairs, c.Expected) << c.Text;
    EXPECT_EQ(joined, c.Text) << "nothing is lost";
  }
}

}  // namespace
}  // namespace pawnsmith
