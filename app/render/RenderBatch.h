#pragma once
// pawnsmith render --batch FILE: one picture for each line of FILE, all in one run: one offscreen
// context, and one figure drawer for each library, so that each part file is read and each
// part's normals made once for the whole file.
#include <ostream>

#include "app/Commands.h"
#include "app/render/RenderRequest.h"

namespace pawnsmith::app {

// arguments: the whole command line, --batch FILE among them; request: what it asks for. Returns
// the worst exit status of the lines; FILE that cannot be read is an Error. The pages that a
// line's --pages writes are named on out, as the command names them.
int RenderBatch(CommandArguments arguments, const RenderRequest& request, std::ostream& out, std::ostream& err);

}  // namespace pawnsmith::app
