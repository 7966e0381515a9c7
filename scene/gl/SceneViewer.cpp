/*
 * Ties a camera's scene to the renderer: scene changes invalidate the view, and each requested
 * frame is rendered anew.
 */
#include "scene/gl/SceneViewer.h"

namespace pawnsmith::scene {

void SceneViewer::SetCamera(Camera* camera) {
  camera_ = camera;
  // Assigning replaces the subscription to the former camera's scene; a null camera leaves none.
  subscription_ = camera ? camera->GetScene().Subscribe([this] { Invalidate(); }) : Subscription();
  Invalidate();
}

void SceneViewer::DrawFrame(const ui::GLFrame& frame) {
  renderer_.SetLineWidth(frame.LineScale);
  const gl::Viewport viewport{frame.Width, frame.Height};
  if (camera_)
    renderer_.Render(camera_->GetScene(), camera_, BackgroundColor(), viewport);
  else
    renderer_.Render(Scene(), nullptr, BackgroundColor(), viewport);
}

}  // namespace pawnsmith::scene
