// Figures found in files and random figures, for pawnsmith figure.
#include "app/figure/FigureSources.h"

#include "app/FigureConfiguration.h"
#include "app/CommandOptions.h"
#include "app/figure/PlacementOptions.h"
#include "figure/SlotTable.h"
#include "base/Errors.h"
#include "catalogue/read/ColorLists.h"
#include "catalogue/read/PartCatalogue.h"
#include "ldraw/LibraryColors.h"
#include "preview/ColorMaterials.h"

namespace pawnsmith::app {

namespace {

// A value as one shell word: quoted when it holds anything but plain characters.
std::string ShellWord(const std::string& text) {
  // An empty value has to reach the quoting below, because find_first_not_of finds nothing in it
  // either and an unquoted empty word would vanish from the command line.
  if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789-_.,=/+:") == std::string::npos)
    return text;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Range(int first, int last) {
  return "lines " + std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

// Parts are compared with DefaultChoices and left out where they match. Colours get no such
// comparison: each used slot prints its number, even one equal to the default.
std::string RemakeOptions(const FigureChoices& choices) {
  const FigureChoices defaults = DefaultChoices();
  std::string options;
  const auto add = [&](const std::string& option) {
    if (!options.empty()) options += " ";
    options += option;
  };
  if (choices.OldParts) add("--old-parts");
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    const std::string name(Facts(slot).CommandName);
    // A standard arm or hand, under any of its names, is what a figure wears without the option.
    const bool standard = HoldsStandardPart(slot, choices.Parts[i]);
    // A slot emptied by choice still differs from a default that has a part, so it prints as the
    // name and "=" with nothing after it. Without that, the remade figure would wear the default
    // part again.
    if (SlotHasPartList(slot) && !standard && choices.Parts[i] != defaults.Parts[i])
      add("--part " + ShellWord(name + "=" + choices.Parts[i]));
    // A slot without a part list always counts as used. One with a list and no part loses its
    // colour and angle, but the hat slot keeps its instruction, since that text is the headgear's
    // attachment string and does not depend on a part being chosen.
    const bool used = !SlotHasPartList(slot) || !choices.Parts[i].empty();
    if (choices.Instructions[i] && (used || slot == SlotHat))
      add("--instruction " + ShellWord(name + "=" + *choices.Instructions[i]));
    if (used) add("--color " + name + "=" + std::to_string(choices.Colors[i]));
    // An angle of 0 is what a box not given holds, so leaving it out loses nothing.
    if (used && SlotHasAngleBox(slot) && choices.Angles[i] != 0)
      add("--angle " + name + "=" + AngleText(choices.Angles[i]));
  }
  if (const std::string placement = PlacementOptionsText(choices.Placement); !placement.empty()) add(placement);
  return options;
}

// The numbers run from 1 in the order of search.Figures, which is how ChosenFigure counts them, so
// a number printed here picks the same figure there.
void WriteFigureList(const FigureSearch& search, std::ostream& out) {
  int number = 0;
  for (const RecognisedFigure& figure : search.Figures) {
    out << "figure " << ++number << ": " << Range(figure.FirstLine, figure.LastLine);
    if (!figure.Section.empty()) out << (figure.WholeSection ? " (the submodel " : " (in ") << Quoted(figure.Section) << ")";
    if (figure.Rewritten) out << " (rewritten)";
    out << ": " << RemakeOptions(figure.Choices) << "\n";
  }
  for (const UnrecognisedRun& run : search.NearMisses) {
    out << "not a figure: " << Range(run.FirstLine, run.LastLine);
    if (!run.Section.empty()) out << " (in " << Quoted(run.Section) << ")";
    out << ": ";
    // Line is above 0 only when one line is to blame; Slot is read only in that case.
    if (run.Line > 0) out << "line " << run.Line << " (" << Facts(run.Slot).CommandName << "): ";
    out << run.Why << "\n";
  }
}

// The result refers into search.Figures, so the search must outlive it. Every path that picks no
// figure ends in the throw.
const RecognisedFigure& ChosenFigure(const FigureSearch& search, std::optional<int> number,
                                     const std::string& path) {
  const int count = static_cast<int>(search.Figures.size());
  // With three figures, number 2 gives index 1 and no number gives index 2, the last. Numbers 0
  // and 4 fail the range test, and an empty search fails count > 0, so count - 1 is never used as
  // an index when it would be -1.
  if (count > 0 && (!number || (*number >= 1 && *number <= count)))
    return search.Figures[static_cast<std::size_t>(number ? *number - 1 : count - 1)];
  std::string message = path + " holds " + std::to_string(count) + " figure" +
                        (count == 1 ? "" : "s") + " that come back byte for byte";
  std::string found;
  for (const RecognisedFigure& figure : search.Figures)
    found += (found.empty() ? "" : ", ") + Range(figure.FirstLine, figure.LastLine);
  if (!found.empty()) message += " (" + found + ")";
  // Left out when the count is 0, as the message already says that the file holds 0 figures.
  if (number && count > 0) message += ", so there is no figure " + std::to_string(*number);
  for (const UnrecognisedRun& run : search.NearMisses)
    message += "; " + Range(run.FirstLine, run.LastLine) + " look like a figure but " +
               (run.Line > 0 ? "line " + std::to_string(run.Line) + " (" +
                                   std::string(Facts(run.Slot).CommandName) + "): "
                             : std::string()) +
               run.Why;
  throw Error(message);
}

// The catalogue's colour defaults go into the starting figure before RandomChoices sees it, so
// whatever it keeps from the start has the configured colours and not the built-in ones.
FigureChoices RandomFigure(std::uint64_t seed, const SlotLocks& locks, const FigureCatalogue& catalogue,
                           const std::string& ldrawFolder, bool anyColor) {
  FigureChoices start = DefaultChoices();
  SlotColors colors{};
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    colors[static_cast<std::size_t>(slot)] = start.Colors[static_cast<std::size_t>(slot)];
  // This works on a SlotColors, not on FigureChoices, hence the copy out before it and the copy
  // back after it.
  ApplyColorDefaultsFrom(catalogue.File, catalogue.Path, colors);
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    start.Colors[static_cast<std::size_t>(slot)] = colors[static_cast<std::size_t>(slot)];
  const PartCatalogue parts = LoadPartLists(catalogue.File, ldrawFolder);
  RandomColors palette;
  // The library's colours are read only for the solid palette; with anyColor that read is skipped.
  if (anyColor) palette.Any = true;
  else palette = SolidRandomColors(ReadLibraryColors(ldrawFolder));
  return RandomChoices(start, parts, BuildColorBoxes(catalogue.File), catalogue.File, seed, locks, palette);
}

}  // namespace pawnsmith::app
