#pragma once
// How a hand holds a shield: by the clip or handle bar on its back, the face outward from the
// figure's side and upright. The face is the plane the shield's drawing covers most; the
// plate lies on the face's side of the clip.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/generate/Geometry.h"

namespace pawnsmith::catalogue {

struct ShieldShape {
  std::vector<BarPiece> Bars;          // radius-4 cylinders, in primitives too (a handle's)
  Vec3 ProjectedArea{0, 0, 0};         // the drawn area seen along X, Y and Z
  Vec3 AreaMoment{0, 0, 0};            // the sum of each face's area times its centre
  long double Area = 0;
};

// Whether a title names a shield ("Minifig Shield ...").
bool IsShield(std::string_view title);

// The part with every primitive it draws. Throws EInOutError when the part file is missing.
ShieldShape ReadShieldShape(LibraryFiles& library, const std::string& partFile);

// The instruction that puts the clip's middle into the hand with the face outward and the
// shield's top up, in either hand: its turns mirror between the hands ("rz", "x", "ry"), so
// that the right hand holds the left hand's shield seen in a mirror. Nothing when the shape
// shows no clip across the face, or one the mirror cannot carry over.
std::optional<std::string> ShieldInstruction(const ShieldShape& shape);

}  // namespace pawnsmith::catalogue
