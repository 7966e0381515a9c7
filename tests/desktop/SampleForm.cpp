/*
 * Builds a small dialog whose handlers append strings to the shared Events list, so that a test
 * can work the controls and then compare what was recorded. The constructor places the controls,
 * fills them, hooks up the handlers and sets up a scene that the viewer shows through the camera.
 * Some handlers also act: they recolour text, move the camera, open the colour dialog, end the
 * modal run or throw.
 */
#include "tests/desktop/SampleForm.h"

#include "base/Errors.h"

namespace pawnsmith::test {

namespace {

// The letters come in a fixed order, whatever the order of pressing: Left with Ctrl gives "LC".
// With nothing held the result is empty, so a Mouse entry then ends in a space.
std::string Flags(ui::ShiftState s) {
  std::string f;
  if (s.Has(ui::ShiftState::Left)) f += 'L';
  if (s.Has(ui::ShiftState::Right)) f += 'R';
  if (s.Has(ui::ShiftState::Shift)) f += 'S';
  if (s.Has(ui::ShiftState::Ctrl)) f += 'C';
  if (s.Has(ui::ShiftState::Alt)) f += 'A';
  return f;
}

std::string Mouse(const char* what, const ui::MouseEvent& e) {
  return std::string(what) + " " + std::to_string(e.X) + "," + std::to_string(e.Y) + " " + Flags(e.Shift);
}

}  // namespace

// Scene is declared before the three references, so it already exists when their initialisers add
// nodes to it. The camera hangs under Target, which makes its position relative to the target.
SampleForm::SampleForm(ui::Application& application)
    : Form("frmSample", application),
      Target(Scene.Root().AddChild<scene::DummyCube>("Target")),
      Camera(Target.AddChild<scene::Camera>("GLCamera1")),
      Figure(Scene.Root().AddChild<scene::DummyCube>("Torso")) {
  SetCaption("Pawnsmith");
  SetClientSize(792, 566);

  lblParts.SetBounds(8, 0, 120, 13);
  lblParts.SetCaption("Parts && &Tools");

  cboParts.SetBounds(8, 16, 337, 21);
  cboParts.SetNameValueSeparator('\x95');
  cboParts.SetFilterable(true);
  cboParts.SetSorted(true);
  // "apple\x95" is split from "a" because a hex escape takes in all hex digits that follow; "z"
  // and "m" are not hex digits and need no split.
  for (const char* entry : {"Zebra\x95z", "apple\x95" "a", "Mango\x95m"}) cboParts.AddItem(entry);
  cboParts.InsertItem(0, "None");
  cboParts.SetItemIndex(1);
  // Hooked up after the initial selection, so the constructor's own SetItemIndex leaves no entry
  // in Events.
  cboParts.OnChange = [this](ui::Control&) { Events.push_back("cboParts " + std::to_string(cboParts.ItemIndex())); };

  cboColor.SetBounds(344, 16, 129, 21);
  for (const char* name : {"Black", "Blue", "Red"}) cboColor.AddItem(name);
  cboColor.SetText("Choose Color");
  // As the dialog judges a colour box: typed text must be a whole number.
  cboColor.OnChange = [this](ui::Control&) {
    // Reset first, so that red from an earlier bad text goes once the text is good again.
    cboColor.SetFontColor(ui::kWindowTextColor);
    Events.push_back("cboColor " + std::to_string(cboColor.ItemIndex()) + " " + cboColor.Text());
    // A list entry is accepted though its text is no number, such as "Blue" at index 1.
    if (cboColor.ItemIndex() >= 0) return;
    const std::string& t = cboColor.Text();
    const bool number = !t.empty() && t.find_first_not_of("-0123456789") == std::string::npos;
    if (!number) cboColor.SetFontColor(ui::kColorRed);
  };

  for (ui::FloatEdit* edit : {&txtAngle, &txtArm}) {
    edit->SetRange(0, 360);
    edit->SetMaxDecimals(5);
    edit->SetAlignment(ui::Alignment::Right);
    // edit is captured by value: the loop variable is gone by the time the handler runs.
    edit->OnChange = [this, edit](ui::Control&) { Events.push_back(edit->Name() + " " + edit->Text()); };
  }
  txtAngle.SetBounds(472, 16, 49, 21);
  txtArm.SetBounds(136, 216, 49, 21);

  udAngle.SetBounds(521, 16, 32, 21);
  udAngle.SetOrientation(ui::Orientation::Horizontal);
  udArm.SetBounds(185, 216, 24, 21);
  udArm.SetOrientation(ui::Orientation::Vertical);
  for (ui::UpDown* ud : {&udAngle, &udArm})
    ud->OnClick = [this](ui::Control& sender, ui::StepDirection d) {
      Events.push_back(sender.Name() + (d == ui::StepDirection::Up ? " up" : " down"));
    };

  // The dialog's camera, light and a red square at the target, facing the camera.
  Target.SetPosition({0, -25, 0});
  // With the target at y = -25 this is (50, -25, -280) in the scene, about 284 from the target and
  // so within the depth of view of 400.
  Camera.SetPosition({50, 0, -280});
  Camera.SetDirection({0, 0, 1});
  // Negative y is up in LDraw's coordinates.
  Camera.SetUp({0, -1, 0});
  Camera.SetDepthOfView(400);
  Camera.SetFocalLength(50);
  Camera.SetTargetObject(&Target);
  // As a child of the camera the light moves with it, so the side in view stays lit after an
  // orbit.
  Camera.AddChild<scene::LightSource>("GLLightSource1");
  scene::Material& red = Scene.Materials().Add("Color4");
  red.Front.Ambient = red.Front.Diffuse = {0.8f, 0, 0, 1};
  red.Back = red.Front;
  Figure.Polygons().Add(4, "Color4", {{-20, -45, 0}, {20, -45, 0}, {20, -5, 0}, {-20, -5, 0}});

  viewer.SetBounds(608, 120, 177, 249);
  viewer.SetCamera(&Camera);
  viewer.SetBackgroundColor(kSampleBackground);
  viewer.OnMouseDown = [this](ui::Control&, const ui::MouseEvent& e) { Events.push_back(Mouse("down", e)); };
  viewer.OnMouseMove = [this](ui::Control&, const ui::MouseEvent& e) {
    Events.push_back(Mouse("move", e));
    // Only the left button alone orbits; a drag with Ctrl held as well is recorded but leaves the
    // camera where it is.
    if (e.Shift.Only(ui::ShiftState::Left)) Camera.MoveAroundTarget(0, 10);
  };
  viewer.OnDoubleClick = [this](ui::Control&, const ui::MouseEvent& e) {
    Events.push_back(Mouse("double", e));
    colorDialog.SetColor(viewer.BackgroundColor());
    // Cancelling the chooser keeps the old background.
    if (colorDialog.Execute()) viewer.SetBackgroundColor(colorDialog.Color());
  };

  btnCreate.SetBounds(8, 528, 113, 33);
  btnCreate.SetCaption("C&reate");
  btnCreate.OnClick = [this](ui::Control&) {
    Events.push_back("create");
    SetModalResult(ui::ModalResult::OK);
  };
  btnFail.SetBounds(256, 528, 105, 33);
  btnFail.SetCaption("&Fail");
  // Lets a test see what becomes of an exception that leaves a handler. The literal is split after
  // \x93 because the digits of the file name would otherwise join the escape.
  btnFail.OnClick = [](ui::Control&) { throw Error("The part file \x93" "3626bp01.dat\x94 is broken"); };
  btnCancel.SetBounds(672, 528, 113, 33);
  btnCancel.SetCaption("&Cancel");
  // The button carries its result itself, so it needs no handler and adds nothing to Events.
  btnCancel.SetModalResult(ui::ModalResult::Cancel);
}

}  // namespace pawnsmith::test
