#pragma once
// The view of the scene on the form: a paint box (mouse events: press, move, double-click) that
// shows the scene through its camera on a background colour (a Windows colour value, 0x00BBGGRR).
// Whenever the camera's scene reports a change, or the background changes, the viewer asks its
// backend to draw again (Aspect::Repaint, Aspect::Background through its change hook).
#include "toolkit/scene/Camera.h"
#include "toolkit/scene/Scene.h"
#include "toolkit/ui/PaintBox.h"

namespace pawnsmith::scene {

class SceneViewer : public ui::PaintBox {
public:
  SceneViewer(ui::Form& owner, std::string name) : ui::PaintBox(owner, std::move(name)) {}

  Camera* GetCamera() const { return camera_; }
  void SetCamera(Camera* camera);

  ui::ColorRef BackgroundColor() const { return background_; }
  void SetBackgroundColor(ui::ColorRef color);

private:
  Camera* camera_ = nullptr;
  Subscription subscription_;
  ui::ColorRef background_ = ui::kColorBlack;
};

}  // namespace pawnsmith::scene
