#pragma once
// Where headgear accessories attach, read from the geometry: the hole on top of a headgear
// that a plume's pin goes into, the pin a plume stands on, and the hinge of a visor, which
// helmet and visor both show as a pair of round features left and right on one axis.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/generate/Geometry.h"

namespace pawnsmith::catalogue {

// The pin of a plume and the hole it goes into: a cylinder wall of radius 2 LDU.
inline constexpr long double PinRadius = 2;

struct RoundFeature {
  std::string Name;  // the primitive's file name, lower case
  Placement Where;
};

struct AttachmentShape {
  std::vector<RoundFeature> Round;        // the primitives the part references itself
  std::vector<std::array<Vec3, 3>> Faces;  // every triangle it draws, primitives included
};

// The part under the placement given. Throws EInOutError when the part file is missing.
AttachmentShape ReadAttachmentShape(LibraryFiles& library, const std::string& partFile,
                                    const Placement& placement = {});

// The mouth of a vertical pin hole that opens upwards (nothing of the part above it): one with
// a ring around its mouth first, then the highest.
std::optional<Vec3> PlumeHole(const AttachmentShape& shape);
// The upper end of the lowest vertical pin under the accessory it holds (covered above, where
// a hole is open).
std::optional<Vec3> PlumePin(const AttachmentShape& shape);

// The hinge axis, parallel to X, through (0, Y, Z).
struct HingeAxis {
  long double Y = 0, Z = 0;
  long double HalfWidth = 0;  // how far from X = 0 the nearest of its round features lies
};
// The pair of small round features left and right of the head on one axis: sphere caps
// (dimples and bumps) first, then the pair of the most features. With turningShown, only a
// pair that shows a sphere cap or a pin's end: on headgear, holes and pins alone at the sides
// are often something else (a cap's buttons, a rangefinder's socket).
std::optional<HingeAxis> Hinge(const AttachmentShape& shape, bool turningShown);

// The "Hats" value a headgear's shape gives ("f,X,Y,Z" for a plume hole, else "v,Y,Z" for a
// hinge), and the "Hat Accessories" value of an accessory's shape ("v,..." for a hinge, else
// "f,..." for a pin); empty when the shape shows neither.
std::string HeadgearAttachment(const AttachmentShape& shape);
std::string AccessoryAttachment(const AttachmentShape& shape);

}  // namespace pawnsmith::catalogue
