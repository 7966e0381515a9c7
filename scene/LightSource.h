#pragma once
// An omni or spot light at its position (a child of the camera moves with it). Attenuation and
// cut-off as OpenGL takes them: a spot cut-off of 180 shines in all directions.
#include "scene/MaterialLibrary.h"
#include "scene/SceneObject.h"

namespace pawnsmith::scene {

class LightSource : public SceneObject {
public:
  LightSource(Scene& scene, std::string name) : SceneObject(scene, std::move(name)) {}

  bool Shining = true;
  float ConstAttenuation = 1;
  float LinearAttenuation = 0;
  float QuadraticAttenuation = 0;
  float SpotCutOff = 180;
  ColorRGBA Ambient{0, 0, 0, 1};
  ColorRGBA Diffuse{1, 1, 1, 1};
  ColorRGBA Specular{1, 1, 1, 1};
};

}  // namespace pawnsmith::scene
