#pragma once
// A form with one control of every kind, laid out like the Pawnsmith dialog's first row, whose
// handlers record what they were told. The backend tests show it through the Qt backend.
#include <string>
#include <vector>

#include "scene/Camera.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"
#include "scene/gl/SceneViewer.h"
#include "toolkit/ui/Button.h"
#include "toolkit/ui/ColorDialog.h"
#include "toolkit/ui/ComboBox.h"
#include "toolkit/ui/FloatEdit.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/Label.h"
#include "toolkit/ui/UpDown.h"

namespace pawnsmith::test {

inline constexpr ui::ColorRef kSampleBackground = 0x00336699;  // red 0x99, green 0x66, blue 0x33

class SampleForm : public ui::Form {
public:
  explicit SampleForm(ui::Application& application);

  scene::Scene Scene;
  scene::DummyCube& Target;
  scene::Camera& Camera;
  scene::DummyCube& Figure;

  ui::Label& lblParts = Add<ui::Label>("lblParts");
  ui::ComboBox& cboParts = Add<ui::ComboBox>("cboParts", ui::ComboStyle::DropDownList);
  ui::ComboBox& cboColor = Add<ui::ComboBox>("cboColor", ui::ComboStyle::DropDown);
  ui::FloatEdit& txtAngle = Add<ui::FloatEdit>("txtAngle");
  ui::UpDown& udAngle = Add<ui::UpDown>("udAngle");
  ui::FloatEdit& txtArm = Add<ui::FloatEdit>("txtArm");
  ui::UpDown& udArm = Add<ui::UpDown>("udArm");
  scene::SceneViewer& viewer = Add<scene::SceneViewer>("GLSceneViewer1");
  ui::Button& btnCreate = Add<ui::Button>("btnCreate");
  ui::Button& btnFail = Add<ui::Button>("btnFail");
  ui::Button& btnCancel = Add<ui::Button>("btnCancel");
  ui::ColorDialog& colorDialog = Add<ui::ColorDialog>("ColorDialog1");

  // What the handlers were told, in order ("cboParts 2", "udAngle up", "down 10,20 L", ...).
  std::vector<std::string> Events;
};

}  // namespace pawnsmith::test
