// The list pictures on the desktop: drawn offscreen on the Qt canvas and written and read as PNG,
// shown as the icons of a list's entries, the open list telling which rows show, and the idle
// steps run by Qt's event loop.
#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "scene/offscreen/QtCanvas.h"
#include "toolkit/qt/QtApplication.h"
#include "tests/desktop/QtTestSupport.h"
#include "tests/desktop/SampleForm.h"
#include "tests/desktop/XvfbServer.h"
#include "tests/support/SquareScene.h"

namespace pawnsmith::test {
namespace {

constexpr int kSide = 32;
// All three channels are 255, so the corner checks do not depend on the order of the colour bytes.
constexpr ui::ColorRef kWhite = 0xFFFFFF;

class ListPicturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    PAWNSMITH_REQUIRE_TEST_DISPLAY();
    // Qt needs its application object before any widget or pixmap is made, so this comes before
    // the rest of the set-up.
    TestQApplication();
    application = std::make_unique<qt::QtApplication>();
    canvas = std::make_unique<offscreen::QtCanvas>();
    current.emplace(*canvas);
  }
  // The scope goes before the canvas it refers to, so a destroyed canvas is never the current
  // renderer. After a skipped SetUp both are empty and the resets do nothing.
  void TearDown() override {
    current.reset();
    canvas.reset();
  }
  std::unique_ptr<qt::QtApplication> application;
  // The plug-in's set-up makes the Qt canvas the current picture renderer; so does the fixture.
  std::unique_ptr<offscreen::QtCanvas> canvas;
  std::optional<offscreen::PictureRendererScope> current;
};

// Four bytes a pixel, row after row: in a picture 32 wide, (16, 16) starts at (16 * 32 + 16) * 4 =
// 2112. The pointer is into the picture and lasts no longer than it; x and y are not checked.
const std::uint8_t* Pixel(const ui::Thumbnail& picture, int x, int y) {
  return &picture.Rgba[(static_cast<std::size_t>(y) * picture.Width + x) * 4];
}

TEST_F(ListPicturesTest, TheQtCanvasDrawsOffscreenAndItsPngReadsBackTheSame) {
  auto* renderer = offscreen::PictureRenderer::Current();
  ASSERT_EQ(renderer, canvas.get()) << "the fixture makes the Qt canvas current";
  SquareScene square;
  const ui::Thumbnail picture = renderer->Draw(square.Scene, *square.Camera, kWhite, kSide, kSide);
  ASSERT_EQ(picture.Width, kSide);
  ASSERT_EQ(picture.Height, kSide);
  ASSERT_EQ(picture.Rgba.size(), std::size_t{kSide * kSide * 4});
  const std::uint8_t* centre = Pixel(picture, kSide / 2, kSide / 2);
  // A factor of two rather than an exact colour leaves room for shading of the square.
  EXPECT_GT(centre[0], 2 * centre[1]) << "the square is red";
  EXPECT_GT(centre[0], 2 * centre[2]);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kSide - 1, 0}, std::pair{0, kSide - 1}}) {
    const std::uint8_t* corner = Pixel(picture, x, y);
    EXPECT_EQ(corner[0], 255) << x << "," << y;
    EXPECT_EQ(corner[1], 255) << x << "," << y;
    EXPECT_EQ(corner[2], 255) << x << "," << y;
  }
  // Drawn twice, the same picture (the framebuffer is kept and cleared each time).
  EXPECT_EQ(renderer->Draw(square.Scene, *square.Camera, kWhite, kSide, kSide), picture);

  const std::string png = renderer->EncodePng(picture);
  // A PNG file starts with one byte that is not a letter, then "PNG", hence the offset of 1.
  ASSERT_EQ(png.substr(1, 3), "PNG");
  const auto back = renderer->DecodePng(png);
  ASSERT_TRUE(back.has_value());
  // PNG is lossless, so size and every byte must come back equal, not merely close.
  EXPECT_EQ(*back, picture);
  EXPECT_FALSE(renderer->DecodePng("not a picture").has_value());
}

// Alpha is 255 throughout, so the icon shows exactly the given colour with nothing mixed in from
// behind.
ui::Thumbnail Filled(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  ui::Thumbnail picture{16, 16, {}};
  for (int i = 0; i < 16 * 16; ++i) picture.Rgba.insert(picture.Rgba.end(), {red, green, blue, 255});
  return picture;
}

TEST_F(ListPicturesTest, AListShowsTheModelsPicturesAsItsEntriesIcons) {
  SampleForm form(*application);
  QColor shownMango, shownApple;
  bool zebraBare = false, mangoGone = false;
  QSize iconSize;
  ShowAndDrive(form, [&](QDialog& dialog) {
    auto& combo = *dialog.findChild<QComboBox*>("cboParts");
    const int mango = form.cboParts.IndexOf(std::string("Mango\x95m"));
    // The literal is in two pieces because a hex escape takes all the hex digits that follow:
    // "\x95a" would be read as one escape. The m of "Mango" is no hex digit and needs no split.
    const int apple = form.cboParts.IndexOf(std::string("apple\x95" "a"));
    form.cboParts.SetItemPicture(form.cboParts.Item(mango), Filled(255, 200, 0));
    form.cboParts.SetItemPicture(form.cboParts.Item(apple), Filled(0, 128, 0));
    iconSize = combo.iconSize();
    // The model's index is used on the Qt combo box too, so both must hold the entries in the same
    // order. This pixel has to be read before the picture is cleared below.
    shownMango = combo.itemIcon(mango).pixmap(16, 16).toImage().pixelColor(8, 8);
    shownApple = combo.itemIcon(apple).pixmap(16, 16).toImage().pixelColor(8, 8);
    zebraBare = combo.itemIcon(form.cboParts.IndexOf(std::string("Zebra\x95z"))).isNull();
    form.cboParts.ClearItemPicture(form.cboParts.Item(mango));
    mangoGone = combo.itemIcon(mango).isNull();
  });
  EXPECT_EQ(iconSize, QSize(16, 16));
  EXPECT_EQ(shownMango, QColor(255, 200, 0));
  EXPECT_EQ(shownApple, QColor(0, 128, 0));
  EXPECT_TRUE(zebraBare);
  EXPECT_TRUE(mangoGone);
}

TEST_F(ListPicturesTest, OpeningAListTellsWhichRowsShow) {
  SampleForm form(*application);
  // Neither -1 can pass the checks at the end, so a handler that is never called fails the test.
  int first = -1, shown = -1;
  form.cboParts.OnListOpened = [&](ui::ComboBox&, int firstRow, int rows) {
    first = firstRow;
    shown = rows;
  };
  ShowAndDrive(form, [&](QDialog& dialog) {
    auto& combo = *dialog.findChild<QComboBox*>("cboParts");
    combo.showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(combo.view()->isVisible(), 2000);
    combo.hidePopup();
  });
  EXPECT_EQ(first, 0);
  EXPECT_EQ(shown, form.cboParts.ItemCount()) << "a short list shows all its entries";
}

TEST_F(ListPicturesTest, IdleStepsRunFromTheEventLoopWhileTheDialogIsOpen) {
  SampleForm form(*application);
  int steps = 0;
  bool doneWhileOpen = false;
  ShowAndDrive(form, [&](QDialog&) {
    // The task asks to be run again while it returns true: calls one to four do, the fifth returns
    // false. A count of exactly 5 also shows that a finished task is not called again.
    application->AddIdleTask([&] { return ++steps < 5; });
    ProcessEventsFor(200);
    // Read inside the driver, while the dialog is still open; read afterwards, it could not tell
    // when the steps had run.
    doneWhileOpen = !application->HasIdleWork();
  });
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(doneWhileOpen);
}

}  // namespace
}  // namespace pawnsmith::test
