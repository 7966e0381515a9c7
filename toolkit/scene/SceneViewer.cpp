/*
 * Ties the viewer's redraws to the scene its camera belongs to.
 */
#include "toolkit/scene/SceneViewer.h"

namespace pawnsmith::scene {

void SceneViewer::SetCamera(Camera* camera) {
  camera_ = camera;
  // Assigning drops the previous scene's subscription. The callback holds this, which is sound
  // because subscription_ ends with the viewer.
  subscription_ = camera ? camera->GetScene().Subscribe([this] { Invalidate(); }) : Subscription();
  Invalidate();
}

void SceneViewer::SetBackgroundColor(ui::ColorRef color) {
  if (color == background_) return;
  background_ = color;
  Changed(ui::Aspect::Background);
}

}  // namespace pawnsmith::scene
