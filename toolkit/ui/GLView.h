#pragma once
// A paint box drawn with OpenGL. Its backend makes an OpenGL context current and asks the view
// to draw one frame of a given size in device pixels into it (DrawFrame): the Qt backend into
// its OpenGL widget, the Win32 one into a hidden window whose frame it shows through GDI. A
// backend that draws the frame larger than it shows it (to smooth the edges where it has no
// multisampling) says by how much, so that lines drawn at that width keep their weight.
//
// The background colour (a Windows colour value, 0x00BBGGRR) is what a frame is cleared to and
// what a backend without OpenGL shows instead, with a message saying why. A new colour, or
// Invalidate, asks the backend to draw again (Aspect::Background, Aspect::Repaint).
#include <functional>

#include "toolkit/ui/Color.h"
#include "toolkit/ui/PaintBox.h"

namespace pawnsmith::ui {

// One frame to draw, in device pixels, into the framebuffer of the current context.
struct GLFrame {
  int Width = 0;
  int Height = 0;
  // How many drawn pixels stand for one shown pixel each way: a line as wide as this looks one
  // pixel wide once the frame is scaled down.
  float LineScale = 1;
  bool operator==(const GLFrame&) const = default;
};

class GLView : public PaintBox {
public:
  using FrameHandler = std::function<void(GLView& sender, const GLFrame& frame)>;

  GLView(Form& owner, std::string name) : PaintBox(owner, std::move(name)) {}

  ColorRef BackgroundColor() const { return background_; }
  void SetBackgroundColor(ColorRef color);

  // Draws what the view shows; a view of its own kind draws itself, a plain one calls
  // OnDrawFrame. The backend calls it with its context current.
  virtual void DrawFrame(const GLFrame& frame);
  FrameHandler OnDrawFrame;

private:
  ColorRef background_ = kColorBlack;
};

}  // namespace pawnsmith::ui
