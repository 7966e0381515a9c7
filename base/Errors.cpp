// The error types of every layer: each carries the message that the dialog shows to the user.
#include "base/Errors.h"

namespace pawnsmith {

EListError EListError::OutOfBounds(long long index) {
  return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace pawnsmith
