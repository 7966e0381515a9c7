#pragma once
// pawnsmith render, in the module that holds the offscreen renderer (RenderModule.cpp): its GL
// comes from OSMesa, which must not stand in for the system's GL in the program, where the
// plug-in's preview draws through the display's.
#include "app/Commands.h"

namespace pawnsmith::app {

// Whether the process goes on after the command (tests, benchmarks) or ends right after it (the
// program). A process that ends leaves the offscreen context for its end to free, all at once:
// taking it apart first (Mesa joining its threads, unmapping some 30 MB) cost about 5 ms of a
// picture's time. The picture file is complete and closed before.
enum class AfterRender { ProcessGoesOn, ProcessEnds };

// The command itself, for the module and for tests that link the renderer.
int RunRenderHere(CommandArguments arguments, std::ostream& out, std::ostream& err,
                  AfterRender after = AfterRender::ProcessGoesOn);

// The module's export: RunRenderHere behind a C name the program looks up.
inline constexpr const char* kRenderModuleName = "PawnsmithRender";
inline constexpr const char* kRenderEntryName = "PawnsmithRunRender";
using RenderEntry = int (*)(const std::string_view* arguments, std::size_t count, std::ostream* out,
                            std::ostream* err);

}  // namespace pawnsmith::app
