// The program pawnsmith: one command per first argument (see Commands.h).
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "platform/console/BinaryStdout.h"

int main(int argc, char** argv) {
  // The figure text goes out byte for byte, CR LF included, as the host would receive it.
  pawnsmith::platform::SetStdoutBinary();

  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  try {
    const int code = pawnsmith::app::RunProgram(arguments, std::cout, std::cerr);
    std::cout.flush();
    return code;
  } catch (const std::exception& error) {
    // The commands report their own errors; this is for what they cannot foresee.
    std::cerr << "pawnsmith: " << error.what() << "\n";
    return pawnsmith::app::ExitFailure;
  }
}
