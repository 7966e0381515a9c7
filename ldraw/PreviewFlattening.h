#pragma once
// A part turned into plain geometry for the preview, straight from the parsed files: the result
// resolving every reference of the part in a model gives (colour 16 taking the colour of the
// reference, each file placed by its reference, files looked for in the model's folder, then in
// the library's PARTS and P), without making elements or copying them through their text.
//
// The model's own resolution stays the exact one, for the figure's text; here placements are
// composed in double and every number is read once, so points differ from it by the rounding
// that its copies through text add, and by no more.
#include <string>
#include <vector>

#include "ldraw/PartFileCache.h"
#include "ldraw/PreviewMesh.h"
#include "ldraw/UnfoundReference.h"

namespace pawnsmith {

// Appends the polygons, edge lines and optional lines of the file `fileName` (a FullFileName),
// referenced in colour 16 at the origin, to `mesh`. A reference to a file it came through is left
// out and its message ("The part file A.DAT references itself (...)") appended to
// `selfReferences`, once per time it is met. A file found nowhere adds nothing; it is appended to
// `unfound`, where given, once per time it is met. A file that fails to read throws its error;
// what was appended before it stays. The cache keeps the part flattened (FlattenedParts.h): the
// same part asked for again, its files unchanged, is appended as it came out.
void FlattenForPreview(const std::string& fileName, const std::string& modelFolder, PartFileCache& cache,
                       PreviewMesh& mesh, std::vector<std::string>& selfReferences,
                       std::vector<UnfoundReference>* unfound = nullptr);

}  // namespace pawnsmith
