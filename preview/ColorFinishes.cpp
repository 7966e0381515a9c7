// How each finish of the library's colours reflects the light: plastic with a soft highlight,
// rubber with hardly any, pearl and metal with a stronger one tinted by the colour, chrome
// with a sharp, bright one. Without reflections of surroundings (which the preview does not
// draw) a darker chrome would only look like grey paint; its highlight tells it apart.
#include <algorithm>

#include "preview/ColorMaterials.h"

namespace pawnsmith {

namespace {

// For each finish: the share of the colour lit as diffuse light, the highlight's strength in
// white and in the colour's own hue, and its sharpness (OpenGL's shininess, 0 to 128).
struct FinishLook {
  float Diffuse;
  float WhiteHighlight;
  float TintedHighlight;
  float Shininess;
};

FinishLook LookOf(ColorFinish finish, bool translucent) {
  switch (finish) {
    case ColorFinish::Chrome: return {0.92f, 0.35f, 0.65f, 96};
    case ColorFinish::Metal: return {0.92f, 0.2f, 0.5f, 64};
    case ColorFinish::Pearlescent: return {0.95f, 0.25f, 0.3f, 40};
    case ColorFinish::MatteMetallic: return {0.95f, 0.1f, 0.25f, 16};
    case ColorFinish::Rubber: return {1.0f, 0.04f, 0.0f, 8};
    case ColorFinish::Plain: break;
  }
  // Translucent plastic shows its highlights more sharply than solid.
  return translucent ? FinishLook{1.0f, 0.35f, 0.0f, 64} : FinishLook{1.0f, 0.22f, 0.0f, 32};
}

constexpr float kByte = 255.0f;

}  // namespace

void ApplyFinish(scene::Material& material, const scene::ColorRGBA& color, ColorFinish finish,
                 std::uint8_t luminance) {
  const FinishLook look = LookOf(finish, color.Alpha < 1);
  const auto scaled = [&](float share) {
    return scene::ColorRGBA{color.Red * share, color.Green * share, color.Blue * share, color.Alpha};
  };
  const auto highlight = [&](float component) {
    return std::min(1.0f, look.WhiteHighlight + look.TintedHighlight * component);
  };
  scene::MaterialFace& face = material.Front;
  face.Ambient = scaled(look.Diffuse);
  face.Diffuse = scaled(look.Diffuse);
  face.Specular = {highlight(color.Red), highlight(color.Green), highlight(color.Blue), 1};
  face.Shininess = look.Shininess;
  const float glow = static_cast<float>(luminance) / kByte;
  face.Emission = {color.Red * glow, color.Green * glow, color.Blue * glow, 1};
  material.Back = face;
  material.Color = color;
  material.Blend = color.Alpha < 1 ? scene::Blending::Transparency : scene::Blending::Opaque;
}

}  // namespace pawnsmith
