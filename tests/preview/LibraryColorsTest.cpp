// The library's colours: read from LDConfig.ldr text with their finishes, and laid over the
// built-in table for every number the library defines, with edge colours for every number.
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
    "0 !COLOUR Glitter              CODE 114   VALUE #DF6695   EDGE #9A2A66   ALPHA 128 MATERIAL GLITTER VALUE #923978 FRACTION 0.17\r\n"
    "0 !COLOUR Dark_Orange          CODE 484   VALUE #91501C   EDGE #333333\r\n"
    "0 !COLOUR Chrome_Silver        CODE 383   VALUE #CECECE   EDGE #9C9C9C                  CHROME\r\n"
    "0 !COLOUR Pearl_Gold           CODE 297   VALUE #AA7F2E   EDGE #333333                  PEARLESCENT\r\n"
    "0 !COLOUR Metallic_Silver      CODE  80   VALUE #767676   EDGE #333333                  METAL\r\n"
    "0 !COLOUR Rubber_Green         CODE 10002 VALUE #00852B   EDGE #333333                  RUBBER\r\n"
    "0 !COLOUR Glow_In_Dark_White   CODE 329   VALUE #F5F3D7   EDGE #E0DA85   ALPHA 240   LUMINANCE 15\r\n";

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
    ApplyLibraryColors(materials, ParseLibraryColors(kConfigText));
  }
  const scene::Material& At(int n) { return *materials.Find(ColorMaterialName(n)); }
  scene::MaterialLibrary materials;
};

TEST(LibraryColorsTest, ReadsEachFinish) {
  const LibraryColors colors = ParseLibraryColors(kConfigText);
  const std::pair<int, ColorFinish> cases[] = {
      {4, ColorFinish::Plain},   {383, ColorFinish::Chrome},  {297, ColorFinish::Pearlescent},
      {80, ColorFinish::Metal},  {10002, ColorFinish::Rubber}, {114, ColorFinish::Plain}};
  for (const auto& [number, finish] : cases) EXPECT_EQ(colors.at(number).Finish, finish) << number;
  EXPECT_EQ(colors.at(329).Luminance, 15);
  EXPECT_EQ(colors.at(4).Luminance, 0);
}

TEST_F(AppliedColorsTest, EveryNumberTheLibraryDefinesTakesItsValueAndAlpha) {
  struct Case {
    int number;
    scene::ColorRGBA expected;
    scene::Blending blend;
  };
  const Case cases[] = {
      {0, Bytes(0x1B, 0x2A, 0x34), scene::Blending::Opaque},  // the table's dark grey no more
      {4, Bytes(0xB4, 0x00, 0x00), scene::Blending::Opaque},  // nor its 204, 0, 0
      {16, Bytes(0xFF, 0xFF, 0x80), scene::Blending::Opaque},
      {47, Bytes(0xFC, 0xFC, 0xFC, 128), scene::Blending::Transparency},
      {70, Bytes(0x58, 0x2A, 0x12), scene::Blending::Opaque},
      {71, Bytes(0x96, 0x96, 0x96), scene::Blending::Opaque},
      {72, Bytes(51, 51, 51), scene::Blending::Opaque},       // its line is unreadable: the table's
      {234, Bytes(0x8E, 0x55, 0x97, 200), scene::Blending::Transparency},
      {270, Bytes(153, 140, 25.5f), scene::Blending::Opaque}, // not in the library: mixed as the table mixes 0 and 14
      {484, Bytes(0x91, 0x50, 0x1C), scene::Blending::Opaque}, // the table's mean of 13 and 4 no more
      {10002, Bytes(0x00, 0x85, 0x2B), scene::Blending::Opaque},  // beyond the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ASSERT_NE(materials.Find(ColorMaterialName(c.number)), nullptr);
    ExpectColor(At(c.number).Front.Diffuse, c.expected);
    ExpectColor(At(c.number).Back.Ambient, c.expected);
    EXPECT_EQ(At(c.number).Blend, c.blend);
  }
  EXPECT_EQ(materials.Find("Color513"), nullptr);
  EXPECT_EQ(materials.Find("Color10003"), nullptr);
}

// Every colour has a highlight; the finishes differ in how strong and how sharp it is, and a
// glowing colour gives off light of its own.
TEST_F(AppliedColorsTest, EachFinishHasAHighlightOfItsOwn) {
  const auto strength = [&](int n) { return At(n).Front.Specular.Red + At(n).Front.Specular.Green + At(n).Front.Specular.Blue; };
  for (const int n : {4, 47, 383, 297, 80, 10002, 270}) {
    SCOPED_TRACE(n);
    EXPECT_GT(strength(n), 0);
    EXPECT_GT(At(n).Front.Shininess, 0);
    EXPECT_EQ(At(n).Back, At(n).Front);
  }
  EXPECT_GT(strength(383), strength(80));    // chrome over metal
  EXPECT_GT(strength(80), strength(4));      // metal over plastic
  EXPECT_GT(strength(4), strength(10002));   // plastic over rubber
  EXPECT_GT(At(383).Front.Shininess, At(4).Front.Shininess);
  EXPECT_LT(At(10002).Front.Shininess, At(4).Front.Shininess);
  // A metal's highlight takes its colour: pearl gold's is warmer than it is blue.
  EXPECT_GT(At(297).Front.Specular.Red, At(297).Front.Specular.Blue);
  EXPECT_EQ(At(4).Front.Specular.Red, At(4).Front.Specular.Blue);
  EXPECT_GT(At(329).Front.Emission.Red, 0);
  EXPECT_EQ(At(4).Front.Emission, (scene::ColorRGBA{0, 0, 0, 1}));
}

TEST(DirectColorsTest, AreDrawnAsGivenAndMadeOnFirstUse) {
  scene::MaterialLibrary materials;
  CreateColorMaterials(materials);
  const std::int32_t orange = 0x2FF8000;
  EXPECT_TRUE(IsDirectColor(orange));
  EXPECT_FALSE(IsDirectColor(4));
  EXPECT_FALSE(IsDirectColor(0x3FF8000));
  EXPECT_EQ(materials.Find(ColorMaterialName(orange)), nullptr);
  EXPECT_EQ(ColorMaterialFor(materials, orange), ColorMaterialName(orange));
  ASSERT_NE(materials.Find(ColorMaterialName(orange)), nullptr);
  ExpectColor(materials.Find(ColorMaterialName(orange))->Front.Diffuse, Bytes(255, 128, 0));
  const int count = materials.Count();
  ColorMaterialFor(materials, orange);
  EXPECT_EQ(materials.Count(), count);
  // A number that is no direct colour gets no material of its own.
  EXPECT_EQ(ColorMaterialFor(materials, 600), "Color600");
  EXPECT_EQ(materials.Find("Color600"), nullptr);
}

TEST_F(AppliedColorsTest, EdgesComeFromTheLibraryElseFromColour24) {
  ExpectColor(At(0).Edge, Bytes(0x80, 0x80, 0x80));
  ExpectColor(At(4).Edge, Bytes(0x33, 0x33, 0x33));
  ExpectColor(At(71).Edge, Bytes(0x1B, 0x2A, 0x34));
  ExpectColor(At(47).Edge, Bytes(0xC9, 0xC9, 0xC9));
  for (const int n : {1, 14, 300, 512}) ExpectColor(At(n).Edge, Bytes(51, 51, 51));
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
