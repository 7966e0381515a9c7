#pragma once
// Putting the preview's fast flattening beside the model's exact resolution and the unrounded
// standard, for the suites that check they agree.
#include <string>
#include <vector>

#include "ldraw/PartFileCache.h"
#include "ldraw/PreviewMesh.h"

namespace pawnsmith::test {

// What the model's resolution gives the preview: its lines, triangles and quadrilaterals as
// floats, the self-references met and the error that ended the walk, if any.
struct ExactPreview {
  PreviewMesh Mesh;
  std::vector<std::string> SelfReferences;
  std::string Error;
};
ExactPreview ExactFlatten(const std::string& name);

struct FastPreview {
  PreviewMesh Mesh;
  std::vector<std::string> SelfReferences;
  std::string Error;
};
FastPreview FastFlatten(const std::string& name, PartFileCache& cache);

// The fast mesh lies within float rounding of the standard, and within the rounding of the text
// copies (plus float rounding) of the exact mesh; same shapes, kinds and colours in the same order.
void ExpectAgreement(const std::string& name, const PreviewMesh& fast, const PreviewMesh& exact);

}  // namespace pawnsmith::test
