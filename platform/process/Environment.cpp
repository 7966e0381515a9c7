// Setting a variable of the environment: setenv on POSIX, _putenv_s on Windows.
#include "platform/process/Environment.h"

#include <cstdlib>

#include "base/Errors.h"

namespace pawnsmith::platform {

void SetEnvironment(const std::string& name, const std::string& value) {
#ifdef _WIN32
  const bool set = _putenv_s(name.c_str(), value.c_str()) == 0;
#else
  const bool set = setenv(name.c_str(), value.c_str(), 1) == 0;
#endif
  if (!set) throw Error("Cannot set the environment variable " + name + ".");
}

}  // namespace pawnsmith::platform
