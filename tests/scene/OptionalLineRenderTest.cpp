// Optional lines drawn offscreen: a cylinder whose outline comes from its optional lines alone,
// wherever the view stands, and lines whose control points the view puts on opposite sides (or
// on the line) that draw nothing. Each picture is held against the same scene without them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/scene/OffscreenScene.h"

namespace pawnsmith::test {
namespace {

constexpr int kSides = 24;
constexpr float kRadius = 40, kHalfHeight = 30;

// Corner i of the cylinder's ring at height y.
Vec3 Corner(int i, float y) {
  const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
  return {kRadius * std::cos(a), y, kRadius * std::sin(a)};
}

// The optional lines of the prism AddPrism makes: one up each corner, its control points the
// corners on either side, as LDraw's cylinders have them.
void AddCylinderOptionalLines(scene::DummyCube& object) {
  const float top = kCentreY - kHalfHeight, bottom = kCentreY + kHalfHeight;
  for (int i = 0; i < kSides; ++i)
    object.OptionalLines().Add(24, ColorMaterialName(24),
                               std::vector<Vec3>{Corner(i, top), Corner(i, bottom), Corner(i - 1, top), Corner(i + 1, top)});
}

// Per column of the middle row, how far two pictures differ (summed over the channels).
std::vector<int> ColumnDifferences(const offscreen::Picture& a, const offscreen::Picture& b) {
  std::vector<int> out;
  for (int x = 0; x < kWidth; ++x) {
    const Rgb p = PixelAt(a, x, kHeight / 2), q = PixelAt(b, x, kHeight / 2);
    out.push_back(std::abs(p.R - q.R) + std::abs(p.G - q.G) + std::abs(p.B - q.B));
  }
  return out;
}

TEST(OffscreenOptionalLines, ACylindersOutlineComesFromItsOptionalLinesFromEveryView) {
  struct Case {
    const char* name;
    ViewAngles view;
  };
  // Each view puts other lines on the outline; the cylinder's lines that face the eye, or face
  // away, must stay undrawn.
  const Case cases[] = {{"head-on", {0, 0}}, {"turned 37 degrees", {37, 0}}, {"from a little above", {0, 20}},
                        {"turned and from below", {-70, -15}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene::Scene view;
    const scene::Camera& eye = PrepareScene(view, c.view);
    auto& cylinder = view.Root().AddChild<scene::DummyCube>("Cylinder");
    AddPrism(cylinder, kSides);
    const offscreen::Picture without = offscreen::RenderOffscreen(view, eye, kWhite, kWidth, kHeight);
    AddCylinderOptionalLines(cylinder);
    const offscreen::Picture with = offscreen::RenderOffscreen(view, eye, kWhite, kWidth, kHeight);

    // The cylinder's extent in the middle row, from the picture without lines.
    const auto [first, last] = MiddleRowExtent(without);
    ASSERT_GT(last - first, 40);
    const std::vector<int> difference = ColumnDifferences(with, without);
    const int edge = (last - first) / 10;
    int left = 0, right = 0, inside = 0;
    for (int x = 0; x < kWidth; ++x) {
      if (x <= first + edge) left = std::max(left, difference[static_cast<std::size_t>(x)]);
      else if (x >= last - edge) right = std::max(right, difference[static_cast<std::size_t>(x)]);
      else inside = std::max(inside, difference[static_cast<std::size_t>(x)]);
    }
    EXPECT_GT(left, 90) << "the left outline";
    EXPECT_GT(right, 90) << "the right outline";
    EXPECT_LE(inside, 3) << "lines across the cylinder's face";
  }
}

TEST_F(OffscreenRenderTest, AnOptionalLineIsDrawnOnlyWithBothControlPointsOnOneSide) {
  struct Case {
    const char* name;
    Vec3 controlA, controlB;  // about a line across the middle of a square facing the camera
    bool drawn;
  };
  const float y = kCentreY;
  const Case cases[] = {
      {"both below", {-5, y + 6, 0}, {5, y + 9, 0}, true},
      {"both above, one beyond the line's end", {-5, y - 6, 0}, {35, y - 2, 0}, true},
      {"one above, one below", {-5, y - 6, 0}, {5, y + 6, 0}, false},
      {"opposite in depth only, so one above one below on screen", {0, y - 3, -10}, {0, y + 3, 10}, false},
      {"one on the line itself", {-5, y, 0}, {5, y + 6, 0}, false},
  };
  auto& square = AddObject("Square");
  AddSquare(square, 15, 0);
  const offscreen::Picture without = Draw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& lines = AddObject(c.name);
    AddSquare(lines, 15, 0);
    lines.OptionalLines().Add(24, ColorMaterialName(24), std::vector<Vec3>{{-20, y, 0}, {20, y, 0}, c.controlA, c.controlB});
    square.SetVisible(false);
    const offscreen::Picture with = Draw();
    square.SetVisible(true);
    lines.SetVisible(false);
    if (!c.drawn) {
      EXPECT_EQ(with.Rgb, without.Rgb);
      continue;
    }
    int darkness = 0;
    for (int row = kHeight / 2 - 3; row <= kHeight / 2 + 3; ++row)
      darkness += PixelAt(without, kWidth / 2, row).Sum() - PixelAt(with, kWidth / 2, row).Sum();
    EXPECT_GT(darkness, 3 * 120);
  }
}

}  // namespace
}  // namespace pawnsmith::test
