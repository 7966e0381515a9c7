// Walking a part's lines and those of the parts and subparts it references, handing the
// primitives and drawn shapes to a visitor; the shape reader collects the cylinder pieces of
// radius 4 (the bars a hand can hold) and the points it draws.
#include "catalogue/generate/Geometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <string_view>

#include "base/Errors.h"
#include "catalogue/generate/TextWords.h"
#include "catalogue/generate/PartLines.h"

namespace pawnsmith::catalogue {

namespace {

// How far a cylinder's radius may differ from BarRadius and still be a bar.
constexpr long double RadiusTolerance = 0.05L;
constexpr int MaxDepth = 32;  // a file that references itself stops here

long double Length(const Vec3& v) { return Norm(v); }
Vec3 Column(const Placement& p, int c) { return {p.M[0][c], p.M[1][c], p.M[2][c]}; }

void AddPoint(PartShape& shape, const Vec3& p) {
  for (int i = 0; i < 3; ++i) {
    shape.Min[i] = shape.PointCount == 0 ? p[i] : std::min(shape.Min[i], p[i]);
    shape.Max[i] = shape.PointCount == 0 ? p[i] : std::max(shape.Max[i], p[i]);
    shape.PointSum[i] += p[i];
  }
  shape.PointCount += 1;
  const long double r = std::sqrt(p[0] * p[0] + p[2] * p[2]);
  if (r >= NeckRadius && r <= HeadRimRadius) shape.TopUnderHead = std::min(shape.TopUnderHead, p[1]);
}

}  // namespace

bool IsBar(const Placement& p) {
  const Vec3 across1 = Column(p, 0), across2 = Column(p, 2), along = Column(p, 1);
  const long double r1 = Length(across1), r2 = Length(across2);
  return std::fabs(r1 - BarRadius) < RadiusTolerance && std::fabs(r2 - BarRadius) < RadiusTolerance &&
         std::fabs(Dot(across1, across2)) < RadiusTolerance * BarRadius &&
         std::fabs(Dot(across1, along)) < RadiusTolerance * Length(along) &&
         Length(along) > RadiusTolerance;
}

namespace {

void Walk(LibraryFiles& library, const ParsedLines& parsed, const Placement& placement, PartVisitor& visitor,
          int depth, bool inPrimitive) {
  if (depth > MaxDepth) return;
  for (const PartLine& line : parsed.Lines) {
    if (line.Points > 0) {
      std::array<Vec3, 4> corners{};
      for (int p = 0; p < line.Points; ++p)
        corners[static_cast<std::size_t>(p)] = placement.Apply(line.Corners[static_cast<std::size_t>(p)]);
      visitor.Shape(std::span<const Vec3>(corners.data(), static_cast<std::size_t>(line.Points)));
      continue;
    }
    if (!line.Resolved) {
      line.Target = library.Reference(line.Name, line.Primitive);
      line.Resolved = true;
    }
    if (!line.Target) continue;  // a missing file draws nothing, as in the viewers
    const Placement placed = placement.Then(line.Inner);
    const bool primitive = line.Primitive || inPrimitive;
    if (!primitive || visitor.Primitive(line.BaseName, placed, inPrimitive))
      Walk(library, library.Parsed(*line.Target), placed, visitor, depth + 1, primitive);
  }
}

// Collects the bars and the spread of the points; primitives count by their own frame.
class ShapeCollector : public PartVisitor {
public:
  explicit ShapeCollector(PartShape& shape) : shape_(shape) {}
  bool Primitive(std::string_view name, const Placement& placed, bool) override {
    if (IsCylinderPrimitive(name) && IsBar(placed)) shape_.Bars.push_back({placed.T, placed.Apply({0, 1, 0})});
    // A primitive counts by its own frame's corners (it spans about -1..1 across, 0..1 along).
    AddPoint(shape_, placed.T);
    AddPoint(shape_, placed.Apply({0, 1, 0}));
    return false;
  }
  void Shape(std::span<const Vec3> corners) override {
    if (corners.size() < 2) return;
    for (const Vec3& corner : corners) AddPoint(shape_, corner);
  }

private:
  PartShape& shape_;
};

// The lowest and highest Y of every drawn point.
class HeightCollector : public PartVisitor {
public:
  bool Primitive(std::string_view, const Placement&, bool) override { return true; }
  void Shape(std::span<const Vec3> corners) override {
    for (const Vec3& corner : corners) {
      low_ = drawn_ ? std::min(low_, corner[1]) : corner[1];
      high_ = drawn_ ? std::max(high_, corner[1]) : corner[1];
      drawn_ = true;
    }
  }
  DrawnSpan Span() const { return {low_, high_}; }

private:
  bool drawn_ = false;
  long double low_ = 0, high_ = 0;
};

}  // namespace

DrawnSpan ReadDrawnSpan(LibraryFiles& library, const std::string& partFile) {
  HeightCollector collector;
  WalkPart(library, partFile, Placement{}, collector);
  return collector.Span();
}

Vec3 Placement::Apply(const Vec3& q) const {
  Vec3 p{};
  for (int r = 0; r < 3; ++r) p[r] = M[r][0] * q[0] + M[r][1] * q[1] + M[r][2] * q[2] + T[r];
  return p;
}

Placement Placement::Then(const Placement& inner) const {
  Placement out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out.M[r][c] = M[r][0] * inner.M[0][c] + M[r][1] * inner.M[1][c] + M[r][2] * inner.M[2][c];
  out.T = Apply(inner.T);
  return out;
}

Vec3 PartShape::Centre() const {
  if (PointCount == 0) return {0, 0, 0};
  return {PointSum[0] / PointCount, PointSum[1] / PointCount, PointSum[2] / PointCount};
}

bool IsCylinderPrimitive(std::string_view name) {
  // n-m followed by cyli, cylo, cylc or cylh (with an optional digit), then ".dat"
  std::size_t i = 0;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  if (i == 0 || i >= name.size() || name[i] != '-') return false;
  const std::size_t dash = ++i;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  if (i == dash) return false;
  const std::string_view rest = name.substr(i);
  for (std::string_view kind : {"cyli", "cylo", "cylc", "cylh"})
    if (rest.starts_with(kind)) {
      std::string_view tail = rest.substr(kind.size());
      if (!tail.empty() && std::isdigit(static_cast<unsigned char>(tail[0]))) tail.remove_prefix(1);
      return tail == ".dat";
    }
  return false;
}

PartShape ReadPartShape(LibraryFiles& library, const std::string& partFile,
                        const Placement& placement) {
  return CollectShape<PartShape, ShapeCollector>(library, partFile, placement);
}

void WalkPart(LibraryFiles& library, const std::string& partFile, const Placement& placement,
              PartVisitor& visitor) {
  const std::string* text = library.Read("parts\\" + partFile);
  if (!text) throw EInOutError("the part file " + partFile + " is not in the library " + library.Folder());
  Walk(library, library.Parsed(*text), placement, visitor, 0, false);
}

}  // namespace pawnsmith::catalogue
