/*
 * Flattens a part file into placed edge lines, triangles, quads and optional lines by plain
 * recursion, for other results to be measured against. ReferenceFlatten starts Walk at the
 * identity placement. Walk finds and reads a file, composes a child Level for each reference in it
 * and descends, and appends a ReferenceShape for each drawn element. The error bounds travel down
 * inside Level beside the placement, so a point's bound depends on the references it came through.
 */
#include "tests/ldraw/PreviewReference.h"

#include <cmath>
#include <optional>
#include <typeinfo>

#include "ldraw/DATModel.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"

namespace pawnsmith::test {

namespace {

constexpr Extended kPointRounding = 0.0005L;
constexpr Extended kPositionRounding = 0.005L;

// The placement of one file: a point maps through the first three columns of m and is then shifted
// by the fourth. Both errors start at zero, because nothing has been rounded above the top file.
struct Level {
  Extended m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  Extended magnitude[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};  // the same of |terms|
  Extended matrixError = 0;    // per term of the rounded matrix
  Extended positionError = 0;  // per coordinate of the rounded position
  int color = 16;
};

// The base folder is joined without a separator, so it has to end in one. The first candidate that
// exists wins.
std::optional<std::string> Find(const std::string& name) {
  const std::string& base = LDrawBaseFolder();
  for (const std::string& candidate : {name, base + "PARTS\\" + name, base + "P\\" + name})
    if (auto found = files::FindFile(candidate)) return found;
  return std::nullopt;
}

void Walk(const std::string& name, const Level& level, std::vector<ReferenceShape>& shapes, int depth) {
  // Ends the descent into a file that references itself; a file that is not found just adds no
  // shapes.
  if (depth > 64) return;
  const auto path = Find(name);
  if (!path) return;
  TDATModel file;
  file.LoadFromFile(*path);
  for (int n = 0; n < file.Count(); ++n) {
    const TDATType& element = file.Elements(n);
    const std::type_info& type = typeid(element);
    // Compares exact dynamic types, so anything else, such as a comment, gives 0 and is skipped
    // before the cast below. For 2, 3 and 4 the number is also the count of points.
    const int lineType = type == typeid(TDATSubPart)    ? 1
                         : type == typeid(TDATLine)     ? 2
                         : type == typeid(TDATTriangle) ? 3
                         : type == typeid(TDATQuad)     ? 4
                         : type == typeid(TDATOpLine)   ? 5
                                                        : 0;
    if (lineType == 0) continue;
    const auto& e = static_cast<const TDATElement&>(element);
    const int color = e.Color == 16 ? level.color : e.Color;
    if (lineType == 1) {
      Level child;
      child.color = color;
      Extended columnSum = 0, positionSum = 0;
      for (int c = 0; c < 3; ++c) {
        Extended sum = 0;
        for (int j = 0; j < 3; ++j) sum += std::fabs(e.Matrix.m[j][c]);
        columnSum = std::max(columnSum, sum);
        positionSum += std::fabs(e.Matrix.m[c][3]);
      }
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
          Extended value = c == 3 ? level.m[r][3] : 0, size = c == 3 ? level.magnitude[r][3] : 0;
          for (int j = 0; j < 3; ++j) {
            value += level.m[r][j] * e.Matrix.m[j][c];
            size += level.magnitude[r][j] * std::fabs(e.Matrix.m[j][c]);
          }
          child.m[r][c] = value;
          child.magnitude[r][c] = size;
        }
      }
      // An error in the parent's terms grows with the size of what they multiply. With parent
      // errors of 0.0005 and 0.005, an unturned reference at (10, 0, -24) gets 0.0005 + 0.0005 * 1
      // = 0.001 per term and 0.005 + 0.0005 * 34 + 0.005 = 0.027 per coordinate.
      child.matrixError = kPointRounding + level.matrixError * columnSum;
      child.positionError = kPositionRounding + level.matrixError * positionSum + level.positionError;
      Walk(static_cast<const TDATSubPart&>(e).FullFileName(), child, shapes, depth + 1);
      continue;
    }
    ReferenceShape shape;
    shape.LineType = lineType;
    shape.Color = color;
    // An optional line has its two ends and two control points.
    const int pointCount = lineType == 5 ? 4 : lineType;
    for (int p = 0; p < pointCount; ++p) {
      std::array<Extended, 3> point{};
      Extended size = 0, sum = 0;
      for (int r = 0; r < 3; ++r) {
        point[static_cast<std::size_t>(r)] = level.m[r][3];
        Extended rowSize = level.magnitude[r][3];
        for (int j = 0; j < 3; ++j) {
          // In a drawn element, row p of the matrix holds point p; in a reference, column 3 holds
          // the position.
          point[static_cast<std::size_t>(r)] += level.m[r][j] * e.Matrix.m[p][j];
          rowSize += level.magnitude[r][j] * std::fabs(e.Matrix.m[p][j]);
        }
        size = std::max(size, rowSize);
        sum += std::fabs(e.Matrix.m[p][r]);
      }
      shape.Points.push_back(point);
      // One level down, the point (1, 2, 3) gets 0.0005 + 0.0005 * 6 + 0.005 = 0.0085.
      shape.RoundingBound.push_back(kPointRounding + level.matrixError * sum + level.positionError);
      shape.Magnitude.push_back(size);
    }
    shapes.push_back(std::move(shape));
  }
}

}  // namespace

std::vector<ReferenceShape> ReferenceFlatten(const std::string& name) {
  std::vector<ReferenceShape> shapes;
  Walk(name, Level(), shapes, 0);
  return shapes;
}

Extended FloatAllowance(Extended magnitude) {
  constexpr Extended kFloatUnits = 16 * 5.96e-8L;  // sixteen half-units of a float's last place
  // The added 1 keeps the allowance above zero for a point at the origin; a magnitude of 99 gives
  // about 0.000095.
  return kFloatUnits * (1 + magnitude);
}

}  // namespace pawnsmith::test
