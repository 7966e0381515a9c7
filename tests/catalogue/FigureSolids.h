#pragma once
// The geometry the catalogue's placement checks compare, read from the library's files under
// the slots' placements of a posed figure: every face a part draws (its primitives' too), and
// the solid of a body part as the convex region its own outer faces bound.
#include <array>
#include <string>
#include <vector>

#include "catalogue/generate/Geometry.h"
#include "catalogue/generate/LibraryFiles.h"
#include "figure/DATMinifig.h"

namespace pawnsmith::test {

using catalogue::Vec3;
using Triangle = std::array<Vec3, 3>;

struct Box {
  Vec3 Min{0, 0, 0}, Max{0, 0, 0};
  bool Meets(const Box& other) const;
};

// Every triangle the part draws under the placement, quadrilaterals split in two.
std::vector<Triangle> PartTriangles(catalogue::LibraryFiles& library, const std::string& partFile,
                                    const catalogue::Placement& placement);

// A body part's solid: the half-spaces of every face it draws that has all of the part on one
// side (its outer faces), each moved Inset units inwards so that what only touches the part
// is outside.
class Solid {
public:
  Solid(std::string name, const std::vector<Triangle>& faces, long double inset);
  const std::string& Name() const { return name_; }
  // Whether any part of the triangle lies inside.
  bool Holds(const Triangle& triangle) const;
  // How many of the triangles have some part inside.
  int Crossings(const std::vector<Triangle>& triangles) const;
  // How far inside the deepest point of the triangles lies (0 when none is inside).
  long double Depth(const std::vector<Triangle>& triangles) const;

private:
  // What is left of the triangle inside every face; empty when nothing.
  std::vector<Vec3> Inside(const Triangle& triangle) const;
  struct HalfSpace {
    Vec3 Normal;  // outwards, unit
    long double Offset;  // inside where Normal . p < Offset
  };
  std::string name_;
  std::vector<HalfSpace> faces_;
  Box box_;
};

// The file a slot's part name stands for ("973.DAT" -> "973.dat").
std::string SlotFile(const TDATMinifig& figure, int slot);

// The torso, hips and both legs of the figure as solids.
std::vector<Solid> BodySolids(catalogue::LibraryFiles& library, const TDATMinifig& figure, long double inset);

// Of a part's triangles, the area-weighted direction they face most (either way), by the
// area tensor's leading axis, and the centre of their area.
struct FaceReading {
  Vec3 Axis{0, 0, 0};  // unit
  Vec3 Centre{0, 0, 0};
  long double Share = 0;  // the part of the area tensor's trace along Axis (1/3 for a ball)
};
FaceReading ReadFace(const std::vector<Triangle>& triangles);

}  // namespace pawnsmith::test
