// Shields held upright by their clip: the face from the drawn area, the clip from the radius-4
// bars across it (the library's shield handle primitives among them), and the turn that puts
// the clip on the hand's grip axis with the face towards the figure's outside.
#include "catalogue/generate/ShieldGrip.h"

#include <cmath>
#include <span>

#include "catalogue/generate/BarGrip.h"
#include "catalogue/generate/TextWords.h"
#include "figure/PoseConstants.h"

namespace pawnsmith::catalogue {

namespace {

// A clip runs across the face: the cosine of its angle to the face's axis at most this.
constexpr long double AcrossFace = 0.1L;
// The mirror between the hands keeps a clip along X or across it, within this cosine.
constexpr long double AxisAligned = 0.99L;
constexpr long double OnMirror = 0.05L;      // LDU off the part's mirror plane x = 0
constexpr long double PlateBeyond = 0.5L;    // LDU the drawn area's centre lies off the clip
constexpr long double UpShown = 0.5L;        // how much of "up" is left across the clip
// The first move carries the clip's middle to the hand's origin: written to ten-thousandths,
// as the grip point it is measured from.
constexpr int OriginPlaces = 4;

class ShieldCollector : public PartVisitor {
public:
  explicit ShieldCollector(ShieldShape& shape) : shape_(shape) {}
  bool Primitive(std::string_view name, const Placement& placed, bool) override {
    if (IsCylinderPrimitive(name) && IsBar(placed)) shape_.Bars.push_back({placed.T, placed.Apply({0, 1, 0})});
    return true;
  }
  void Shape(std::span<const Vec3> corners) override {
    for (std::size_t i = 2; i < corners.size(); ++i) {
      const Vec3 normal = Cross(Sub(corners[i - 1], corners[0]), Sub(corners[i], corners[0]));
      const long double area = Norm(normal) / 2;
      for (std::size_t axis = 0; axis < 3; ++axis) shape_.ProjectedArea[axis] += std::fabs(normal[axis]) / 2;
      const Vec3 centre = Scale(Add(Add(corners[0], corners[i - 1]), corners[i]), 1.0L / 3);
      shape_.AreaMoment = Add(shape_.AreaMoment, Scale(centre, area));
      shape_.Area += area;
    }
  }

private:
  ShieldShape& shape_;
};

std::string Move(long double x, long double y, long double z, int places) {
  return "t," + InstructionNumber(x, places) + "," + InstructionNumber(y, places) + "," +
         InstructionNumber(z, places);
}

}  // namespace

bool IsShield(std::string_view title) {
  const std::vector<std::string_view> words = SplitWords(title);
  if (words.size() < 2) return false;
  const std::string first = LowerText(words[0]);
  return (first == "minifig" || first == "minifigure") && LowerText(words[1]) == "shield";
}

ShieldShape ReadShieldShape(LibraryFiles& library, const std::string& partFile) {
  return CollectShape<ShieldShape, ShieldCollector>(library, partFile, Placement{});
}

std::optional<std::string> ShieldInstruction(const ShieldShape& shape) {
  if (shape.Area <= 0) return std::nullopt;
  std::size_t faceAxis = 0;
  for (std::size_t axis = 1; axis < 3; ++axis)
    if (shape.ProjectedArea[axis] > shape.ProjectedArea[faceAxis]) faceAxis = axis;
  if (faceAxis == 0) return std::nullopt;  // facing along X: the mirror would turn it inwards
  Vec3 across{0, 0, 0};
  across[faceAxis] = 1;

  std::optional<Bar> clip;
  for (const Bar& run : StraightRuns(shape.Bars)) {
    const Vec3 direction = Unit(Sub(run.End, run.Start));
    if (std::fabs(Dot(direction, across)) > AcrossFace) continue;
    if (std::fabs(direction[0]) < AxisAligned && std::fabs(direction[0]) > 1 - AxisAligned) continue;
    if (!clip || run.Length() > clip->Length()) clip = run;
  }
  if (!clip) return std::nullopt;
  const Vec3 middle = Scale(Add(clip->Start, clip->End), 0.5L);
  if (std::fabs(middle[0]) > OnMirror) return std::nullopt;
  const Vec3 centre = Scale(shape.AreaMoment, 1 / shape.Area);
  const long double beyond = centre[faceAxis] - middle[faceAxis];
  if (std::fabs(beyond) < PlateBeyond) return std::nullopt;
  const Vec3 face = Scale(across, beyond > 0 ? 1 : -1);

  // The part's rows in the hand's frame: the face along +X (the left hand's outside), the clip
  // along the grip axis Y, the shield's top (-Y, less what lies along face and clip) along +Z,
  // which points up and back from the hand. A clip along Y keeps the library's sense instead.
  const Vec3 direction = Unit(Sub(clip->End, clip->Start));
  const Vec3 up{0, -1, 0};
  const Vec3 upAcross = Sub(Sub(up, Scale(face, Dot(up, face))), Scale(direction, Dot(up, direction)));
  const bool downward = direction[1] > 0 || (direction[1] == 0 && direction[0] > 0);
  const Vec3 grip = Norm(upAcross) > UpShown ? Unit(Cross(Unit(upAcross), face))
                                             : Scale(direction, downward ? 1 : -1);
  const std::array<Vec3, 3> rows = {face, grip, Cross(face, grip)};
  const Turns turns = TurnsOf(rows);

  std::string text;
  Vec3 turned{};
  for (std::size_t r = 0; r < 3; ++r) turned[r] = Dot(rows[r], middle);
  const bool offMirror = std::fabs(turned[0]) > OnMirror;
  // Off the mirror plane once turned, the clip's middle goes to the hand's origin first, so
  // that the turns carry it nowhere in either hand.
  if (offMirror) text += Move(0, pose::GripY - middle[1], pose::GripZ - middle[2], OriginPlaces) + ",";
  text += TurnWords("rz", turns.Z * DegreesPerRadian) + TurnWords("x", -turns.X * DegreesPerRadian) +
          TurnWords("ry", turns.Y * DegreesPerRadian);
  const long double held = (GripTop + GripBottom) / 2;
  text += offMirror ? Move(0, held, 0, 3) : Move(0, held - turned[1], -turned[2], 3);
  return text;
}

}  // namespace pawnsmith::catalogue
