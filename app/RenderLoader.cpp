// pawnsmith render in the program: loads the render module from the program's folder, on its
// own, so that its offscreen GL serves only it.
#include <ostream>
#include <string>

#include "app/Commands.h"
#include "app/RenderCommand.h"
#include "base/Errors.h"
#include "platform/files/ProgramFolder.h"
#include "platform/library/SharedLibrary.h"

namespace pawnsmith::app {

int RunRenderCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
#if defined(_WIN32)
  (void)arguments;
  (void)out;
  err << "pawnsmith render: pictures are drawn on Linux only\n";
  return ExitFailure;
#else
  try {
    const std::string path = platform::ProgramFolder() + platform::SharedLibrary::FileName(kRenderModuleName);
    platform::SharedLibrary module(path);
    const auto entry = reinterpret_cast<RenderEntry>(module.Symbol(kRenderEntryName));
    if (!entry) throw Error(path + " has no " + kRenderEntryName);
    return entry(arguments.data(), arguments.size(), &out, &err);
  } catch (const Error& error) {
    err << "pawnsmith render: " << error.what() << "\n";
    return ExitFailure;
  }
#endif
}

}  // namespace pawnsmith::app
