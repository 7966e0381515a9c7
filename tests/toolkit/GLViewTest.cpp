// The OpenGL view as a control of the model: what it asks its backend to draw again, the frame a
// backend asks it for, and its mouse input under the headless driver.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/GLView.h"

namespace pawnsmith::ui {
namespace {

class GLViewModel : public ::testing::Test {
protected:
  GLViewModel() {
    view.SetChangeHook([this](Component&, Aspect aspect) { changes.push_back(aspect); });
  }

  HeadlessApplication app;
  Form form{"frmTest", app};
  GLView& view = form.Add<GLView>("GLView1");
  std::vector<Aspect> changes;
};

TEST_F(GLViewModel, ANewBackgroundAndAnInvalidateAskForAFrameAndTheSameBackgroundDoesNot) {
  EXPECT_EQ(view.BackgroundColor(), kColorBlack);
  view.SetBackgroundColor(0x00336699);
  view.SetBackgroundColor(0x00336699);
  view.Invalidate();
  EXPECT_EQ(view.BackgroundColor(), 0x00336699u);
  EXPECT_EQ(changes, (std::vector<Aspect>{Aspect::Background, Aspect::Repaint}));
}

TEST_F(GLViewModel, AFrameGoesToTheHandlerAsTheBackendAsksForIt) {
  std::vector<GLFrame> frames;
  view.DrawFrame({10, 20, 1});  // nobody listens: nothing happens
  view.OnDrawFrame = [&](GLView& sender, const GLFrame& frame) {
    EXPECT_EQ(&sender, &view);
    frames.push_back(frame);
  };
  view.DrawFrame({354, 498, 2});
  EXPECT_EQ(frames, (std::vector<GLFrame>{{354, 498, 2}}));
}

TEST_F(GLViewModel, TakesTheMouseAsAPaintBoxDoes) {
  std::vector<int> pressedAt;
  view.OnMouseDown = [&](Control&, const MouseEvent& event) { pressedAt.push_back(event.X); };
  view.OnMouseMove = [&](Control&, const MouseEvent& event) { pressedAt.push_back(-event.X); };
  app.SetDriver([](HeadlessUser& u) {
    u.Drag("GLView1", 3, 4, 9, 4, 2);
    u.CloseWindow();
  });
  form.ShowModal();
  EXPECT_EQ(pressedAt, (std::vector<int>{3, -6, -9}));
}

}  // namespace
}  // namespace pawnsmith::ui
