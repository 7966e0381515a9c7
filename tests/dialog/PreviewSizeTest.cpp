// The dialog that grows: the preview takes the room, every other control keeps its place, the
// size comes back at the next activation; the camera keeps the figure framed as the user turns
// it, and the wheel zooms.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "dialog/DialogSize.h"
#include "dialog/PreviewLayout.h"
#include "scene/Footprint.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

namespace fs = std::filesystem;

// One settings folder serves several activations in a test, so what one dialog writes on closing
// is what the next one reads on opening.
class PreviewSizeTest : public DialogTest {
protected:
  // The dialog with a user's settings folder of the test's own.
  TfrmMinifig& OpenWithUser() {
    host.WriteSettings(settings);
    // The headless user was built on the old dialog and goes first. The old dialog then goes
    // before make_unique runs, so the two dialogs do not live side by side.
    person_.reset();
    dialog.reset();
    const auto base = host.Sources();
    const std::string userMiniPart = (user_.Path() / "pawnsmith" / "MiniPart.ini").string();
    // The lambda holds copies of the source function and the path, so it does not depend on this
    // function's locals. Only the user's MiniPart.ini path is replaced; the other sources stay the
    // host's.
    dialog = std::make_unique<TfrmMinifig>(app, [base, userMiniPart](MessageReporter* messages) {
      ConfigurationSources sources = base(messages);
      sources.UserMiniPartPath = userMiniPart;
      return sources;
    });
    person_.emplace(app, *dialog);
    return *dialog;
  }
  // Tests look for Dialog.ini straight after this call, so the size has to be on disk once the
  // dialog is destroyed.
  void Close() {
    person_.reset();
    dialog.reset();
  }
  fs::path SizeFile() const { return user_.Path() / "pawnsmith" / "Dialog.ini"; }
  ui::HeadlessUser& Person() { return *person_; }

  std::map<std::string, ui::Bounds> ControlPlaces() const {
    std::map<std::string, ui::Bounds> places;
    for (const ui::Control* control : dialog->Controls())
      if (control != &dialog->GLSceneViewer1) places[control->Name()] = control->GetBounds();
    return places;
  }

  // Where the figure lies in the viewer's frame.
  scene::PixelBox FigureBox() const {
    return scene::Footprint(dialog->GLScene1, dialog->GLCamera1, dialog->GLSceneViewer1.Width(),
                            dialog->GLSceneViewer1.Height(), 0);
  }
  // The figure must clear all four borders and fill at least 85 percent of the frame in one
  // direction; the other may stay emptier. In a frame of 400 x 500 that means 340 pixels wide or
  // 425 high.
  void ExpectFramed(const std::string& what) const {
    SCOPED_TRACE(what);
    const scene::PixelBox box = FigureBox();
    const int width = dialog->GLSceneViewer1.Width(), height = dialog->GLSceneViewer1.Height();
    EXPECT_GT(box.Left, 0);
    EXPECT_GT(box.Bottom, 0);
    EXPECT_LT(box.Right, width);
    EXPECT_LT(box.Top, height);
    EXPECT_TRUE(box.Right - box.Left >= width * 85 / 100 || box.Top - box.Bottom >= height * 85 / 100)
        << box.Right - box.Left << " x " << box.Top - box.Bottom << " of " << width << " x " << height;
  }

  TempFolder user_;
  // Empty until a dialog is open. As a member of the derived class it is destroyed before the
  // inherited dialog it refers to.
  std::optional<ui::HeadlessUser> person_;
};

TEST_F(PreviewSizeTest, ResizedThePreviewGrowsAndEveryOtherControlKeepsItsPlace) {
  TfrmMinifig& form = OpenWithUser();
  ASSERT_TRUE(app.Messages().empty()) << MessagesText(app);
  const int firstWidth = form.ClientWidth(), firstHeight = form.ClientHeight();
  EXPECT_TRUE(form.Resizable());
  EXPECT_EQ(form.MinClientWidth(), firstWidth);
  EXPECT_EQ(form.MinClientHeight(), firstHeight);
  EXPECT_EQ(form.GLSceneViewer1.GetBounds(), kPreviewPlace);
  const auto places = ControlPlaces();
  ExpectFramed("first size");

  const struct {
    int Width, Height;
  } sizes[] = {{1200, 900}, {850, 700}, {firstWidth + 300, firstHeight}, {1600, 1000}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
    Person().ResizeWindow(size.Width, size.Height);
    EXPECT_EQ(form.ClientWidth(), size.Width);
    const ui::Bounds preview = form.GLSceneViewer1.GetBounds();
    // Width must grow and height need only hold, because one of the sizes adds 300 pixels of width
    // and no height.
    EXPECT_GT(preview.Width, kPreviewPlace.Width);
    EXPECT_GE(preview.Height, kPreviewPlace.Height);
    EXPECT_LE(preview.Left + preview.Width, size.Width);
    EXPECT_LE(preview.Top + preview.Height, size.Height);
    EXPECT_EQ(ControlPlaces(), places);
    // The preview covers no other control.
    for (const auto& [name, b] : places) {
      const auto& control = form.Get<ui::Control>(name);
      if (!control.Visible()) continue;
      // Two rectangles are apart when one ends where the other starts, or earlier, on either axis:
      // a control with Left 10 and Width 90 is clear of a preview whose Left is 100.
      const bool apart = b.Left >= preview.Left + preview.Width || preview.Left >= b.Left + b.Width ||
                         b.Top >= preview.Top + preview.Height || preview.Top >= b.Top + b.Height;
      EXPECT_TRUE(apart) << name;
    }
    ExpectFramed("resized");
  }
  // At 1200 x 900 the column right of the controls shows the figure largest.
  Person().ResizeWindow(1200, 900);
  // The preview begins where the first client width ended and keeps one margin to the top, right
  // and bottom.
  EXPECT_EQ(form.GLSceneViewer1.GetBounds(), (ui::Bounds{firstWidth, kPreviewMargin, 1200 - firstWidth - kPreviewMargin, 900 - 2 * kPreviewMargin}));
  // Never below the first size.
  Person().ResizeWindow(300, 200);
  EXPECT_EQ(form.ClientWidth(), firstWidth);
  EXPECT_EQ(form.ClientHeight(), firstHeight);
  EXPECT_EQ(form.GLSceneViewer1.GetBounds(), kPreviewPlace);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(PreviewSizeTest, TheSizeComesBackAtTheNextActivation) {
  OpenWithUser();
  Close();
  EXPECT_FALSE(fs::exists(SizeFile())) << "the first size is not written";

  OpenWithUser();
  Person().ResizeWindow(1200, 900);
  Close();
  ASSERT_TRUE(fs::exists(SizeFile()));
  EXPECT_EQ(ReadDialogSize(SizeFile().string()), (ClientSize{1200, 900}));

  TfrmMinifig& again = OpenWithUser();
  EXPECT_EQ(again.ClientWidth(), 1200);
  EXPECT_EQ(again.ClientHeight(), 900);
  EXPECT_GT(again.GLSceneViewer1.Width(), kPreviewPlace.Width);
  ExpectFramed("restored");
  Close();

  // A damaged or too small size costs nothing: the dialog opens at least at its first size.
  WriteTextFile(SizeFile(), "[Dialog]\r\nWidth=abc\r\nHeight=900\r\n");
  // The width is no number, so it falls back to the built-in one although the height beside it is
  // readable.
  EXPECT_EQ(OpenWithUser().ClientWidth(), kDialogClientWidth);
  Close();
  WriteTextFile(SizeFile(), "[Dialog]\r\nWidth=100\r\nHeight=100\r\n");
  TfrmMinifig& small = OpenWithUser();
  EXPECT_EQ(small.ClientWidth(), kDialogClientWidth);
  EXPECT_EQ(small.ClientHeight(), kDialogClientHeight + kFigureStripHeight);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

TEST_F(PreviewSizeTest, TheFigureStaysFramedAsTheUserTurnsItAndTheWheelZooms) {
  TfrmMinifig& form = OpenWithUser();
  for (int step = 0; step < 12; ++step) {
    // At one degree a pixel, twelve drags of 30 pixels go once round the figure, each rising 4
    // pixels as well, so the framing is tested from every side.
    Person().Drag("GLSceneViewer1", 100, 100, 130, 96, 3);
    ExpectFramed("turned " + std::to_string(step));
  }
  Person().Drag("GLSceneViewer1", 100, 100, 100, 40, 3);  // from above
  ExpectFramed("from above");
  Person().ReplaceText("txtRArm", "60");  // a raised arm is framed too
  ExpectFramed("arm raised");

  const scene::PixelBox framed = FigureBox();
  const float lens = form.GLCamera1.FocalLength();
  Person().Wheel("GLSceneViewer1", 80, 120, 3);
  EXPECT_GT(form.GLCamera1.FocalLength(), lens * 1.3f);
  Person().Wheel("GLSceneViewer1", 80, 120, -3);
  // Zooming in and out again may leave a rounding error, so the lens is compared within a
  // ten-thousandth of its length; the box must match exactly.
  EXPECT_NEAR(form.GLCamera1.FocalLength(), lens, lens * 1e-4f);
  EXPECT_EQ(FigureBox(), framed);
  // The zoom stays as the figure changes.
  Person().Wheel("GLSceneViewer1", 80, 120, 2);
  const float zoomedLens = form.GLCamera1.FocalLength();
  Person().ReplaceText("txtRArm", "30");
  // The lowered arm is framed anew, which may shift the lens a little, so a ratio within 0.2 of 1
  // is accepted.
  EXPECT_NEAR(form.GLCamera1.FocalLength() / zoomedLens, 1, 0.2);
  EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);
}

}  // namespace
}  // namespace pawnsmith::test
