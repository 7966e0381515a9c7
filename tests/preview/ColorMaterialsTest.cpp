/*
 * Fills a material library with the built-in colour table and looks the entries up by name, from
 * "Color0" to "Color512". The fixture builds the table anew before each test, and At turns a
 * number into the name to find. Expected colours are written in bytes and compared with the 0 to 1
 * floats the materials hold. The last test runs the creation again over a filled library.
 */
#include "preview/ColorMaterials.h"

#include <gtest/gtest.h>

#include "scene/MaterialLibrary.h"

namespace pawnsmith {
namespace {

using scene::Blending;

struct Expected {
  int Number;
  float Red, Green, Blue, Alpha;  // in bytes; halves for mixed colours
  Blending Blend;
};

constexpr Blending O = Blending::Opaque, T = Blending::Transparency;

class ColorMaterialsTest : public testing::Test {
protected:
  void SetUp() override { CreateColorMaterials(library_); }
  const scene::Material& At(int n) {
    const scene::Material* m = library_.Find("Color" + std::to_string(n));
    EXPECT_NE(m, nullptr) << n;
    return *m;
  }
  scene::MaterialLibrary library_;
};

TEST_F(ColorMaterialsTest, OneMaterialPerNumberFrom0To512) {
  EXPECT_EQ(library_.Count(), 513);
  for (int n = 0; n <= 512; ++n) EXPECT_EQ(library_.At(n).Name, "Color" + std::to_string(n));
  EXPECT_EQ(library_.Find("Color513"), nullptr);
  EXPECT_EQ(library_.Find("Color-1"), nullptr);
  // Names are matched as text, so a leading zero makes a different name although the number is the
  // same.
  EXPECT_EQ(library_.Find("Color016"), nullptr);
}

TEST_F(ColorMaterialsTest, PlainTranslucentAndMixedColours) {
  // The mixed rows split number - 256 into 16 * first + second: 300 leaves 44, which is 2 * 16 +
  // 12, so it is the mean of 2 and 12. The last number, 512, leaves 256, so its pair is 16 and 0.
  const Expected cases[] = {
      {0, 51, 51, 51, 255, O},        {1, 0, 51, 178, 255, O},
      {14, 255, 229, 0, 255, O},      {15, 255, 255, 255, 255, O},
      {16, 51, 51, 51, 255, O},       {24, 51, 51, 51, 255, O},
      {26, 255, 51, 153, 255, O},     {28, 204, 170, 102, 255, O},
      {31, 51, 51, 51, 255, O},       {32, 102, 102, 102, 100, T},
      {33, 0, 0, 153, 110, T},        {46, 240, 196, 0, 110, T},
      {47, 255, 255, 255, 110, T},    {48, 51, 51, 51, 255, O},
      {57, 255, 102, 0, 110, T},      {58, 51, 51, 51, 255, O},
      {255, 51, 51, 51, 255, O},      {256, 51, 51, 51, 255, O},
      {270, 153, 140, 25.5f, 255, O},  // the mean of 0 and 14
      {271, 153, 153, 153, 255, O},   // 0 and 15
      {300, 127.5f, 63.5f, 25.5f, 255, O},  // 2 and 12
      {334, 240, 176, 51, 255, O},    {382, 204, 170, 102, 255, O},
      {383, 204, 204, 204, 255, O},   {494, 204, 204, 204, 255, O},
      {495, 255, 242, 127.5f, 255, O},     // 14 and 15
      {511, 255, 255, 255, 255, O},   // 15 and 15
      {512, 51, 51, 51, 255, O},      // 16 and 0
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.Number);
    const scene::Material& m = At(e.Number);
    // Mixed colours are the mean of the stored floats, not of the bytes.
    auto component = [](float bytes) {
      // A half such as 25.5 is cut to 25, then rebuilt as the mean of 25 / 255 and 26 / 255. A
      // whole value such as 140 survives the cut and is simply divided.
      const float whole = static_cast<float>(static_cast<int>(bytes));
      if (whole == bytes) return bytes / 255.0f;
      return (whole / 255.0f + (whole + 1) / 255.0f) / 2;
    };
    EXPECT_FLOAT_EQ(m.Front.Ambient.Red, component(e.Red));
    EXPECT_FLOAT_EQ(m.Front.Ambient.Green, component(e.Green));
    EXPECT_FLOAT_EQ(m.Front.Ambient.Blue, component(e.Blue));
    EXPECT_FLOAT_EQ(m.Front.Ambient.Alpha, e.Alpha / 255.0f);
    EXPECT_EQ(m.Blend, e.Blend);
  }
}

TEST_F(ColorMaterialsTest, SeventeenNumbersMixWithWhatLiesBehind) {
  int translucent = 0;
  for (int n = 0; n <= 512; ++n) {
    if (At(n).Blend != Blending::Transparency) continue;
    ++translucent;
    EXPECT_TRUE((n >= 32 && n <= 47) || n == 57) << n;
    EXPECT_LT(At(n).Front.Diffuse.Alpha, 1.0f) << n;
  }
  // 32 to 47 are sixteen numbers, and 57 is one more.
  EXPECT_EQ(translucent, 17);
}

// Plain plastic: the colour as ambient and diffuse, a soft white highlight, no glow.
TEST_F(ColorMaterialsTest, FacesArePlainPlasticWithAHighlight) {
  for (int n : {0, 32, 270, 512}) {
    const scene::Material& m = At(n);
    EXPECT_EQ(m.Front.Diffuse, m.Front.Ambient) << n;
    EXPECT_EQ(m.Front.Emission, (scene::ColorRGBA{0, 0, 0, 1})) << n;
    EXPECT_GT(m.Front.Specular.Red, 0) << n;
    EXPECT_EQ(m.Front.Specular.Red, m.Front.Specular.Blue) << n;
    EXPECT_GT(m.Front.Shininess, 0) << n;
    EXPECT_EQ(m.Back, m.Front) << n;
  }
}

TEST_F(ColorMaterialsTest, MakingThemAgainKeepsOneOfEachInPlace) {
  const scene::Material* before = library_.Find("Color270");
  CreateColorMaterials(library_);
  EXPECT_EQ(library_.Count(), 513);
  // The same address means the existing object was reused, so a pointer taken before the second
  // run still leads to the material.
  EXPECT_EQ(library_.Find("Color270"), before);
}

}  // namespace
}  // namespace pawnsmith
