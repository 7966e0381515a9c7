// The process's current picture renderer.
#include "scene/offscreen/PictureRenderer.h"

namespace pawnsmith::offscreen {

namespace {
// Holds a renderer it does not own, null outside any scope; nested scopes must end in reverse
// order to restore correctly.
PictureRenderer* current = nullptr;
}

PictureRenderer* PictureRenderer::Current() { return current; }

PictureRendererScope::PictureRendererScope(PictureRenderer& renderer) : previous_(current) { current = &renderer; }

PictureRendererScope::~PictureRendererScope() { current = previous_; }

}  // namespace pawnsmith::offscreen
