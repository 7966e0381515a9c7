// Reading plume holes, plume pins and visor hinges from the primitives a part references: the
// library draws them with full circles (cylinders, discs and rings of the "4-4" kind) and
// sphere caps, so their radius and axis are the columns of the primitive's placement.
#include "catalogue/generate/Attachment.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <span>

#include "catalogue/generate/BarGrip.h"

namespace pawnsmith::catalogue {

namespace {

constexpr long double Tolerance = 0.05L;  // LDU, for radii and for points on one axis
constexpr long double Upright = 0.99L;    // cosine to the axis: vertical or along X
constexpr long double InsideMouth = 0.5L; // how far below the mouth the open test starts
// Hinge features: small round pins, bumps and dimples at the sides of the head.
constexpr long double HingeRadiusMin = 1.4L, HingeRadiusMax = 2.6L;
constexpr long double HingeSideMin = 12, HingeSideMax = 20;

long double Length(const Vec3& v) { return Norm(v); }
Vec3 Column(const Placement& p, int c) { return {p.M[0][c], p.M[1][c], p.M[2][c]}; }
long double Radius(const RoundFeature& f) { return Length(Column(f.Where, 0)); }
bool Circular(const RoundFeature& f) {
  return std::fabs(Length(Column(f.Where, 0)) - Length(Column(f.Where, 2))) < Tolerance;
}
// Whether the feature's axis runs along the coordinate axis.
bool Along(const RoundFeature& f, int axis) {
  const Vec3 a = Column(f.Where, 1);
  const long double length = Length(a);
  return length > Tolerance && std::fabs(a[static_cast<std::size_t>(axis)]) / length > Upright;
}
bool FullCircle(std::string_view name) { return name.starts_with("4-4"); }
bool IsSphere(std::string_view name) { return name.find("sphe") != std::string_view::npos; }
bool IsFullCylinder(std::string_view name) { return FullCircle(name) && IsCylinderPrimitive(name); }
bool Near(long double a, long double b) { return std::fabs(a - b) < Tolerance; }

// The inner radius of a ring primitive "n-mringK.dat" (it spans K to K+1 in its own frame).
std::optional<long double> RingInner(const RoundFeature& f) {
  const std::size_t at = f.Name.find("ring");
  if (at == std::string::npos) return std::nullopt;
  std::size_t i = at + 4;
  int k = 0;
  for (; i < f.Name.size() && std::isdigit(static_cast<unsigned char>(f.Name[i])); ++i) k = 10 * k + (f.Name[i] - '0');
  if (k == 0) return std::nullopt;
  return k * Radius(f);
}

class AttachmentCollector : public PartVisitor {
public:
  explicit AttachmentCollector(AttachmentShape& shape) : shape_(shape) {}
  bool Primitive(std::string_view name, const Placement& placed, bool nested) override {
    if (!nested) shape_.Round.push_back({std::string(name), placed});
    return true;
  }
  void Shape(std::span<const Vec3> corners) override {
    if (corners.size() < 3) return;
    for (std::size_t i = 2; i < corners.size(); ++i) shape_.Faces.push_back({corners[0], corners[i - 1], corners[i]});
  }

private:
  AttachmentShape& shape_;
};

// Whether a face lies above (lower Y than) the point, straight up from it.
bool Covers(const std::array<Vec3, 3>& face, const Vec3& point) {
  const Vec3 &a = face[0], &b = face[1], &c = face[2];
  const long double d = (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
  if (std::fabs(d) < 1e-12L) return false;  // seen edge-on from above
  const long double u = ((point[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (point[2] - a[2])) / d;
  const long double v = ((b[0] - a[0]) * (point[2] - a[2]) - (point[0] - a[0]) * (b[2] - a[2])) / d;
  if (u < -1e-9L || v < -1e-9L || u + v > 1 + 1e-9L) return false;
  return a[1] + u * (b[1] - a[1]) + v * (c[1] - a[1]) < point[1] - 1e-6L;
}

// A vertical cylinder wall of the pin's radius: its axis's upper and lower ends.
struct PinWall {
  Vec3 Top;
  long double Bottom;
};
std::vector<PinWall> PinWalls(const AttachmentShape& shape) {
  std::vector<PinWall> walls;
  for (const RoundFeature& f : shape.Round) {
    if (!IsFullCylinder(f.Name) || !Circular(f) || !Along(f, 1) || !Near(Radius(f), PinRadius)) continue;
    const Vec3 end = f.Where.Apply({0, 1, 0});
    walls.push_back({{f.Where.T[0], std::min(f.Where.T[1], end[1]), f.Where.T[2]}, std::max(f.Where.T[1], end[1])});
  }
  return walls;
}

std::string Number(long double value) { return InstructionNumber(value); }

// Whether anything of the part lies straight above the wall's upper end: a pin under the
// accessory it holds, or a blind hole.
bool Covered(const AttachmentShape& shape, const PinWall& wall) {
  const Vec3 inside{wall.Top[0], wall.Top[1] + InsideMouth, wall.Top[2]};
  return std::any_of(shape.Faces.begin(), shape.Faces.end(), [&](const auto& face) { return Covers(face, inside); });
}

}  // namespace

AttachmentShape ReadAttachmentShape(LibraryFiles& library, const std::string& partFile,
                                    const Placement& placement) {
  return CollectShape<AttachmentShape, AttachmentCollector>(library, partFile, placement);
}

std::optional<Vec3> PlumeHole(const AttachmentShape& shape) {
  std::optional<Vec3> best;
  bool bestRinged = false;
  for (const PinWall& wall : PinWalls(shape)) {
    if (Covered(shape, wall)) continue;
    const bool ringed = std::any_of(shape.Round.begin(), shape.Round.end(), [&](const RoundFeature& f) {
      const std::optional<long double> inner = RingInner(f);
      return inner && Near(*inner, PinRadius) && Along(f, 1) && Near(f.Where.T[0], wall.Top[0]) &&
             Near(f.Where.T[1], wall.Top[1]) && Near(f.Where.T[2], wall.Top[2]);
    });
    if (best && (bestRinged > ringed || (bestRinged == ringed && (*best)[1] <= wall.Top[1]))) continue;
    best = wall.Top;
    bestRinged = ringed;
  }
  return best;
}

std::optional<Vec3> PlumePin(const AttachmentShape& shape) {
  std::optional<PinWall> best;
  for (const PinWall& wall : PinWalls(shape))
    if (Covered(shape, wall) && (!best || wall.Bottom > best->Bottom)) best = wall;
  if (!best) return std::nullopt;
  return best->Top;
}

std::optional<HingeAxis> Hinge(const AttachmentShape& shape, bool turningShown) {
  struct Side {
    bool Left = false, Right = false, Sphere = false, Turning = false;
    int Features = 0;
    long double Y = 0, Z = 0;  // as the first feature on the axis has them
    long double HalfWidth = 0;
  };
  // Keyed by the axis's (Y, Z) in steps of the tolerance, so that features on one axis meet.
  std::map<std::pair<long long, long long>, Side> axes;
  for (const RoundFeature& f : shape.Round) {
    const bool sphere = IsSphere(f.Name);
    if (!sphere && !(FullCircle(f.Name) && (IsCylinderPrimitive(f.Name) || f.Name.find("dis") != std::string::npos ||
                                            f.Name.find("ring") != std::string::npos)))
      continue;
    const long double x = f.Where.T[0], radius = Radius(f);
    if (!Circular(f) || !Along(f, 0) || radius < HingeRadiusMin || radius > HingeRadiusMax) continue;
    if (std::fabs(x) < HingeSideMin || std::fabs(x) > HingeSideMax) continue;
    Side& side = axes[{std::llround(f.Where.T[1] / Tolerance), std::llround(f.Where.T[2] / Tolerance)}];
    if (side.Features == 0) side.Y = f.Where.T[1], side.Z = f.Where.T[2], side.HalfWidth = std::fabs(x);
    side.HalfWidth = std::min(side.HalfWidth, std::fabs(x));
    (x < 0 ? side.Left : side.Right) = true;
    side.Sphere = side.Sphere || sphere;
    side.Turning = side.Turning || sphere || f.Name.find("ndis") != std::string::npos;
    ++side.Features;
  }
  std::optional<HingeAxis> best;
  Side bestSide;
  for (const auto& [key, side] : axes) {
    (void)key;
    if (!side.Left || !side.Right || (turningShown && !side.Turning)) continue;
    if (best && (bestSide.Sphere > side.Sphere || (bestSide.Sphere == side.Sphere && bestSide.Features >= side.Features)))
      continue;
    best = HingeAxis{side.Y, side.Z, side.HalfWidth};
    bestSide = side;
  }
  return best;
}

std::string HeadgearAttachment(const AttachmentShape& shape) {
  if (const auto hole = PlumeHole(shape))
    return "f," + Number((*hole)[0]) + "," + Number((*hole)[1]) + "," + Number((*hole)[2]);
  if (const auto hinge = Hinge(shape, true)) return "v," + Number(hinge->Y) + "," + Number(hinge->Z);
  return {};
}

std::string AccessoryAttachment(const AttachmentShape& shape) {
  // A visor may have an upright pin of its own (a crest, a feather's holder); the hinge it
  // turns on decides. Round features at both sides of an accessory are its hinge, a hole
  // through its arms too.
  if (const auto hinge = Hinge(shape, false)) return "v," + Number(hinge->Y) + "," + Number(hinge->Z);
  if (const auto pin = PlumePin(shape))
    return "f," + Number((*pin)[0]) + "," + Number((*pin)[1]) + "," + Number((*pin)[2]);
  return {};
}

}  // namespace pawnsmith::catalogue
