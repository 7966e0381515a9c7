// The sections of multi-part documents: where each starts and ends, in every line end and case
// the files are written with, and documents that have none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ldraw/ModelSections.h"

namespace pawnsmith {
namespace {

struct Expected {
  std::string Name;
  bool Data;
  int FirstLine, LastLine;
  std::string Content;  // the section's bytes up to its "0 NOFILE" line
};

struct Case {
  std::string Name;
  std::string Text;
  std::vector<Expected> Sections;
};

TEST(ModelSectionsTest, SectionsStartEndAndHoldTheirLines) {
  const std::vector<Case> cases{
      {"no sections", "0 castle\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n", {}},
      {"two sections, the first ended by 0 NOFILE",
       "0 FILE main.ldr\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 rider.ldr\r\n0 NOFILE\r\n0 FILE rider.ldr\r\n0 rider\r\n",
       {{"main.ldr", false, 1, 3, "0 FILE main.ldr\r\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 rider.ldr\r\n"},
        {"rider.ldr", false, 4, 5, "0 FILE rider.ldr\r\n0 rider\r\n"}}},
      {"a name with blanks, LF ends, the meta words in lower case, no end at the end",
       "0 file My Castle.ldr\n0 castle\n0 nofile\n0 FILE b.ldr",
       {{"My Castle.ldr", false, 1, 3, "0 file My Castle.ldr\n0 castle\n"}, {"b.ldr", false, 4, 4, "0 FILE b.ldr"}}},
      {"CR ends and a data section", "0 FILE a.ldr\r0 a\r0 !DATA logo.png\r0 !: iVBORw0KGgo=\r",
       {{"a.ldr", false, 1, 2, "0 FILE a.ldr\r0 a\r"}, {"logo.png", true, 3, 4, "0 !DATA logo.png\r0 !: iVBORw0KGgo=\r"}}},
      {"lines before the first section belong to none", "0 stray\r\n0 FILE a.ldr\r\n",
       {{"a.ldr", false, 2, 2, "0 FILE a.ldr\r\n"}}},
      {"0 FILE without a name starts none", "0 FILE\r\n0 FILE  \r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<ModelSection> sections = ModelSections(c.Text);
    ASSERT_EQ(sections.size(), c.Sections.size());
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const ModelSection& s = sections[k];
      const Expected& e = c.Sections[k];
      EXPECT_EQ(s.Name, e.Name);
      EXPECT_EQ(s.Data, e.Data);
      EXPECT_EQ(s.FirstLine, e.FirstLine);
      EXPECT_EQ(s.LastLine, e.LastLine);
      EXPECT_EQ(c.Text.substr(s.FirstByte, s.ContentEnd - s.FirstByte), e.Content);
      // Sections follow each other, and the next starts where this one ends or later.
      if (k + 1 < sections.size()) {
        EXPECT_LE(s.EndByte, sections[k + 1].FirstByte);
      }
    }
  }
}

TEST(ModelSectionsTest, ANameIsFoundWithoutCase) {
  const std::vector<ModelSection> sections = ModelSections("0 FILE Main.ldr\n0 FILE Rider.LDR\n");
  ASSERT_NE(SectionNamed(sections, "rider.ldr"), nullptr);
  EXPECT_EQ(SectionNamed(sections, "rider.ldr")->FirstLine, 2);
  EXPECT_EQ(SectionNamed(sections, "horse.ldr"), nullptr);
}

}  // namespace
}  // namespace pawnsmith
