#pragma once
// The view of the scene on the form: the toolkit's OpenGL view (mouse events: press, move,
// double-click) showing the scene through its camera on the view's background colour, drawn by
// the preview's renderer in every frame the backend asks for. Whenever the camera's scene reports
// a change the viewer asks its backend to draw again.
#include "scene/Camera.h"
#include "scene/Scene.h"
#include "scene/gl/SceneRenderer.h"
#include "toolkit/ui/GLView.h"

namespace pawnsmith::scene {

class SceneViewer : public ui::GLView {
public:
  SceneViewer(ui::Form& owner, std::string name) : ui::GLView(owner, std::move(name)) {}

  Camera* GetCamera() const { return camera_; }
  void SetCamera(Camera* camera);

  void DrawFrame(const ui::GLFrame& frame) override;
  // What the last frame drew.
  const gl::FrameStatistics& LastFrame() const { return renderer_.LastFrame(); }

private:
  Camera* camera_ = nullptr;
  Subscription subscription_;
  gl::SceneRenderer renderer_;
};

}  // namespace pawnsmith::scene
