#pragma once
// A scene for checking a picture renderer: a red square facing the camera, a third of the frame
// wide, lit from the eye, in front of whatever background the drawing asks for.
#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"

namespace pawnsmith::test {

struct SquareScene {
  scene::Scene Scene;
  scene::Camera* Camera = nullptr;
  SquareScene() {
    auto& red = Scene.Materials().Add("Red");
    red.Front.Diffuse = red.Back.Diffuse = {1, 0, 0, 1};
    red.Front.Ambient = red.Back.Ambient = {1, 0, 0, 1};
    auto& square = Scene.Root().AddChild<scene::DummyCube>("Square");
    square.Polygons().Add(16, "Red", {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}});
    auto& target = Scene.Root().AddChild<scene::DummyCube>("Target");
    Camera = &target.AddChild<scene::Camera>("Camera");
    Camera->SetPosition({0, 0, -100});
    Camera->SetUp({0, -1, 0});
    Camera->SetTargetObject(&target);
    Camera->SetDepthOfView(400);
    Camera->AddChild<scene::LightSource>("Light").SpotCutOff = 180;
  }
};

}  // namespace pawnsmith::test
