// What pawnsmith render's pictures show, measured on them: each colour as the library defines it,
// the figure filling the picture whole with a margin, each named view from its side, a clear
// background with an alpha channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "tests/render/RenderRun.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {
namespace {

constexpr int kSide = 240;

std::vector<std::string> Look(const TempFolder& temp, const std::string& name) {
  return {"--ldraw", SharedLDrawLibrary().string(), "--config", PAWNSMITH_SHIPPED_MINIPART, "--size",
          std::to_string(kSide) + "x" + std::to_string(kSide), "--output", (temp / name).string()};
}

Png RenderFigure(const TempFolder& temp, std::vector<std::string> options, const std::string& name = "f.png") {
  std::vector<std::string> arguments = Look(temp, name);
  arguments.insert(arguments.end(), options.begin(), options.end());
  const Result result = Render(arguments);
  EXPECT_EQ(result.code, 0) << result.err;
  return ReadPng(temp / name);
}

// The torso's pixels: those that change when only the torso's colour does. The median of each
// channel over them.
std::array<int, 3> TorsoMedian(const TempFolder& temp, int color) {
  const std::vector<std::string> front{"--view", "front", "--background", "FFFFFF"};
  auto options = front;
  options.insert(options.end(), {"--color", "torso=" + std::to_string(color)});
  const Png shown = RenderFigure(temp, options, "shown.png");
  options = front;
  options.insert(options.end(), {"--color", "torso=2"});  // green: far from each colour tried
  const Png other = RenderFigure(temp, options, "other.png");
  std::array<std::vector<int>, 3> channels;
  for (int y = 0; y < shown.Height; ++y)
    for (int x = 0; x < shown.Width; ++x) {
      const std::uint8_t* p = shown.At(x, y);
      const std::uint8_t* q = other.At(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
      for (int c = 0; c < 3; ++c) channels[static_cast<std::size_t>(c)].push_back(p[c]);
    }
  std::array<int, 3> median{};
  for (int c = 0; c < 3; ++c) {
    auto& values = channels[static_cast<std::size_t>(c)];
    EXPECT_GT(values.size(), 1000u) << "the torso shows";
    if (values.empty()) return median;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    median[static_cast<std::size_t>(c)] = values[values.size() / 2];
  }
  return median;
}

// A torso seen from the front shows its colour as LDConfig.ldr gives it, within a fifth in each
// channel (at least 8 of 255, for a channel near 0): plain, the table's old numbers among them,
// translucent (over the white background and the figure's inside) and chrome.
TEST(RenderPicturesTest, ATorsoShowsItsColourAsTheLibraryDefinesIt) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const struct {
    int Color;
    std::uint32_t Value;
    const char* Name;
  } cases[] = {{326, 0xE2F99A, "Yellowish Green"},
               {484, 0x91501C, "Dark Orange"},
               {378, 0x708E7C, "Sand Green"},
               {4, 0xB40000, "Red"},
               {39, 0xC1DFF0, "Trans Very Light Blue"},
               {383, 0xCECECE, "Chrome Silver"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::array<int, 3> median = TorsoMedian(temp, c.Color);
    RecordProperty(std::string("median_") + std::to_string(c.Color),
                   std::to_string(median[0]) + "," + std::to_string(median[1]) + "," + std::to_string(median[2]));
    for (int channel = 0; channel < 3; ++channel) {
      const int expected = static_cast<int>((c.Value >> (16 - 8 * channel)) & 0xFF);
      EXPECT_NEAR(median[static_cast<std::size_t>(channel)], expected, std::max(expected / 5.0, 8.0))
          << "channel " << channel;
    }
  }
}

std::string ReadBytes(const std::filesystem::path& path) { return ReadTextFile(path); }

struct Extent {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

// The rows and columns that are not the background (the picture's corner).
Extent FigureExtent(const Png& png) {
  const std::uint8_t* background = png.At(0, 0);
  Extent e;
  for (int y = 0; y < png.Height; ++y)
    for (int x = 0; x < png.Width; ++x) {
      const std::uint8_t* p = png.At(x, y);
      if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) < 8)
        continue;
      e = {std::min(e.Left, x), std::min(e.Top, y), std::max(e.Right, x), std::max(e.Bottom, y)};
    }
  return e;
}

// The picture frames the figure as posed and viewed: nothing is cut (a margin of background all
// round), and the figure fills most of the picture's height or width.
TEST(RenderPicturesTest, TheFigureFillsThePictureWholeWithAMargin) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const struct {
    const char* Name;
    std::vector<std::string> Options;
  } cases[] = {
      {"the default figure", {}},
      {"the default figure from the front", {"--view", "front"}},
      {"the knight with his sword raised", {"--template", "Knight", "--angle", "right-arm=60"}},
      {"a tall plume", {"--part", "hat=89520", "--part", "hat-accessory=64647"}},
      {"from above and behind", {"--view", "150,40", "--angle", "left-arm=90"}},
      {"wide", {"--size", "320x120"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Png png = RenderFigure(temp, c.Options);
    const Extent e = FigureExtent(png);
    ASSERT_GE(e.Right, 0) << "no figure";
    constexpr int kMargin = 2;
    EXPECT_GE(e.Left, kMargin);
    EXPECT_GE(e.Top, kMargin);
    EXPECT_LT(e.Right, png.Width - kMargin);
    EXPECT_LT(e.Bottom, png.Height - kMargin);
    const double height = (e.Bottom - e.Top + 1) / static_cast<double>(png.Height);
    const double width = (e.Right - e.Left + 1) / static_cast<double>(png.Width);
    EXPECT_GE(std::max(height, width), 0.85) << "height " << height << ", width " << width;
  }
  // The default figure, taller than wide, fills the height.
  const Extent e = FigureExtent(RenderFigure(temp, {}));
  EXPECT_GE((e.Bottom - e.Top + 1) / static_cast<double>(kSide), 0.85);
}

// Each named view looks from where it says: round the figure it stands taller than wide, from
// above and below it lies wider than deep; the middle of the picture is the torso from round
// about, the top of the head from above, the legs' undersides from below. The side is the left.
TEST(RenderPicturesTest, EachNamedViewLooksFromWhereItSays) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  enum Colour { Red, Yellow, Blue };
  const struct {
    const char* View;
    bool Tall;
    Colour Middle;
  } cases[] = {{"front", true, Red},  {"back", true, Red},    {"left", true, Red},    {"right", true, Red},
               {"side", true, Red},   {"top", false, Yellow}, {"bottom", false, Blue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.View);
    const Png png = RenderFigure(temp, {"--view", c.View, "--background", "FFFFFF"}, std::string(c.View) + ".png");
    const Extent e = FigureExtent(png);
    ASSERT_GE(e.Right, 0) << "no figure";
    const int width = e.Right - e.Left + 1, height = e.Bottom - e.Top + 1;
    EXPECT_EQ(height > width, c.Tall) << width << "x" << height;
    // The middle third each way, by the colour most of it shows.
    std::array<int, 3> counts{};
    for (int y = e.Top + height / 3; y < e.Bottom - height / 3; ++y)
      for (int x = e.Left + width / 3; x < e.Right - width / 3; ++x) {
        const std::uint8_t* p = png.At(x, y);
        if (p[0] > 120 && p[1] < 80 && p[2] < 80) ++counts[Red];
        if (p[0] > 150 && p[1] > 120 && p[2] < 90) ++counts[Yellow];
        if (p[2] > 120 && p[0] < 100) ++counts[Blue];
      }
    EXPECT_EQ(std::max_element(counts.begin(), counts.end()) - counts.begin(), c.Middle)
        << "red " << counts[Red] << ", yellow " << counts[Yellow] << ", blue " << counts[Blue];
  }
  EXPECT_TRUE(ReadBytes(temp / "side.png") == ReadBytes(temp / "left.png"));
}

// A clear background: an alpha channel that is 0 round the figure and 255 on it, the figure's
// colours the same as on a coloured background.
TEST(RenderPicturesTest, ATransparentBackgroundWritesAnAlphaChannel) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  std::vector<std::string> arguments = Look(temp, "clear.png");
  arguments.insert(arguments.end(), {"--background", "transparent"});
  ASSERT_EQ(Render(arguments).code, 0);
  const Png clear = ReadPng(temp / "clear.png", /*alpha=*/true);
  const Png opaque = RenderFigure(temp, {"--background", "FFFFFF"});
  int covered = 0, uncovered = 0, differing = 0;
  for (int y = 0; y < clear.Height; ++y)
    for (int x = 0; x < clear.Width; ++x) {
      const std::uint8_t* p = clear.At(x, y);
      if (p[3] == 0) ++uncovered;
      if (p[3] != 255) continue;
      ++covered;
      const std::uint8_t* q = opaque.At(x, y);
      differing += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 6;
    }
  EXPECT_EQ(clear.At(0, 0)[3], 0);
  EXPECT_GT(covered, clear.Width * clear.Height / 5);
  EXPECT_GT(uncovered, clear.Width * clear.Height / 5);
  EXPECT_LT(differing, covered / 50);
}

// Every way pawnsmith figure has to start a figure draws it: a random figure, a template and a
// figure of a document give the very picture of the same figure's lines found in a document.
TEST(RenderPicturesTest, EveryFigureOptionDraws) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  TempFolder temp;
  const std::string library = SharedLDrawLibrary().string();
  const struct {
    const char* Name;
    std::vector<std::string> Figure;
  } cases[] = {{"random", {"--random", "7", "--ldraw", library}},
               {"random with a lock", {"--random", "11", "--lock", "torso", "--ldraw", library}},
               {"template", {"--template", "Knight", "--angle", "right-arm=60"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> figure{"--config", PAWNSMITH_SHIPPED_MINIPART};
    figure.insert(figure.end(), c.Figure.begin(), c.Figure.end());
    std::vector<std::string_view> views(figure.begin(), figure.end());
    std::ostringstream lines, err;
    ASSERT_EQ(app::RunFigureCommand(views, lines, err), 0) << err.str();
    WriteTextFile(temp / "document.ldr", "0 A document\r\n" + lines.str());

    std::vector<std::string> options(c.Figure.begin(), c.Figure.end());
    std::erase(options, "--ldraw");
    std::erase(options, library);  // render's own --ldraw names the library
    RenderFigure(temp, options, "direct.png");
    RenderFigure(temp, {"--from", (temp / "document.ldr").string()}, "found.png");
    EXPECT_TRUE(ReadBytes(temp / "direct.png") == ReadBytes(temp / "found.png"));
  }
}

}  // namespace
}  // namespace pawnsmith::test
