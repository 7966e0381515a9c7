#pragma once
// The shape of a library part as far as the catalogue generator needs it: the bars (cylinders
// of radius 4 LDU drawn with the cylinder primitives) and the spread of its points.
#include <array>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "catalogue/generate/LibraryFiles.h"
#include "catalogue/generate/Vectors.h"

namespace pawnsmith::catalogue {

// One cylinder piece: its axis from Start to End.
struct BarPiece {
  Vec3 Start;
  Vec3 End;
};

struct PartShape {
  std::vector<BarPiece> Bars;
  Vec3 PointSum{0, 0, 0};  // sum of every drawn point, for the centre of the shape
  long double PointCount = 0;
  Vec3 Min{0, 0, 0}, Max{0, 0, 0};  // box of the drawn points (all zero when none)
  // The highest point (least Y, never above 0) in the ring under a head's rim, between
  // NeckRadius and HeadRimRadius from the Y axis: how far neckwear raises the head.
  long double TopUnderHead = 0;
  Vec3 Centre() const;
};

inline constexpr long double BarRadius = 4;
inline constexpr long double NeckRadius = 4;
inline constexpr long double HeadRimRadius = 9;

// Reads the part and every part and subpart it references (not the primitives, which are
// recognised by name), under the placement given. Throws EInOutError when the part file is
// missing.
PartShape ReadPartShape(LibraryFiles& library, const std::string& partFile,
                        const Placement& placement = {});

// What a walk over a part's lines hands out, every position in the part's own frame.
class PartVisitor {
public:
  virtual ~PartVisitor() = default;
  // A reference to a primitive (name in lower case, without folders) under its placement,
  // nested when a primitive references it; true to walk into its own lines too.
  virtual bool Primitive(std::string_view name, const Placement& placed, bool nested) = 0;
  // The corners of a line, triangle or quadrilateral.
  virtual void Shape(std::span<const Vec3> corners) = 0;
};

// Walks the part and every part, subpart and (when asked) primitive it references. Throws
// EInOutError when the part file is missing.
void WalkPart(LibraryFiles& library, const std::string& partFile, const Placement& placement,
              PartVisitor& visitor);

// Walks the part with a visitor of type Collector that fills a Shape, and hands the shape back.
template <class Shape, class Collector>
Shape CollectShape(LibraryFiles& library, const std::string& partFile, const Placement& placement) {
  Shape shape;
  Collector collector(shape);
  WalkPart(library, partFile, placement, collector);
  return shape;
}

// The least and the greatest Y of the part's drawing (primitives included); both 0 for a part
// that draws nothing.
struct DrawnSpan {
  long double Top = 0, Bottom = 0;
};
DrawnSpan ReadDrawnSpan(LibraryFiles& library, const std::string& partFile);

// Whether a cylinder primitive under that placement is a bar: a wall of radius BarRadius in
// both directions across its axis.
bool IsBar(const Placement& placed);

// Whether a primitive name (without folders) draws a cylinder wall: n-mcyli, n-mcylo, n-mcylc...
bool IsCylinderPrimitive(std::string_view name);

}  // namespace pawnsmith::catalogue
