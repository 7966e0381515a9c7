// The program pawnsmith: one command per first argument (see Commands.h).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "platform/console/BinaryStdout.h"

namespace {

// pawnsmith render leaves Mesa's context and libraries to the end of the process
// (RenderCommand.h). Their handlers at exit and the destructors of LLVM's many globals only free
// what the end of the process frees anyway, about 2 ms of a command that takes 70, so once the
// picture is written and the output is out the process ends without them. A build with the
// address sanitizer ends the usual way, so that its leak check still runs.
bool EndsWithoutTeardown(const std::vector<std::string_view>& arguments) {
#if defined(__SANITIZE_ADDRESS__)
  (void)arguments;
  return false;
#else
  return !arguments.empty() && arguments.front() == "render";
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // The figure text goes out byte for byte, CR LF included, as the host would receive it.
  pawnsmith::platform::SetStdoutBinary();

  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  try {
    const int code = pawnsmith::app::RunProgram(arguments, std::cout, std::cerr);
    std::cout.flush();
    if (EndsWithoutTeardown(arguments)) {
      std::cerr.flush();
      std::fflush(nullptr);
      std::_Exit(code);
    }
    return code;
  } catch (const std::exception& error) {
    // The commands report their own errors; this is for what they cannot foresee.
    std::cerr << "pawnsmith: " << error.what() << "\n";
    return pawnsmith::app::ExitFailure;
  }
}
