// pawnsmith render in the program: loads the render module from the program's folder, on its
// own, so that its offscreen GL serves only it.
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "app/Commands.h"
#include "app/render/RenderCommand.h"
#include "base/Errors.h"
#include "platform/files/ProgramFolder.h"
#include "platform/library/SharedLibrary.h"

namespace pawnsmith::app {

#if !defined(_WIN32)
namespace {

// Mesa's software rasterizer starts a thread per processor for each context. A picture keeps
// about four busy; beyond that, starting and ending the rest costs more than they save (a whole
// pawnsmith render took about a tenth longer with fifteen than with four, and no less with
// eight). The user's own LP_NUM_THREADS stands; the pixels are the same either way.
constexpr unsigned kRasterizerThreads = 4;
constexpr const char* kRasterizerThreadsVariable = "LP_NUM_THREADS";

// Before Mesa is loaded: it reads the setting when it makes its first context.
void LimitRasterizerThreads() {
  if (std::thread::hardware_concurrency() > kRasterizerThreads)
    setenv(kRasterizerThreadsVariable, std::to_string(kRasterizerThreads).c_str(), /*overwrite=*/0);
}

}  // namespace
#endif

int RunRenderCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
#if defined(_WIN32)
  (void)arguments;
  (void)out;
  err << "pawnsmith render: pictures are drawn on Linux only\n";
  return ExitFailure;
#else
  try {
    LimitRasterizerThreads();
    const std::string path = platform::ProgramFolder() + platform::SharedLibrary::FileName(kRenderModuleName);
    // Loaded until the process ends: the command leaves its offscreen context, which runs code
    // of the module's libraries, for the process's end to free (RenderCommand.h).
    static const platform::SharedLibrary* const loadedToTheEnd = new platform::SharedLibrary(path);
    const platform::SharedLibrary& module = *loadedToTheEnd;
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
