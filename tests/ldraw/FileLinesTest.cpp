// How a file's text is cut into lines: every kind of line end, in any mixture, and no empty lines.
#include "ldraw/FileLines.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace pawnsmith {
namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(std::string_view text) {
  Lines lines;
  ForEachFileLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(FileLines, EveryKindOfLineEndInAnyMixture) {
  struct Case {
    const char* Name;
    std::string_view Text;
    Lines Expected;
  };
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

}  // namespace
}  // namespace pawnsmith
