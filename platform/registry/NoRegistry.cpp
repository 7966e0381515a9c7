/*
 * Supplies a null registry, so callers must test the pointer first.
 */
#include "platform/registry/Registry.h"

namespace pawnsmith::platform {

std::unique_ptr<Registry> SystemRegistry() { return nullptr; }

}  // namespace pawnsmith::platform
