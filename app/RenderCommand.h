#pragma once
// pawnsmith render, in the module that holds the offscreen renderer (RenderModule.cpp): its GL
// comes from OSMesa, which must not stand in for the system's GL in the program, where the
// plug-in's preview draws through the display's.
#include "app/Commands.h"

namespace pawnsmith::app {

// The command itself, for the module and for tests that link the renderer.
int RunRenderHere(CommandArguments arguments, std::ostream& out, std::ostream& err);

// The module's export: RunRenderHere behind a C name the program looks up.
inline constexpr const char* kRenderModuleName = "PawnsmithRender";
inline constexpr const char* kRenderEntryName = "PawnsmithRunRender";
using RenderEntry = int (*)(const std::string_view* arguments, std::size_t count, std::ostream* out,
                            std::ostream* err);

}  // namespace pawnsmith::app
