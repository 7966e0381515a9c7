#pragma once
// Errors raised by every layer of the program, from the LDraw line model up. Every error carries the
// message that the dialog shows to the user.
#include <stdexcept>
#include <string>

namespace pawnsmith {

class Error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A token or value that is not a number ("'abc' is not a valid integer value").
class EConvertError : public Error {
public:
  using Error::Error;
};

// A position outside a list ("List index out of bounds (5)").
class EListError : public Error {
public:
  using Error::Error;
  static EListError OutOfBounds(long long index);
};

// A file that exists but cannot be read or written.
class EInOutError : public Error {
public:
  using Error::Error;
};

// A part file that references itself, directly or through other files
// ("The part file A.DAT references itself (A.DAT -> B.DAT -> A.DAT)").
class ECircularReference : public Error {
public:
  using Error::Error;
};

}  // namespace pawnsmith
