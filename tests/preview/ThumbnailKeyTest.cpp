// The key of a list picture on disk: every input it is made from changes it, and equal inputs
// give the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "preview/ThumbnailKey.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

ThumbnailSource Base() {
  return {{"/lib/parts/973.dat", {1200, 5000}}, files::FileStamp{800000, 7000}, 4, 32, 32, std::nullopt};
}

struct KeyChange {
  const char* What;
  std::function<void(ThumbnailSource&)> Change;
};

const KeyChange kChanges[] = {
    {"part path", [](ThumbnailSource& s) { s.Part.Path = "/lib/parts/974.dat"; }},
    {"part size", [](ThumbnailSource& s) { s.Part.Stamp.Size += 1; }},
    {"part modification time", [](ThumbnailSource& s) { s.Part.Stamp.Modified += 1; }},
    {"parts.lst size", [](ThumbnailSource& s) { s.PartsList->Size += 1; }},
    {"parts.lst modification time", [](ThumbnailSource& s) { s.PartsList->Modified += 1; }},
    {"no parts.lst", [](ThumbnailSource& s) { s.PartsList.reset(); }},
    {"colour", [](ThumbnailSource& s) { s.Color = 16; }},
    {"width", [](ThumbnailSource& s) { s.Width = 48; }},
    {"height", [](ThumbnailSource& s) { s.Height = 48; }},
    {"LDConfig.ldr", [](ThumbnailSource& s) { s.Colours = files::FileStamp{20000, 9000}; }},
};

TEST(ThumbnailKey, EqualInputsGiveTheSameFile) {
  EXPECT_EQ(ThumbnailFileName(ThumbnailKeyText(Base())), ThumbnailFileName(ThumbnailKeyText(Base())));
}

TEST(ThumbnailKey, EveryInputChangesTheFile) {
  std::set<std::string> names{ThumbnailFileName(ThumbnailKeyText(Base()))};
  for (const KeyChange& change : kChanges) {
    ThumbnailSource source = Base();
    change.Change(source);
    EXPECT_TRUE(names.insert(ThumbnailFileName(ThumbnailKeyText(source))).second) << change.What;
  }
}

TEST(ThumbnailKey, FileNamesAreSixteenHexDigitsAndPng) {
  const std::string name = ThumbnailFileName(ThumbnailKeyText(Base()));
  ASSERT_EQ(name.size(), 20u);
  EXPECT_EQ(name.substr(16), ".png");
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u);
}

// The stamps as the file system gives them: rewriting a part with other contents (another
// size) gives another key, and reading the same file twice the same one.
TEST(ThumbnailKey, ARewrittenPartFileGivesANewKey) {
  test::TempFolder folder;
  const auto part = folder / "3626.dat";
  test::WriteTextFile(part, "3 16 0 0 0 1 0 0 0 1 0\n");
  auto key = [&] {
    const auto found = files::StampFile(part.string());
    EXPECT_TRUE(found.has_value());
    return ThumbnailFileName(ThumbnailKeyText({*found, std::nullopt, 16, 32, 32, std::nullopt}));
  };
  const std::string before = key();
  EXPECT_EQ(key(), before);
  test::WriteTextFile(part, "3 16 0 0 0 1 0 0 0 1 0\n3 16 0 0 0 1 0 0 0 0 1\n");
  EXPECT_NE(key(), before);
}

}  // namespace
}  // namespace pawnsmith
