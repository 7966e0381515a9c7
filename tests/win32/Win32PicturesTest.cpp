// The list pictures on Windows: drawn offscreen on the WGL canvas by the preview's renderer, and
// written and read as PNG through GDI+, on a real window station under wine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "base/Errors.h"
#include "tests/support/MissingDependency.h"
#include "scene/offscreen/WglCanvas.h"
#include "tests/support/SquareScene.h"
#include "toolkit/win32/Win32Application.h"

namespace pawnsmith::test {
namespace {

constexpr ui::ColorRef kWhite = 0xFFFFFF;

class Win32PicturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    try {
      app.emplace();
    } catch (const std::exception& e) {
      PAWNSMITH_SKIP_WITHOUT("a display for wine", "Windows opens no window here (" << e.what() << ")");
    }
    canvas.emplace(*app);
    current.emplace(*canvas);
    renderer = offscreen::PictureRenderer::Current();
    ASSERT_EQ(renderer, &*canvas) << "the fixture makes the WGL canvas current, as the plug-in's set-up does";
  }

  void TearDown() override {
    current.reset();
    canvas.reset();
  }

  // The square drawn at that size; skips where WGL is not to be had.
  std::optional<ui::Thumbnail> DrawSquare(int width, int height) {
    try {
      return renderer->Draw(square.Scene, *square.Camera, kWhite, width, height);
    } catch (const Error& e) {
      unavailable = e.what();
      return std::nullopt;
    }
  }

  std::optional<win32::Win32Application> app;
  std::optional<offscreen::WglCanvas> canvas;
  std::optional<offscreen::PictureRendererScope> current;
  offscreen::PictureRenderer* renderer = nullptr;
  SquareScene square;
  std::string unavailable;
};

const std::uint8_t* Pixel(const ui::Thumbnail& picture, int x, int y) {
  return &picture.Rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) +
                        static_cast<std::size_t>(x)) * 4];
}

bool IsRed(const std::uint8_t* p) { return p[0] > 150 && p[1] < 60 && p[2] < 60 && p[3] == 255; }
bool IsWhite(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255; }

TEST_F(Win32PicturesTest, TheSceneIsDrawnOffscreenAtEachSizeTheRightWayUp) {
  // Square and oblong: the rows and columns of the scaled-down frame must not mix.
  for (const auto& [width, height] : {std::pair{32, 32}, std::pair{48, 20}, std::pair{20, 48}}) {
    const auto picture = DrawSquare(width, height);
    if (!picture) PAWNSMITH_SKIP_WITHOUT("WGL (OpenGL under wine)", "no picture can be drawn here: " << unavailable);
    ASSERT_EQ(picture->Width, width);
    ASSERT_EQ(picture->Height, height);
    ASSERT_EQ(picture->Rgba.size(), static_cast<std::size_t>(width * height * 4));
    EXPECT_TRUE(IsRed(Pixel(*picture, width / 2, height / 2))) << width << " x " << height << ": the square is red";
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width - 1, 0}, std::pair{0, height - 1},
                               std::pair{width - 1, height - 1}})
      EXPECT_TRUE(IsWhite(Pixel(*picture, x, y))) << width << " x " << height << " at " << x << "," << y;
    // The square sits in the middle: as much white above it as below, and left as right.
    int top = 0, bottom = 0;
    while (top < height && !IsRed(Pixel(*picture, width / 2, top))) ++top;
    while (bottom < height && !IsRed(Pixel(*picture, width / 2, height - 1 - bottom))) ++bottom;
    EXPECT_LE(std::abs(top - bottom), 1) << width << " x " << height;
  }
  // Drawn twice, the same picture.
  EXPECT_EQ(DrawSquare(32, 32), DrawSquare(32, 32));
}

TEST_F(Win32PicturesTest, APictureWrittenAsPngReadsBackTheSame) {
  const auto picture = DrawSquare(32, 32);
  if (!picture) PAWNSMITH_SKIP_WITHOUT("WGL (OpenGL under wine)", "no picture can be drawn here: " << unavailable);
  const std::string png = renderer->EncodePng(*picture);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const auto back = renderer->DecodePng(png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, *picture);
}

TEST_F(Win32PicturesTest, BytesThatAreNoPngPictureReadAsNothing) {
  ui::Thumbnail small{2, 1, {10, 20, 30, 255, 40, 50, 60, 255}};
  const std::string png = renderer->EncodePng(small);
  ASSERT_EQ(renderer->DecodePng(png), small);
  // A bitmap file GDI+ would read as well: the cache holds PNG alone.
  const std::string bitmap = std::string("BM") + std::string(60, '\0');
  for (const auto& [what, bytes] : {std::pair<const char*, std::string>{"empty", ""},
                                    {"text", "not a picture"},
                                    {"a bitmap file", bitmap},
                                    {"a PNG cut short", png.substr(0, png.size() / 2)},
                                    {"the PNG signature alone", png.substr(0, 8)}})
    EXPECT_FALSE(renderer->DecodePng(bytes).has_value()) << what;
}

TEST_F(Win32PicturesTest, WithOpenGLTurnedOffDrawingIsAnErrorThatSaysSo) {
  app->SetOpenGLAllowed(false);
  try {
    renderer->Draw(square.Scene, *square.Camera, kWhite, 32, 32);
    ADD_FAILURE() << "drew without OpenGL";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("OpenGL is turned off"), std::string::npos) << e.what();
  }
  app->SetOpenGLAllowed(true);
  if (!DrawSquare(32, 32)) PAWNSMITH_SKIP_WITHOUT("WGL (OpenGL under wine)", "no picture can be drawn here: " << unavailable);
}

}  // namespace
}  // namespace pawnsmith::test
