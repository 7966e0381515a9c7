#pragma once
// Setting a variable of this process's environment, which libraries it loads afterwards read.
#include <string>

namespace pawnsmith::platform {

// Sets name to value, replacing what it held; throws Error when the environment refuses it.
void SetEnvironment(const std::string& name, const std::string& value);

}  // namespace pawnsmith::platform
