/*
 * Builds the list-bounds exception, putting the rejected index in its message.
 */
#include "ldraw/Errors.h"

namespace pawnsmith {

EListError EListError::OutOfBounds(long long index) {
  return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace pawnsmith
