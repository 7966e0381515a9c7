#pragma once
// One part file loaded as the preview loads it, and what the load left out, as data: the
// references that loop back to a file they came through, the references that lead to no file,
// and the error that stopped the load. The dialog shows the loops in a message box and passes the
// error on; the library check reports all three as faults; pictures leave them out.
//
// The part is one reference in colour 16 at the origin: colour 16 survives on the part's own
// polygons, which then take the slot's colour. A part file that references itself, directly or
// through others, would otherwise grow without end; each such reference is left out.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ldraw/PartFileCache.h"
#include "ldraw/PreviewFlattening.h"
#include "ldraw/PreviewMesh.h"
#include "scene/DummyCube.h"

namespace pawnsmith {

struct PartLeftOut {
  // "The part file A.DAT references itself (A.DAT -> B.DAT -> A.DAT)", each once, in the order met.
  std::vector<std::string> SelfReferences;
  // Each once, in the order met. An empty HolderPath is the part file itself, which no file
  // answers: then the preview shows nothing.
  std::vector<UnfoundReference> Missing;
  // The message of the error that stopped the load; what was read before it stays in the mesh.
  std::optional<std::string> Failure;

  bool Nothing() const { return SelfReferences.empty() && Missing.empty() && !Failure; }
};

class PartPreview {
public:
  // The files read stay in the cache for later loads.
  explicit PartPreview(PartFileCache& files) : files_(files) {}

  // Loads partFile (a FullFileName), looked for in modelFolder first and then in the library,
  // into Mesh() in place of the last part. Never throws for what the files hold.
  const PartLeftOut& Load(const std::string& partFile, const std::string& modelFolder = std::string());

  const PreviewMesh& Mesh() const { return mesh_; }
  const PartLeftOut& LeftOut() const { return leftOut_; }
  // The error that stopped the last load, thrown again as it was thrown; nothing when it loaded.
  void RethrowFailure() const;
  // Adds the mesh to the object's polygons, edge lines and optional lines.
  void AddTo(scene::DummyCube& object) const;
  // Gives back the mesh's memory, which a load otherwise keeps for the next.
  void Release();

private:
  PartFileCache& files_;
  PreviewMesh mesh_;
  PartLeftOut leftOut_;
  std::exception_ptr failure_;
};

}  // namespace pawnsmith
