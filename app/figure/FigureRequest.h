#pragma once
// What pawnsmith figure's command line asks for, read from its arguments before a figure is
// made from it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "compose/editor/FigureChoices.h"
#include "compose/editor/FigureEditor.h"
#include "compose/editor/RandomFigure.h"
#include "app/FigureConfiguration.h"

namespace pawnsmith::app {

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
  std::array<bool, FigureSlotCount> AngleGiven{};
  std::optional<std::string> FromPath;
  std::optional<int> FigureNumber;
  bool List = false;
  std::optional<std::uint64_t> RandomSeed;
  SlotLocks Locks{};
  // A random figure takes any colour of the boxes, transparent and chrome ones too, each slot on
  // its own, instead of solid colours with one for both sides.
  bool AnyColor = false;
  // --part files the library lacks and --color numbers it does not define are taken as given.
  bool AllowMissing = false;
  std::optional<std::string> LDrawFolder;
  std::optional<std::string> TemplateName;
  // Replaces the user's Templates.ini for this call.
  std::optional<std::string> TemplatesPath;
  std::optional<std::string> SaveTemplateName;
  // Where the figure stands: the move and the turn given (a figure found keeps its own where
  // neither is).
  std::optional<std::array<Extended, 3>> At;
  std::optional<FigurePlacement> Turn;  // only its turn counts
  // Printed as the document "Create" gives with the figure as this submodel.
  std::optional<std::string> Submodel;

  // Whether any option changes the figure it starts from.
  bool Changes() const {
    const auto any = [](const auto& values) {
      for (const auto& v : values)
        if (v) return true;
      return false;
    };
    return OldParts || any(Parts) || any(Instructions) || any(Colors) || any(AngleGiven) || At || Turn;
  }
};

// The request the arguments make; a UsageError names what is wrong with them.
FigureRequest ParseFigureArguments(CommandArguments arguments);
// The figure options, for pawnsmith render, which passes them on.
std::span<const Option<FigureRequest>> FigureOptions();

// Applies the request to the editor as the dialog would, with the catalogue (none: the built-in
// colours and no instructions), from the default figure or from start (a figure found again, or
// a random one); throws pawnsmith::Error for a faulty instruction or configuration value (exit
// status 1).
void ComposeFigure(const FigureRequest& request, const FigureCatalogue* catalogue, FigureEditor& editor,
                   const FigureChoices* start = nullptr);

}  // namespace pawnsmith::app
