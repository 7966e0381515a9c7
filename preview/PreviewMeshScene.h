#pragma once
// A part flattened for the preview, into a scene object: its polygons, edge lines and optional
// lines, each with the material of its colour (a direct colour's made in the object's scene on
// first use), in one change each.
#include "ldraw/PreviewMesh.h"
#include "scene/DummyCube.h"

namespace pawnsmith {

void AddPreviewMesh(const PreviewMesh& mesh, scene::DummyCube& object);

}  // namespace pawnsmith
