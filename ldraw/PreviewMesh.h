#pragma once
// A part flattened for the preview: plain polygons with their LDraw colours, the edge lines and
// the optional lines, in 32-bit floats and LDraw coordinates, in the order the part's files give
// them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pawnsmith {

using MeshPoint = std::array<float, 3>;  // x, y, z

struct MeshPolygon {
  std::int32_t Color = 0;     // 16 where it is the main colour of the part
  std::uint32_t FirstPoint = 0;  // in Points
  std::uint32_t PointCount = 0;  // 3 or 4
};

struct MeshEdge {
  std::int32_t Color = 0;
  MeshPoint A, B;
};

// Drawn only where the two control points lie on the same side of the line from A to B on screen:
// there it is an outline of a curved surface.
struct MeshOptionalLine {
  std::int32_t Color = 0;
  MeshPoint A, B, ControlA, ControlB;
};

struct PreviewMesh {
  std::vector<MeshPoint> Points;
  std::vector<MeshPolygon> Polygons;
  std::vector<MeshEdge> Edges;
  std::vector<MeshOptionalLine> OptionalLines;

  void Clear() {
    Points.clear();
    Polygons.clear();
    Edges.clear();
    OptionalLines.clear();
  }
  std::size_t Bytes() const {
    return Points.capacity() * sizeof(MeshPoint) + Polygons.capacity() * sizeof(MeshPolygon) +
           Edges.capacity() * sizeof(MeshEdge) + OptionalLines.capacity() * sizeof(MeshOptionalLine);
  }
};

}  // namespace pawnsmith
