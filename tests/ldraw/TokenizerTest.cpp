// Splitting LDraw lines into tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ldraw/LDrawText.h"

namespace pawnsmith {
namespace {

// Copies the tokens into strings so that a whole line can be compared at once.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> tokens;
  for (auto token : SplitTokens(line)) tokens.emplace_back(token);
  return tokens;
}

// A quote runs to the next quote of the same kind, or to the end if there is none; the other kind
// inside it is plain text. Control codes at the ends yield no token.
TEST(SplitTokens, SeparatesAtBlanksAndLineEndsAndKeepsQuotedStretches) {
  const struct {
    const char* line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"1 2 3", {"1", "2", "3"}},
      {"   1    2  3   ", {"1", "2", "3"}},
      {"1\t2 3", {"1\t2", "3"}},  // a tab does not separate
      {"1\r\n2\r3\n4", {"1", "2", "3", "4"}},
      {"0 \"a b\" c", {"0", "\"a b\"", "c"}},
      {"x'a  b'y z", {"x'a  b'y", "z"}},
      {"a 'no closing quote here", {"a", "'no closing quote here"}},
      {"a \"one ' other\" b", {"a", "\"one ' other\"", "b"}},
      {"\x01\x02 a \x1f", {"a"}},
      {"", {}},
      {" \t \r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.tokens) << c.line;
}

TEST(TrimControl, RemovesCodesUpToBlankOnly) {
  EXPECT_EQ(TrimControl("\x01 a b\t\x1f "), "a b");
  // Codes above the blank stay. The literal is split because the a would otherwise be read as
  // another hex digit.
  EXPECT_EQ(TrimControl("\x7f" "a\xa0"), "\x7f" "a\xa0");
  EXPECT_EQ(TrimControl("   "), "");
}

}  // namespace
}  // namespace pawnsmith
