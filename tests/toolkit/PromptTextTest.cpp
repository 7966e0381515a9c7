// Prompts keep a quoted name on one line: its blanks become no-break spaces, and nothing else
// changes.
#include <gtest/gtest.h>

#include "toolkit/ui/PromptText.h"

namespace pawnsmith::ui {
namespace {

TEST(PromptText, QuotedBlanksBecomeNoBreakSpacesAndTheRestStays) {
  const std::string nb(1, kNoBreakSpace);
  const struct {
    const char* prompt;
    std::string kept;
  } cases[] = {
      {"Rename the template \"Knight of the Round Table\" to:",
       "Rename the template \"Knight" + nb + "of" + nb + "the" + nb + "Round" + nb + "Table\" to:"},
      {"Save the figure as the template named:", "Save the figure as the template named:"},
      {"\"a b\" and \"c d\"", "\"a" + nb + "b\" and \"c" + nb + "d\""},
      {"a lone \" quote stays as it is", "a lone \" quote stays as it is"},
      {"\"\" empty", "\"\" empty"},
      {"\"  \"", "\"" + nb + nb + "\""},
      // Longer than a line of the dialog: it wraps at its words.
      {"Rename \"Rock & Roll Pirate Captain of the Seven Seas with a Parrot\" to:",
       "Rename \"Rock & Roll Pirate Captain of the Seven Seas with a Parrot\" to:"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeepQuotedTogether(c.prompt), c.kept) << c.prompt;
}

}  // namespace
}  // namespace pawnsmith::ui
