// The process's current picture renderer.
#include "toolkit/scene/PictureRenderer.h"

namespace pawnsmith::scene {

namespace {
PictureRenderer* current = nullptr;
}

PictureRenderer* PictureRenderer::Current() { return current; }

// Keeps the renderer it displaces, so scopes can nest; they must end in reverse order, or a stale
// pointer is restored.
PictureRendererScope::PictureRendererScope(PictureRenderer& renderer) : previous_(current) { current = &renderer; }

PictureRendererScope::~PictureRendererScope() { current = previous_; }

}  // namespace pawnsmith::scene
