// The render module's one export.
#include <span>

#include "app/render/RenderCommand.h"

extern "C" __attribute__((visibility("default"))) int PawnsmithRunRender(const std::string_view* arguments,
                                                                         std::size_t count, std::ostream* out,
                                                                         std::ostream* err) {
  // Only the program loads the module, and it ends when the command returns.
  return pawnsmith::app::RunRenderHere(std::span<const std::string_view>(arguments, count), *out, *err,
                                       pawnsmith::app::AfterRender::ProcessEnds);
}
