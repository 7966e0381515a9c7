// Temporary names: random enough that a name left behind by a killed save, or any other file
// beside the target, never stands in the way of the next save.
#include "platform/files/TemporaryName.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace pawnsmith::platform {

// The generator is shared by all threads and seeded once, and the lock guards its state. Nothing
// here checks that the name is free; the caller finds out when it creates the file.
std::string TemporaryName(const std::string& name) {
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char Digits[] = "0123456789abcdef";
  std::uint64_t value = 0;
  {
    const std::lock_guard lock(mutex);
    value = generator();
  }
  std::string result = "." + name + ".";
  // Takes the lowest four bits first: a value ending in 0x12345678 gives "87654321". Eight digits
  // use 32 of the 64 bits.
  for (std::size_t i = 0; i < TemporaryNameRandomDigits; ++i, value >>= 4) result += Digits[value & 0xF];
  return result;
}

namespace {

std::size_t LastSeparator(const std::string& path) {
#ifdef _WIN32
  return path.find_last_of("/\\:");
#else
  return path.rfind('/');
#endif
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
  const std::size_t separator = LastSeparator(path);
  if (separator == std::string::npos) return ".";
  // A separator at the very start is kept, so "/a" gives "/" and not an empty folder, while
  // "dir/a" gives "dir".
  return separator == 0 || path[separator] == ':' ? path.substr(0, separator + 1) : path.substr(0, separator);
}

// A path that ends in a separator has an empty name.
std::string NameOfPath(const std::string& path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Expects a length already found not to fit. With a maximum of 255, a name of 260 is too long
// itself; one of 250 fits, but its temporary name would need 260.
std::string NameTooLongSentence(const std::string& path, std::size_t nameLength, std::size_t maximum) {
  if (nameLength > maximum)
    return "The file name of " + path + " is too long: " + std::to_string(nameLength) +
           " characters, where this folder allows " + std::to_string(maximum) + ".";
  return "The file name of " + path + " is too long to be saved safely: the temporary file beside it " +
         "would need " + std::to_string(nameLength + TemporaryNameExtraLength) + " characters, where this " +
         "folder allows " + std::to_string(maximum) + ".";
}

}  // namespace pawnsmith::platform
