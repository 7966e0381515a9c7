// The library's colours: read from LDConfig.ldr text, and laid over the built-in table only
// where the table gives its dark-grey default, with edge colours for every number.
#include "ldraw/LibraryColors.h"

#include <gtest/gtest.h>

#include "preview/ColorMaterials.h"
#include "tests/support/TestLibrary.h"
#include "scene/MaterialLibrary.h"

namespace pawnsmith {
namespace {

// A few lines as LDConfig.ldr writes them, with one it cannot use and CR LF endings.
constexpr std::string_view kConfigText =
    "0 LDraw.org Configuration File\r\n"
    "0 !COLOUR Black                CODE   0   VALUE #1B2A34   EDGE #808080\r\n"
    "0 !COLOUR Red                  CODE   4   VALUE #B40000   EDGE #333333\r\n"
    "0 !COLOUR Main_Colour          CODE  16   VALUE #FFFF80   EDGE #333333\r\n"
    "0 !COLOUR Trans_Clear          CODE  47   VALUE #FCFCFC   EDGE #C9C9C9   ALPHA 128\r\n"
    "0 !COLOUR Reddish_Brown        CODE  70   VALUE #582A12   EDGE #595959\r\n"
    "0 !COLOUR Light_Bluish_Grey    CODE  71   VALUE #969696   EDGE 0\r\n"
    "0 !COLOUR Trans_Black          CODE  40   VALUE #635F52   EDGE #171316   ALPHA 128\r\n"
    "0 !COLOUR Trans_Medium_Purple  CODE 234   VALUE #8E5597   EDGE #6B3F72   ALPHA 200 LUMINANCE 5\r\n"
    "0 !COLOUR Broken               CODE  72   VALUE 6C6E68    EDGE #333333\r\n"
    "0 !COLOUR Glitter              CODE 114   VALUE #DF6695   EDGE #9A2A66   ALPHA 128 MATERIAL GLITTER VALUE #923978 FRACTION 0.17\r\n";

// In bytes; halves for mixed colours.
scene::ColorRGBA Bytes(float r, float g, float b, float a = 255) { return {r / 255, g / 255, b / 255, a / 255}; }

void ExpectColor(const scene::ColorRGBA& actual, const scene::ColorRGBA& expected) {
  EXPECT_NEAR(actual.Red, expected.Red, 1e-6);
  EXPECT_NEAR(actual.Green, expected.Green, 1e-6);
  EXPECT_NEAR(actual.Blue, expected.Blue, 1e-6);
  EXPECT_NEAR(actual.Alpha, expected.Alpha, 1e-6);
}

TEST(LibraryColorsTest, ReadsCodeValueEdgeAndAlpha) {
  const LibraryColors colors = ParseLibraryColors(kConfigText);
  ASSERT_TRUE(colors.contains(71));
  EXPECT_EQ(colors.at(71).Value, 0x969696u);
  EXPECT_EQ(colors.at(71).Edge, 0x1B2A34u);  // "EDGE 0": the value of colour 0
  EXPECT_EQ(colors.at(47).Alpha, 128);
  EXPECT_EQ(colors.at(234).Alpha, 200);
  EXPECT_EQ(colors.at(0).Edge, 0x808080u);
  // The first VALUE is the colour's own; a material's later VALUE is not.
  EXPECT_EQ(colors.at(114).Value, 0xDF6695u);
  EXPECT_FALSE(colors.contains(72));  // its value lacks the "#"
}

class AppliedColorsTest : public ::testing::Test {
protected:
  void SetUp() override {
    CreateColorMaterials(materials);
    table.emplace(materials.Find("Color47")->Front);
    ApplyLibraryColors(materials, ParseLibraryColors(kConfigText));
  }
  const scene::Material& At(int n) { return *materials.Find(ColorMaterialName(n)); }
  scene::MaterialLibrary materials;
  std::optional<scene::MaterialFace> table;
};

TEST_F(AppliedColorsTest, OnlyTheTablesDarkGreyDefaultsTakeTheLibrarysValues) {
  struct Case {
    int number;
    scene::ColorRGBA expected;
    scene::Blending blend;
  };
  const Case cases[] = {
      {0, Bytes(51, 51, 51), scene::Blending::Opaque},        // named by the table: kept
      {4, Bytes(204, 0, 0), scene::Blending::Opaque},         // named by the table: kept
      {16, Bytes(51, 51, 51), scene::Blending::Opaque},       // fixed by the table
      {70, Bytes(0x58, 0x2A, 0x12), scene::Blending::Opaque}, // a default: the library's
      {71, Bytes(0x96, 0x96, 0x96), scene::Blending::Opaque},
      {72, Bytes(51, 51, 51), scene::Blending::Opaque},       // its line is unreadable
      {234, Bytes(0x8E, 0x55, 0x97, 200), scene::Blending::Transparency},
      {270, Bytes(153, 140, 25.5f), scene::Blending::Opaque}, // mixed as the table mixes 0 and 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ExpectColor(At(c.number).Front.Diffuse, c.expected);
    ExpectColor(At(c.number).Back.Ambient, c.expected);
    EXPECT_EQ(At(c.number).Blend, c.blend);
  }
  EXPECT_EQ(At(47).Front, *table);  // translucent and named: the table's
  EXPECT_EQ(materials.Find("Color513"), nullptr);
}

TEST_F(AppliedColorsTest, EdgesComeFromTheLibraryElseFromColour24) {
  ExpectColor(At(0).Edge, Bytes(0x80, 0x80, 0x80));
  ExpectColor(At(4).Edge, Bytes(0x33, 0x33, 0x33));
  ExpectColor(At(71).Edge, Bytes(0x1B, 0x2A, 0x34));
  ExpectColor(At(47).Edge, Bytes(0xC9, 0xC9, 0xC9));
  for (const int n : {1, 14, 300, 512}) ExpectColor(At(n).Edge, At(24).Front.Diffuse);
}

TEST(LibraryColorsTest, TheRealLibraryMakesLightBluishGreyLighterThanBlack) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  scene::MaterialLibrary materials;
  CreateColorMaterials(materials);
  ApplyLibraryColors(materials, ReadLibraryColors(test::SharedLDrawLibrary().string() + "/"));
  const auto brightness = [&](int n) {
    const scene::ColorRGBA c = materials.Find(ColorMaterialName(n))->Front.Diffuse;
    return c.Red + c.Green + c.Blue;
  };
  EXPECT_GT(brightness(71), brightness(0) + 0.5f);
  EXPECT_GT(brightness(72), brightness(0));
  const scene::ColorRGBA reddishBrown = materials.Find(ColorMaterialName(70))->Front.Diffuse;
  EXPECT_GT(reddishBrown.Red, reddishBrown.Blue + 0.2f);
}

TEST(LibraryColorsTest, AMissingFileOrFolderGivesNoColours) {
  EXPECT_TRUE(ReadLibraryColors("").empty());
  EXPECT_TRUE(ReadLibraryColors("/nonexistent-pawnsmith-folder/").empty());
}

}  // namespace
}  // namespace pawnsmith
