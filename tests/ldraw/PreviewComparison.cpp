/*
 * Flattens one part by two routes and checks the results against a third, unrounded one.
 * ExactFlatten resolves references inside a TDATModel and turns the remaining elements into a
 * mesh; FastFlatten runs the preview's own flattening through a cache. Both turn an Error into
 * text in the result, so a caller should look at Error before comparing meshes. ExpectAgreement
 * then gets the standard from ReferenceFlatten and pairs shapes by position within their kind, so
 * the order of shapes matters as much as their points.
 */
#include "tests/ldraw/PreviewComparison.h"

#include <cmath>
#include <typeinfo>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "ldraw/DATModel.h"
#include "ldraw/PreviewFlattening.h"
#include "tests/ldraw/PreviewReference.h"

namespace pawnsmith::test {

namespace {

// Row p of the matrix holds point p in its first three cells. This is true of lines, triangles and
// quadrilaterals, not of references, whose matrix is a placement.
MeshPoint PointOf(const TDATElement& e, int p) {
  return {static_cast<float>(e.Matrix.m[p][0]), static_cast<float>(e.Matrix.m[p][1]), static_cast<float>(e.Matrix.m[p][2])};
}

// The type is compared exactly, so an element of a derived class would not be taken for its base.
// Comments, unresolved references and other kinds fall through to zero points and add nothing.
void Add(PreviewMesh& mesh, const TDATType& element) {
  const std::type_info& type = typeid(element);
  if (type == typeid(TDATLine)) {
    const auto& e = static_cast<const TDATElement&>(element);
    mesh.Edges.push_back({e.Color, PointOf(e, 0), PointOf(e, 1)});
    return;
  }
  if (type == typeid(TDATOpLine)) {
    const auto& e = static_cast<const TDATElement&>(element);
    mesh.OptionalLines.push_back({e.Color, PointOf(e, 0), PointOf(e, 1), PointOf(e, 2), PointOf(e, 3)});
    return;
  }
  const int points = type == typeid(TDATTriangle) ? 3 : type == typeid(TDATQuad) ? 4 : 0;
  if (!points) return;
  const auto& e = static_cast<const TDATElement&>(element);
  // The start index is the size of Points before the corners are pushed, so this line must stay
  // ahead of the loop.
  mesh.Polygons.push_back({e.Color, static_cast<std::uint32_t>(mesh.Points.size()), static_cast<std::uint32_t>(points)});
  for (int p = 0; p < points; ++p) mesh.Points.push_back(PointOf(e, p));
}

// Compares shape by shape; reports the first few that differ.
class Agreement {
public:
  explicit Agreement(const std::string& name) : name_(name) {}

  // Holds the fast point to two bounds on each axis. Against the standard only the float allowance
  // is granted; against the exact point the rounding of its text copies is added. With a rounding
  // bound of 0.0005 and an allowance of 0.00001, fast may lie 0.00051 from exact but only 0.00001
  // from the standard.
  void Point(const char* what, std::size_t shape, const MeshPoint& fast, const MeshPoint& exact,
             const std::array<Extended, 3>& standard, Extended rounding, Extended magnitude) {
    const MeshPoint& f = fast;
    const MeshPoint& e = exact;
    const Extended allowance = FloatAllowance(magnitude);
    for (int axis = 0; axis < 3; ++axis) {
      const Extended fromStandard = std::fabs(f[static_cast<std::size_t>(axis)] - standard[static_cast<std::size_t>(axis)]);
      const Extended fromExact = std::fabs(static_cast<Extended>(f[static_cast<std::size_t>(axis)]) - e[static_cast<std::size_t>(axis)]);
      // The counter moves only when a bound is broken, since the left side is tested first. After
      // five reports further differences stay silent, but the test has failed already.
      if ((fromStandard > allowance || fromExact > rounding + allowance) && reported_++ < 5)
        ADD_FAILURE() << name_ << ": " << what << " " << shape << " axis " << axis << ": fast " << f[static_cast<std::size_t>(axis)]
                      << ", exact " << e[static_cast<std::size_t>(axis)] << ", unrounded " << static_cast<double>(standard[static_cast<std::size_t>(axis)])
                      << " (rounding bound " << static_cast<double>(rounding) << ")";
    }
  }

private:
  std::string name_;
  int reported_ = 0;
};

}  // namespace

// Starts from a single unturned reference in colour 16 and resolves in place, from front to back,
// until no reference that can be resolved is left before the index.
ExactPreview ExactFlatten(const std::string& name) {
  ExactPreview result;
  TDATModel model;
  model.AddLine("1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + name);
  int i = 0;
  try {
    while (i < model.Count()) {
      if (typeid(model.Elements(i)) == typeid(TDATSubPart)) {
        try {
          // After a successful resolution the index stays put, because the element now at i may
          // itself be a reference.
          if (model.ResolveSubfile(i)) continue;
        } catch (const ECircularReference& loop) {
          // A loop ends only this reference: it is noted, stepped over and later ignored by Add,
          // and the walk goes on. Any other Error leaves the outer try and ends the walk.
          result.SelfReferences.push_back(loop.what());
        }
      }
      ++i;
    }
  } catch (const Error& error) {
    result.Error = error.what();
  }
  // Stops at i and not at Count, so after an error the mesh holds just the shapes ahead of the
  // failing element.
  for (int n = 0; n < i; ++n) Add(result.Mesh, model.Elements(n));
  return result;
}

FastPreview FastFlatten(const std::string& name, PartFileCache& cache) {
  FastPreview result;
  try {
    // The mesh and the self-references are filled through references, so what was put there before
    // an Error is still returned beside its text.
    FlattenForPreview(name, "", cache, result.Mesh, result.SelfReferences);
  } catch (const Error& error) {
    result.Error = error.what();
  }
  return result;
}

void ExpectAgreement(const std::string& name, const PreviewMesh& fast, const PreviewMesh& exact) {
  const std::vector<ReferenceShape> standard = ReferenceFlatten(name);
  // These point into standard, which must stay unchanged while they are used. Each list keeps the
  // order of the file walk, so index i means the same shape in all three results.
  std::vector<const ReferenceShape*> polygons, edges, optionalLines;
  for (const ReferenceShape& shape : standard)
    (shape.LineType == 2 ? edges : shape.LineType == 5 ? optionalLines : polygons).push_back(&shape);
  // The sizes are asserted first because the loops below index all three results with the same i.
  // A failed ASSERT returns from this function only, not from the calling test.
  ASSERT_EQ(fast.Polygons.size(), exact.Polygons.size()) << name;
  ASSERT_EQ(fast.Polygons.size(), polygons.size()) << name;
  ASSERT_EQ(fast.Edges.size(), exact.Edges.size()) << name;
  ASSERT_EQ(fast.Edges.size(), edges.size()) << name;
  ASSERT_EQ(fast.OptionalLines.size(), exact.OptionalLines.size()) << name;
  ASSERT_EQ(fast.OptionalLines.size(), optionalLines.size()) << name;
  // One object serves all three kinds, so the limit of five reports covers the whole part.
  Agreement agreement(name);
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const MeshPolygon& f = fast.Polygons[i];
    const MeshPolygon& e = exact.Polygons[i];
    ASSERT_EQ(f.Color, e.Color) << name << " polygon " << i;
    ASSERT_EQ(f.PointCount, e.PointCount) << name << " polygon " << i;
    ASSERT_EQ(f.PointCount, polygons[i]->Points.size()) << name << " polygon " << i;
    for (std::uint32_t p = 0; p < f.PointCount; ++p)
      agreement.Point("polygon", i, fast.Points[f.FirstPoint + p], exact.Points[e.FirstPoint + p], polygons[i]->Points[p],
                      polygons[i]->RoundingBound[p], polygons[i]->Magnitude[p]);
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    ASSERT_EQ(fast.Edges[i].Color, exact.Edges[i].Color) << name << " edge " << i;
    const MeshPoint f[2] = {fast.Edges[i].A, fast.Edges[i].B};
    const MeshPoint e[2] = {exact.Edges[i].A, exact.Edges[i].B};
    for (std::size_t p = 0; p < 2; ++p)
      agreement.Point("edge", i, f[p], e[p], edges[i]->Points[p], edges[i]->RoundingBound[p], edges[i]->Magnitude[p]);
  }
  for (std::size_t i = 0; i < optionalLines.size(); ++i) {
    const MeshOptionalLine& fl = fast.OptionalLines[i];
    const MeshOptionalLine& el = exact.OptionalLines[i];
    ASSERT_EQ(fl.Color, el.Color) << name << " optional line " << i;
    ASSERT_EQ(fl.Color, optionalLines[i]->Color) << name << " optional line " << i;
    // The order is that of the points in the file line, ends first and then controls, as the
    // standard stores them.
    const MeshPoint f[4] = {fl.A, fl.B, fl.ControlA, fl.ControlB};
    const MeshPoint e[4] = {el.A, el.B, el.ControlA, el.ControlB};
    const ReferenceShape& standardLine = *optionalLines[i];
    for (std::size_t p = 0; p < 4; ++p)
      agreement.Point("optional line", i, f[p], e[p], standardLine.Points[p], standardLine.RoundingBound[p],
                      standardLine.Magnitude[p]);
  }
}

}  // namespace pawnsmith::test
