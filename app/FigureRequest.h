#pragma once
// The figure options of pawnsmith figure (--config, --old-parts, --part, --instruction, --color,
// --angle), shared with the commands that compose a figure the same way.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Commands.h"
#include "compose/FigureEditor.h"
#include "config/IniFile.h"
#include "figure/DATMinifig.h"

namespace pawnsmith::app {

// A command line that is wrong (exit status 2).
class FigureUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Everything the command line asks for, before a figure is made from it.
struct FigureRequest {
  bool Help = false;
  bool OldParts = false;
  std::optional<std::string> ConfigPath;
  std::array<std::optional<std::string>, FigureSlotCount> Parts;
  // The parts' own instructions, and for the hat slot the headgear's attachment string.
  std::array<std::optional<std::string>, FigureSlotCount> Instructions;
  std::array<std::optional<std::int32_t>, FigureSlotCount> Colors;
  // Angle box values by slot, 0 for a box not given (an empty box reads as 0).
  std::array<Extended, FigureSlotCount> Angles{};
};

// Throws FigureUsageError on a wrong command line; stops at --help.
FigureRequest ParseFigureArguments(CommandArguments arguments);

// Applies the request to the editor as the dialog would; throws pawnsmith::Error for a faulty
// instruction or configuration value (exit status 1).
void ComposeFigure(const FigureRequest& request, const IniFile* config, FigureEditor& editor);

}  // namespace pawnsmith::app
