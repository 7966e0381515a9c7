// Reading pawnsmith figure's arguments into a request: each option applied in turn, then the
// combinations that make no sense refused.
#include "app/figure/FigureRequest.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/Commands.h"
#include "app/FigureConfiguration.h"
#include "app/figure/FigureSources.h"
#include "compose/editor/FigureChoices.h"
#include "config/Configuration.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "figure/InstructionCheck.h"
#include "figure/SlotTable.h"
#include "compose/editor/FigureEditor.h"
#include "compose/templates/TemplateSection.h"
#include "catalogue/read/PlacementInstructions.h"
#include "base/Text1252.h"
#include "base/Errors.h"
#include "ldraw/LDrawText.h"
#include "app/figure/FigureOptionValues.h"
#include "app/figure/PlacementOptions.h"
#include "compose/editor/FigureSubmodel.h"

namespace pawnsmith::app {

namespace {

// The stored optional keeps two cases apart for ComposeFigure: unset means the option was not
// given and leaves the slot alone, while an empty string takes the part out of the slot.
void ApplyPart(FigureRequest& request, std::string_view value) {
  RefuseControlCharacters("--part", value);
  const auto [slot, file] = SplitSlotValue("--part", "SLOT=FILE", value);
  if (!SlotHasPartList(slot))
    throw UsageError("--part does not take " + Quoted(Facts(slot).CommandName) +
                     ": the arms and hands have fixed parts (see --old-parts)");
  // The view points into the argument, so the request keeps its own copy. A later value for the
  // same slot replaces this one.
  request.Parts[static_cast<std::size_t>(slot)] = std::string(file);
}

// InstructionFault answers with an empty string when the text is usable for that slot, and
// otherwise with the reason, which goes into the message. The slot is tested first, so a slot
// without instructions is never asked about its text.
void ApplyInstruction(FigureRequest& request, std::string_view value) {
  RefuseControlCharacters("--instruction", value);
  const auto [slot, text] = SplitSlotValue("--instruction", "SLOT=TEXT", value);
  if (!SlotTakesInstruction(slot))
    throw UsageError("--instruction does not take " + Quoted(Facts(slot).CommandName) +
                     ": only left-tool, right-tool, neckwear, hat-accessory and hat have "
                     "placement instructions");
  // Refused here, as a template's is when it is read, not first when the part is placed.
  if (const std::string fault = InstructionFault(slot, text); !fault.empty())
    throw UsageError("--instruction " + std::string(value) + ": " + fault);
  request.Instructions[static_cast<std::size_t>(slot)] = std::string(text);
}

// The colour lands in an optional, so that colour 0, a valid number, is not mistaken for "no
// colour given". Whether the number is defined anywhere is not asked here;
// CheckNamedPartsAndColors does that once the library is known.
void ApplyColor(FigureRequest& request, std::string_view value) {
  const auto [slot, text] = SplitSlotValue("--color", "SLOT=N", value);
  std::int32_t color = 0;
  try {
    color = ParseInteger(text);
  } catch (const EConvertError&) {
    // Turned into a UsageError because that is the type RunFigureCommand catches around the
    // parsing; it also lets the message show the option as typed.
    throw UsageError("--color " + std::string(value) + ": " + Quoted(text) +
                     " is not an LDraw colour number");
  }
  // A negative number can come through the integer parsing, so the range is tested apart from the
  // form: hat=0 passes and hat=-1 is refused.
  if (color < 0)
    throw UsageError("--color " + std::string(value) + ": a colour number is 0 or more");
  request.Colors[static_cast<std::size_t>(slot)] = color;
}

// Angles holds plain values, in which a given 0 looks like an angle never given. AngleGiven
// records the difference: on a figure to start from, ComposeFigure sets just the angles marked
// here, and without one it sets them all.
void ApplyAngle(FigureRequest& request, std::string_view value) {
  const auto [slot, text] = SplitSlotValue("--angle", "BOX=DEGREES", value);
  if (!SlotHasAngleBox(slot))
    throw UsageError("--angle does not take " + Quoted(Facts(slot).CommandName) +
                     ": the neckwear and the torso have no angle box");
  request.Angles[static_cast<std::size_t>(slot)] = ParseAngleBox(Facts(slot).CommandName, text);
  request.AngleGiven[static_cast<std::size_t>(slot)] = true;
}
// The limit passed to ParseCount is what makes the narrowing to int at the end lossless. Zero is
// within that limit, so it needs its own refusal: the first figure is 1.
void ApplyFigureNumber(FigureRequest& request, std::string_view value) {
  const std::uint64_t number = ParseCount("--figure", value, INT32_MAX);
  if (number == 0) throw UsageError("--figure counts from 1");
  request.FigureNumber = static_cast<int>(number);
}

// Locks can only be switched on, so naming a slot twice changes nothing. They mean something just
// for a random draw, and CheckConsistency refuses them without --random.
void ApplyLock(FigureRequest& request, std::string_view value) {
  const std::optional<int> slot = SlotFromCommandName(value);
  if (!slot)
    throw UsageError("unknown slot " + Quoted(value) + " in --lock (slots: " +
                     SlotCommandNameList() + ")");
  request.Locks[static_cast<std::size_t>(*slot)] = true;
}

// Template names are kept in the configuration's code page. Windows hands the arguments over in
// it already; elsewhere they arrive as UTF-8.
std::string TemplateName(std::string_view option, std::string_view argument) {
#ifdef _WIN32
  (void)option;
  return std::string(argument);
#else
  // No name comes back when the bytes cannot be expressed in Windows-1252. For example "é" arrives
  // as the two bytes C3 A9 and is kept as the single byte E9, while a Chinese character has no
  // counterpart and ends in the error below.
  if (std::optional<std::string> name = Cp1252FromUtf8(argument)) return *name;
  throw UsageError(std::string(option) + " " + Quoted(argument) +
                   ": a template's name is UTF-8 text of characters that Windows-1252 has");
#endif
}

// SubmodelFileName reports a bad name with a plain Error. It is rethrown as a UsageError since the
// handler around ParseFigureArguments catches nothing else, and so the message says which option
// was wrong.
void ApplySubmodel(FigureRequest& request, std::string_view name) {
  RefuseControlCharacters("--submodel", name);
  try {
    request.Submodel = SubmodelFileName(name);
  } catch (const Error& error) {
    throw UsageError(std::string("--submodel: ") + error.what());
  }
}

// A name no template can have is wrong on the command line, whatever the files hold.
void ApplySaveTemplate(FigureRequest& request, std::string_view argument) {
  // Converted before it is checked, so that TemplateNameFault judges the same bytes that will be
  // stored. The message quotes the argument as it was typed instead.
  std::string name = TemplateName("--save-template", argument);
  if (const std::string fault = TemplateNameFault(name); !fault.empty())
    throw UsageError("--save-template " + Quoted(argument) + ": " + fault);
  request.SaveTemplateName = std::move(name);
}

// Each row ties an option's name and kind to the function that writes it into the request. The
// functions for Help and Flag rows ignore their text argument. Checks that concern one value alone
// belong in these functions; whatever depends on several options waits for CheckConsistency,
// because the options may come in any order. RandomSeed is an optional, so seed 0 still counts as
// given.
constexpr Option<FigureRequest> kOptions[] = {
    {"--help", OptionKind::Help, [](FigureRequest& r, std::string_view) { r.Help = true; }},
    {"--old-parts", OptionKind::Flag, [](FigureRequest& r, std::string_view) { r.OldParts = true; }},
    {"--config", OptionKind::Value, [](FigureRequest& r, std::string_view path) { r.ConfigPath = FileName("--config", path); }},
    {"--part", OptionKind::Value, ApplyPart},
    {"--instruction", OptionKind::Value, ApplyInstruction},
    {"--color", OptionKind::Value, ApplyColor},
    {"--angle", OptionKind::Value, ApplyAngle},
    {"--from", OptionKind::Value, [](FigureRequest& r, std::string_view path) { r.FromPath = FileName("--from", path); }},
    {"--figure", OptionKind::Value, ApplyFigureNumber},
    {"--list", OptionKind::Flag, [](FigureRequest& r, std::string_view) { r.List = true; }},
    {"--random", OptionKind::Value,
     [](FigureRequest& r, std::string_view seed) { r.RandomSeed = ParseCount("--random", seed, UINT64_MAX); }},
    {"--lock", OptionKind::Value, ApplyLock},
    {"--any-color", OptionKind::Flag, [](FigureRequest& r, std::string_view) { r.AnyColor = true; }},
    {"--allow-missing", OptionKind::Flag, [](FigureRequest& r, std::string_view) { r.AllowMissing = true; }},
    {"--ldraw", OptionKind::Value, [](FigureRequest& r, std::string_view dir) { r.LDrawFolder = std::string(dir); }},
    {"--template", OptionKind::Value,
     [](FigureRequest& r, std::string_view name) { r.TemplateName = TemplateName("--template", name); }},
    {"--templates", OptionKind::Value,
     [](FigureRequest& r, std::string_view path) { r.TemplatesPath = FileName("--templates", path); }},
    {"--save-template", OptionKind::Value, ApplySaveTemplate},
    {"--at", OptionKind::Value, [](FigureRequest& r, std::string_view text) { r.At = ParseAtOption(text); }},
    {"--turn", OptionKind::Value,
     [](FigureRequest& r, std::string_view text) {
       // Parsed into a fresh placement, of which ComposeFigure later takes only Turn and Rotation;
       // its position is never used. The request is assigned only after the parsing has succeeded,
       // and a second --turn replaces the first instead of adding to it.
       FigurePlacement turn;
       ApplyTurnOption(text, turn);
       r.Turn = turn;
     }},
    {"--submodel", OptionKind::Value, ApplySubmodel},
};

constexpr OptionTable<FigureRequest> kTable{kOptions};

// A template is one more figure to start from, and saving one needs a figure composed.
void CheckTemplateOptions(const FigureRequest& request) {
  // The pair --from and --random is refused in CheckConsistency; together the two tests leave at
  // most one figure to start from. When all three are given, the message names --from.
  if (request.TemplateName && (request.FromPath || request.RandomSeed))
    throw UsageError(std::string(request.FromPath ? "--from" : "--random") +
                     " and --template each give the figure to start from; give one");
  if (request.TemplatesPath && !request.TemplateName && !request.SaveTemplateName)
    throw UsageError("--templates FILE needs --template NAME or --save-template NAME");
  // RunFigureCommand returns as soon as the list is printed, so without this refusal, and the one
  // for --submodel, the other option would be dropped without a word.
  if (request.SaveTemplateName && request.List)
    throw UsageError("--list prints the figures of FILE; it composes none to save with --save-template");
  if (request.Submodel && request.List)
    throw UsageError("--list prints the figures of FILE; it composes none to write as a submodel");
}

// Instructions the figure would never use are mistakes on the command line, not silence.
void CheckConsistency(const FigureRequest& request) {
  CheckTemplateOptions(request);
  if (request.FromPath && request.RandomSeed)
    throw UsageError("--from and --random each give the figure to start from; give one");
  // The message names --list when both options are given.
  if ((request.FigureNumber || request.List) && !request.FromPath)
    throw UsageError(std::string(request.List ? "--list" : "--figure") + " needs --from FILE");
  if (request.List && (request.FigureNumber || request.Changes()))
    throw UsageError("--list prints the figures of FILE; it takes no --figure and no change");
  // Folds the locks of all slots into one flag: a single locked slot is enough to require
  // --random, the only source that reads them.
  bool locked = false;
  for (bool lock : request.Locks) locked = locked || lock;
  if ((locked || request.AnyColor) && !request.RandomSeed)
    throw UsageError(std::string(locked ? "--lock" : "--any-color") + " needs --random SEED");
  // A figure to start from has its own instructions and parts; the checks below are for the
  // options alone.
  if (request.FromPath || request.RandomSeed || request.TemplateName) return;
  // False both for a slot that was not named and for one named with an empty file, since neither
  // puts a part there.
  const auto hasPart = [&](int slot) {
    const auto& part = request.Parts[static_cast<std::size_t>(slot)];
    return part && !part->empty();
  };
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    if (!request.Instructions[static_cast<std::size_t>(slot)]) continue;
    // The hat's instruction is the string an accessory sits by, so the part it needs is the
    // accessory and not the hat. Thus hat=TEXT asks for --part hat-accessory=FILE, while
    // neckwear=TEXT asks for --part neckwear=FILE.
    const int partSlot = slot == SlotHat ? SlotHatAccessory : slot;
    if (!hasPart(partSlot))
      throw UsageError("--instruction " + std::string(Facts(slot).CommandName) + "=... needs a part in " +
                       std::string(Facts(partSlot).CommandName) + " (--part " +
                       std::string(Facts(partSlot).CommandName) + "=FILE)");
  }
  // With a configuration the hat's string comes from its "Hats" entry (checked when composing).
  const auto& hatString = request.Instructions[SlotHat];
  // An empty string counts as none here. CheckAccessoryHasString asks the same question again
  // later, when it is known whether a catalogue was really found.
  if (!request.ConfigPath && hasPart(SlotHatAccessory) && (!hatString || hatString->empty()))
    throw UsageError(
        "--part hat-accessory=FILE needs the hat's attachment string (--instruction hat=TEXT): "
        "an accessory sits only on a headgear that has one");
}

}  // namespace

// The span refers to the static table that the parser itself reads, so it stays valid for the
// whole run and a row added there shows up here too.
std::span<const Option<FigureRequest>> FigureOptions() { return kOptions; }

FigureRequest ParseFigureArguments(CommandArguments arguments) {
  FigureRequest request;
  // Once help is asked for, the combinations are not checked: --help answers even beside options
  // that would be refused together. The request may then be incomplete, so the caller has to look
  // at Help first.
  if (ReadOptions(kTable, arguments, request) == OptionsRead::UpToHelp) return request;
  CheckConsistency(request);
  return request;
}

}  // namespace pawnsmith::app
