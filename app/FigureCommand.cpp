// pawnsmith figure: composes a figure as the dialog does, without the dialog, and prints the
// figure text the host would receive.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/Commands.h"
#include "app/FigureConfiguration.h"
#include "app/FigureSources.h"
#include "compose/FigureChoices.h"
#include "config/Configuration.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "app/SlotNames.h"
#include "compose/FigureEditor.h"
#include "config/PlacementInstructions.h"
#include "base/Errors.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith::app {

namespace {

constexpr std::string_view Usage =
    "Usage: pawnsmith figure [--config FILE] [--old-parts] [--part SLOT=FILE]...\n"
    "                        [--instruction SLOT=TEXT]... [--color SLOT=N]...\n"
    "                        [--angle BOX=DEGREES]...\n"
    "       pawnsmith figure --from FILE [--figure N | --list] [OPTIONS]\n"
    "       pawnsmith figure --random SEED [--lock SLOT]... --config FILE [--ldraw DIR] [OPTIONS]\n";

// The limits named here are enforced elsewhere in this file: the angle's range and decimals in
// ParseAngleBox, the slots each option refuses in HasPartList, TakesInstruction and HasAngleBox,
// and the options that need each other in CheckConsistency. A change there needs one here.
constexpr std::string_view Help =
    "\n"
    "Composes a minifigure as the Pawnsmith dialog does and prints its LDraw type 1 lines on\n"
    "standard output, one line per slot that holds a part, in slot order, each ending in CR LF:\n"
    "the text the editor receives from \"Create\". With no options it prints the default figure.\n"
    "\n"
    "Options (each may be given again; the last one for a slot counts):\n"
    "  --config FILE             a MiniPart.ini: the slot colours start from its \"Color\n"
    "                            Defaults\" (head and hands 14, the others 0, for missing\n"
    "                            keys), and each tool, neckwear and hat accessory placed takes\n"
    "                            its instruction from the file, as the dialog does when the\n"
    "                            part is chosen, unless --instruction gives one. The hat\n"
    "                            accessory sits by the \"Hats\" entry of the hat.\n"
    "  --old-parts               use the old arm and hand parts (976, 975, 977) and their\n"
    "                            placement instead of the new ones (981, 982, 983)\n"
    "  --part SLOT=FILE          the part of a slot, a file name such as 3626bp01.dat; an empty\n"
    "                            FILE leaves the slot without a part (the dialog's \"None\").\n"
    "                            The arms and hands have fixed parts and are refused.\n"
    "  --instruction SLOT=TEXT   the placement instruction of the part in left-tool, right-tool,\n"
    "                            neckwear or hat-accessory, as in MiniPart.ini (\"x,90\",\n"
    "                            \"t,0,-2,0\", \"f,0,-4,0\"); for hat, the headgear's attachment\n"
    "                            string that places the accessory (\"v,-6,2\"). It needs the part\n"
    "                            of that slot (of hat-accessory for hat).\n"
    "  --color SLOT=N            the LDraw colour number (0 or more) of any slot\n"
    "  --angle BOX=DEGREES       the value of an angle box, 0 to 360 with at most five decimals,\n"
    "                            as typed into the dialog\n"
    "  --from FILE               start from a figure of an LDraw file: the runs of lines that\n"
    "                            this program writes for a figure, recognised only when\n"
    "                            composing them again gives every line back byte for byte\n"
    "                            (the catalogue of --config is tried first for instructions).\n"
    "                            With no other option the figure's lines are printed exactly\n"
    "                            as they stand in FILE; the other options change it.\n"
    "  --figure N                the Nth figure of FILE (default: the last)\n"
    "  --list                    print each recognised figure's line range and the options\n"
    "                            that make it again (with the same --config), and the runs that\n"
    "                            look like figures but do not come back, and why\n"
    "  --random SEED             start from a random figure: every slot not locked gets a part\n"
    "                            from its list and a colour from its colour list, the same\n"
    "                            figure for the same SEED (0 or more) and catalogue; needs\n"
    "                            --config and the LDraw folder's parts.lst\n"
    "  --lock SLOT               keep the slot as it is for --random\n"
    "  --ldraw DIR               the LDraw folder for --random (default: the configured one)\n"
    "  --help                    print this text\n"
    "\n"
    "Slots, in the order of the lines: hat-accessory, hat, head, neckwear, torso, left-arm,\n"
    "left-hand, left-tool, right-arm, right-hand, right-tool, hips, left-leg, left-footwear,\n"
    "right-leg, right-footwear. Every slot but neckwear and torso has an angle box of its name.\n"
    "A hat-accessory part needs the hat's attachment string (--instruction hat=TEXT, or the\n"
    "hat's \"Hats\" entry in the --config file).\n"
    "\n"
    "Exit status: 0 when the figure is printed, 1 when a placement instruction is faulty or\n"
    "the --config file cannot be read or holds a colour default that is not a number, or\n"
    "--from FILE cannot be read or holds no recognised figure (or fewer than N) (nothing is\n"
    "printed), 2 when the command line is wrong.\n"
    "\n"
    "Example:\n"
    "  pawnsmith figure --part hat=3624 --part right-tool=3959 --instruction right-tool=x,90 \\\n"
    "                   --color torso=4 --angle head=15 --angle right-arm=45\n";

constexpr unsigned char kFirstPrintableCode = 32;
constexpr unsigned char kDeleteCode = 127;

// Separates a wrong command line, which ends in the usage text and ExitUsage, from an Error while
// composing, which ends in ExitFailure.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Everything the command line asks for, before a figure is made from it.
struct FigureRequest {
  bool Help = false;
  bool OldParts = false;
  std::optional<std::string> ConfigPath;
  // Three states per slot: unset leaves the part the figure starts with, an empty text takes the
  // part away, and another text is the file name to place.
  std::array<std::optional<std::string>, FigureSlotCount> Parts;
  // The parts' own instructions, and for the hat slot the headgear's attachment string.
  std::array<std::optional<std::string>, FigureSlotCount> Instructions;
  std::array<std::optional<std::int32_t>, FigureSlotCount> Colors;
  // Angle box values by slot, 0 for a box not given (an empty box reads as 0).
  std::array<Extended, FigureSlotCount> Angles{};
  // Needed beside Angles because 0 is a real angle: "--angle head=0" must reset the head of a
  // figure taken from a file, while a box not given must leave it alone.
  std::array<bool, FigureSlotCount> AngleGiven{};
  std::optional<std::string> FromPath;
  std::optional<int> FigureNumber;
  bool List = false;
  std::optional<std::uint64_t> RandomSeed;
  SlotLocks Locks{};
  std::optional<std::string> LDrawFolder;

  // Whether any option changes the figure it starts from.
  bool Changes() const {
    // Works for both kinds of array: an optional counts as soon as it is set, even to an empty
    // text or to 0, and a bool counts when true. So "--part hat=" and "--color torso=0" are
    // changes, while --config alone is not.
    const auto any = [](const auto& values) {
      for (const auto& v : values)
        if (v) return true;
      return false;
    };
    return OldParts || any(Parts) || any(Instructions) || any(Colors) || any(AngleGiven);
  }
};

// The arms and hands get their parts from SetOldParts instead, as one set, which is why --part
// refuses them.
bool HasPartList(int slot) {
  return slot != SlotLeftArm && slot != SlotLeftHand && slot != SlotRightArm &&
         slot != SlotRightHand;
}

// The hat is included although its text does not place the hat: it is the attachment string by
// which the part in the hat-accessory slot is placed.
bool TakesInstruction(int slot) {
  return slot == SlotLeftTool || slot == SlotRightTool || slot == SlotNeckwear ||
         slot == SlotHatAccessory || slot == SlotHat;
}

bool HasAngleBox(int slot) { return slot != SlotNeckwear && slot != SlotTorso; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "SLOT=VALUE" of an option into the slot and the value.
std::pair<int, std::string_view> SplitSlotValue(std::string_view option, std::string_view syntax,
                                                std::string_view argument) {
  // Only the first "=" separates, so a value may hold more of them. An empty value is let through,
  // since "--part hat=" means no part; options that cannot use one refuse it themselves. The
  // returned view points into argument's text and is valid only as long as that text.
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos)
    throw UsageError(std::string(option) + " takes " + std::string(syntax) + ", not " +
                     Quoted(argument));
  const std::string_view name = argument.substr(0, equals);
  const std::optional<int> slot = SlotFromName(name);
  if (!slot)
    throw UsageError("unknown slot " + Quoted(name) + " in " + std::string(option) + " " +
                     std::string(argument) + " (slots: " + std::string(SlotNameList()) + ")");
  return {*slot, argument.substr(equals + 1)};
}

// What a user may type into an angle box: digits with at most five decimals, 0 to 360. The
// value is the nearest extended float to the decimal text.
Extended ParseAngleBox(std::string_view box, std::string_view text) {
  // Builds the error and leaves the throw to the caller, so that each exit from the function stays
  // visible where it happens.
  const auto fail = [&](std::string_view why) -> UsageError {
    return UsageError("--angle " + std::string(box) + "=" + std::string(text) + ": " +
                      std::string(why));
  };
  // Without a point, find gives npos and whole becomes the entire text. With several, the first
  // one splits and the others land in decimals, where the digit check refuses them.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto allDigits = [](std::string_view digits) {
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // An empty text passes allDigits, so the length test is what refuses "" and "."; ".5" and "5."
  // are both accepted. A sign, a blank or an exponent fails the digit check.
  if (whole.size() + decimals.size() == 0 || !allDigits(whole) || !allDigits(decimals))
    throw fail("the angle is not a number of degrees (digits with \".\" for decimals)");
  if (decimals.size() > 5) throw fail("the angle has more than five decimals");

  // Whole degrees beyond 360 are out of range anyway, so the integer never overflows.
  std::int64_t scaled = 0;
  // Tested after each digit, so scaled is at most 360 before a step and at most 3609 after it,
  // however long the text is. Leading zeros do no harm: "0090" gives 90.
  for (char digit : whole) {
    scaled = scaled * 10 + (digit - '0');
    if (scaled > 360) throw fail("the angle lies outside 0 to 360");
  }
  std::int64_t scale = 1;
  // Goes on with the same integer and counts the decimals in scale: "12.5" turns 12 into 125 with
  // scale 10, and the quotient is 12.5.
  for (char digit : decimals) {
    scaled = scaled * 10 + (digit - '0');
    scale *= 10;
  }
  // Catches a fraction above the limit, which the loop over the whole degrees cannot see:
  // "360.00001" gives 36000001 against 36000000 and is refused, while "360.00000" is equal and
  // passes.
  if (scaled > 360 * scale) throw fail("the angle lies outside 0 to 360");
  // Both are exact in extended precision, so the quotient is the correctly rounded value.
  return static_cast<Extended>(scaled) / static_cast<Extended>(scale);
}

// A file name or instruction goes into one line of the figure text as it stands; a line break
// in it would start a line of its own there.
void RefuseControlCharacters(std::string_view option, std::string_view value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The cast matters where char is signed: a byte of 128 or more would be negative, compare
    // below 32 and be refused as a control character. The message counts from 1 over the whole
    // value, slot name included: a tab right after "hat=" is code 9 at character 5.
    const auto code = static_cast<unsigned char>(value[i]);
    if (code < kFirstPrintableCode || code == kDeleteCode)
      throw UsageError(std::string(option) + ": the value holds a control character (code " +
                       std::to_string(code) + " at character " + std::to_string(i + 1) +
                       "); it must be one line of printable text");
  }
}

void ApplyPart(FigureRequest& request, std::string_view value) {
  // Checked before the split, whose messages repeat the value: a control character is then
  // reported by its code and not written to the terminal.
  RefuseControlCharacters("--part", value);
  const auto [slot, file] = SplitSlotValue("--part", "SLOT=FILE", value);
  if (!HasPartList(slot))
    throw UsageError("--part does not take " + Quoted(SlotName(slot)) +
                     ": the arms and hands have fixed parts (see --old-parts)");
  request.Parts[static_cast<std::size_t>(slot)] = std::string(file);
}

void ApplyInstruction(FigureRequest& request, std::string_view value) {
  RefuseControlCharacters("--instruction", value);
  const auto [slot, text] = SplitSlotValue("--instruction", "SLOT=TEXT", value);
  if (!TakesInstruction(slot))
    throw UsageError("--instruction does not take " + Quoted(SlotName(slot)) +
                     ": only left-tool, right-tool, neckwear, hat-accessory and hat have "
                     "placement instructions");
  request.Instructions[static_cast<std::size_t>(slot)] = std::string(text);
}

void ApplyColor(FigureRequest& request, std::string_view value) {
  const auto [slot, text] = SplitSlotValue("--color", "SLOT=N", value);
  std::int32_t color = 0;
  try {
    // ParseInteger's EConvertError is turned into a UsageError here, so that a mistyped number
    // ends in ExitUsage. The number may still be negative, hence the separate test after it.
    color = ParseInteger(text);
  } catch (const EConvertError&) {
    throw UsageError("--color " + std::string(value) + ": " + Quoted(text) +
                     " is not an LDraw colour number");
  }
  if (color < 0)
    throw UsageError("--color " + std::string(value) + ": a colour number is 0 or more");
  request.Colors[static_cast<std::size_t>(slot)] = color;
}

void ApplyAngle(FigureRequest& request, std::string_view value) {
  const auto [slot, text] = SplitSlotValue("--angle", "BOX=DEGREES", value);
  if (!HasAngleBox(slot))
    throw UsageError("--angle does not take " + Quoted(SlotName(slot)) +
                     ": the neckwear and the torso have no angle box");
  // The slot's own name is passed on so that ParseAngleBox can quote the option as it was typed.
  request.Angles[static_cast<std::size_t>(slot)] = ParseAngleBox(SlotName(slot), text);
  request.AngleGiven[static_cast<std::size_t>(slot)] = true;
}

// A whole number of decimal digits (no sign), at most max.
std::uint64_t ParseCount(std::string_view option, std::string_view text, std::uint64_t max) {
  std::uint64_t value = 0;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    throw UsageError(std::string(option) + " takes a whole number, not " + Quoted(text));
  for (char digit : text) {
    const auto d = static_cast<std::uint64_t>(digit - '0');
    // Asks whether value * 10 + d would exceed max without computing it, as the product could
    // wrap. With max 2147483647 and value 214748364, a 7 gives (max - 7) / 10 = 214748364 and
    // passes, while an 8 gives 214748363 and is refused. The subtraction needs a max of at least
    // 9, which both callers give.
    if (value > (max - d) / 10)
      throw UsageError(std::string(option) + " " + std::string(text) + " is too large");
    value = value * 10 + d;
  }
  return value;
}

void ApplyFigureNumber(FigureRequest& request, std::string_view value) {
  // The INT32_MAX limit is what makes the cast to int below lossless.
  const std::uint64_t number = ParseCount("--figure", value, INT32_MAX);
  if (number == 0) throw UsageError("--figure counts from 1");
  request.FigureNumber = static_cast<int>(number);
}

void ApplyLock(FigureRequest& request, std::string_view value) {
  const std::optional<int> slot = SlotFromName(value);
  if (!slot)
    throw UsageError("unknown slot " + Quoted(value) + " in --lock (slots: " +
                     std::string(SlotNameList()) + ")");
  // Locks add up over repeated options; no option takes one back.
  request.Locks[static_cast<std::size_t>(*slot)] = true;
}

// One row of the table that ParseFigureArguments searches. Apply is a plain function pointer, so a
// lambda used in a row cannot capture anything; all it learns comes through request and value. For
// an option with TakesValue false the value is empty.
struct OptionSpec {
  std::string_view Name;
  bool TakesValue;
  void (*Apply)(FigureRequest& request, std::string_view value);
};

// A new option needs only a row here, its text in Help and, where it depends on other options, a
// rule in CheckConsistency. Apply runs as soon as the option is read, so a check that involves a
// second option cannot be made in it: the other may still follow.
constexpr std::array Options{
    OptionSpec{"--help", false, [](FigureRequest& r, std::string_view) { r.Help = true; }},
    OptionSpec{"--old-parts", false, [](FigureRequest& r, std::string_view) { r.OldParts = true; }},
    OptionSpec{"--config", true,
               [](FigureRequest& r, std::string_view path) { r.ConfigPath = std::string(path); }},
    OptionSpec{"--part", true, ApplyPart},
    OptionSpec{"--instruction", true, ApplyInstruction},
    OptionSpec{"--color", true, ApplyColor},
    OptionSpec{"--angle", true, ApplyAngle},
    OptionSpec{"--from", true,
               [](FigureRequest& r, std::string_view path) { r.FromPath = std::string(path); }},
    OptionSpec{"--figure", true, ApplyFigureNumber},
    OptionSpec{"--list", false, [](FigureRequest& r, std::string_view) { r.List = true; }},
    OptionSpec{"--random", true,
               [](FigureRequest& r, std::string_view seed) {
                 // The whole 64-bit range is accepted, 0 included; RandomSeed is tested for being
                 // set, not for its value, so seed 0 also gives a random figure.
                 r.RandomSeed = ParseCount("--random", seed, UINT64_MAX);
               }},
    OptionSpec{"--lock", true, ApplyLock},
    OptionSpec{"--ldraw", true,
               [](FigureRequest& r, std::string_view dir) { r.LDrawFolder = std::string(dir); }},
};

// Instructions the figure would never use are mistakes on the command line, not silence.
void CheckConsistency(const FigureRequest& request) {
  if (request.FromPath && request.RandomSeed)
    throw UsageError("--from and --random each give the figure to start from; give one");
  if ((request.FigureNumber || request.List) && !request.FromPath)
    throw UsageError(std::string(request.List ? "--list" : "--figure") + " needs --from FILE");
  if (request.List && (request.FigureNumber || request.Changes()))
    throw UsageError("--list prints the figures of FILE; it takes no --figure and no change");
  if (request.RandomSeed && !request.ConfigPath)
    throw UsageError("--random needs --config FILE: the catalogue whose lists it draws from");
  bool locked = false;
  for (bool lock : request.Locks) locked = locked || lock;
  // With both given and no --random, the message names --lock.
  if ((locked || request.LDrawFolder) && !request.RandomSeed)
    throw UsageError(std::string(locked ? "--lock" : "--ldraw") + " needs --random SEED");
  // A figure to start from has its own instructions and parts; the checks below are for the
  // options alone.
  if (request.FromPath || request.RandomSeed) return;
  const auto hasPart = [&](int slot) {
    // Looks only at parts given on the command line, and an empty FILE does not count as one.
    const auto& part = request.Parts[static_cast<std::size_t>(slot)];
    return part && !part->empty();
  };
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    if (!request.Instructions[static_cast<std::size_t>(slot)]) continue;
    // The hat's string serves the accessory, so it is the accessory that must be present:
    // "--instruction hat=v,-6,2" asks for a part in hat-accessory, not in hat.
    const int partSlot = slot == SlotHat ? SlotHatAccessory : slot;
    if (!hasPart(partSlot))
      throw UsageError("--instruction " + std::string(SlotName(slot)) + "=... needs a part in " +
                       std::string(SlotName(partSlot)) + " (--part " +
                       std::string(SlotName(partSlot)) + "=FILE)");
  }
  // With a configuration the hat's string comes from its "Hats" entry (checked when composing).
  const auto& hatString = request.Instructions[SlotHat];
  if (!request.ConfigPath && hasPart(SlotHatAccessory) && (!hatString || hatString->empty()))
    throw UsageError(
        "--part hat-accessory=FILE needs the hat's attachment string (--instruction hat=TEXT): "
        "an accessory sits only on a headgear that has one");
}

FigureRequest ParseFigureArguments(CommandArguments arguments) {
  FigureRequest request;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const std::size_t equals = argument.find('=');
    // Without "=", the length npos makes name the whole argument. With it, "--color=torso=4" is
    // looked up as "--color" and "torso=4" is left for Apply to split again.
    const std::string_view name = argument.substr(0, equals);
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& option : Options)
      if (option.Name == name) spec = &option;
    if (!spec || !argument.starts_with("--")) {
      if (argument.starts_with("-"))
        throw UsageError("unknown option " + Quoted(argument));
      throw UsageError("unexpected argument " + Quoted(argument));
    }

    std::string_view value;
    if (equals != std::string_view::npos) {
      if (!spec->TakesValue)
        throw UsageError(std::string(spec->Name) + " takes no value");
      value = argument.substr(equals + 1);
    } else if (spec->TakesValue) {
      if (i + 1 == arguments.size())
        throw UsageError(std::string(spec->Name) + " needs a value");
      // Takes the next argument whatever it looks like and steps over it, so "--from --list" names
      // a file called "--list".
      value = arguments[++i];
    }
    spec->Apply(request, value);
    // Returns before CheckConsistency, so "--list --help" prints the help instead of asking for
    // --from. A mistake standing before --help has already thrown.
    if (request.Help) return request;
  }
  // Runs after the loop because its rules concern pairs of options, which may come in either
  // order.
  CheckConsistency(request);
  return request;
}

// An accessory sits only on a headgear that has an attachment string; the dialog offers none
// for another, so the command refuses what the dialog cannot make.
void CheckHeadgearCarries(const FigureRequest& request, const IniFile* config,
                          const FigureEditor& editor) {
  // A string given on the command line settles the question, and without a configuration
  // CheckConsistency has already demanded one.
  if (request.Instructions[SlotHat] || !config) return;
  // Reads the hat the editor wears now, so the hat's --part must have been applied before this
  // call; otherwise the default headgear would be judged.
  const std::string& headgear = editor.Figure().Slot(SlotHat).SubPart();
  const std::string entry = HeadgearAttachment(*config, headgear);
  // Dereferencing ConfigPath below is valid because RunFigureCommand passes a config only when
  // that path was given.
  if (entry.empty() || entry == "Y")
    throw Error("the headgear " + headgear + " carries no accessory: its \"Hats\" entry in " +
                *request.ConfigPath + " is " + (entry.empty() ? "missing" : "\"Y\"") +
                " (give one with --instruction hat=TEXT)");
}

std::string ComposeFigure(const FigureRequest& request, const IniFile* config,
                          const FigureChoices* start) {
  FigureEditor editor;
  // Comes before any part is chosen, because ChoosePart takes a part's instruction from the
  // catalogue unless one was given.
  if (config) editor.UseCatalogue(*config);
  if (start) {
    ApplyChoices(editor, *start);
    // Only switches the old parts on: without --old-parts a starting figure keeps the arms and
    // hands it came with.
    if (request.OldParts) editor.SetOldParts(true);
  } else {
    editor.SetOldParts(request.OldParts);
    if (config) {
      // Starts from the figure's own colours, lets the configuration's defaults replace them and
      // writes all slots back. The --color options are applied further down and so win over these
      // defaults.
      SlotColors colors = FigureSlotColors(editor.Figure());
      ApplyColorDefaultsFrom(*config, *request.ConfigPath, colors);
      for (int slot = 0; slot < FigureSlotCount; ++slot) editor.SetColor(slot, colors[slot]);
    }
  }
  // For a new figure each slot is set, to nothing where no option was given. A starting figure is
  // touched only where an option names the slot, or its own instructions would be wiped. It
  // precedes the parts so that each is placed with its given instruction.
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (!start || request.Instructions[static_cast<std::size_t>(slot)])
      editor.SetInstruction(slot, request.Instructions[static_cast<std::size_t>(slot)]);

  // The headgear first: the accessory is placed by the headgear's string.
  constexpr std::array<int, FigureSlotCount> order{SlotHat,  SlotHatAccessory, 2,  3,  4,  5,
                                                   6,        7,                8,  9,  10, 11,
                                                   12,       13,               14, 15};
  // The plain numbers 2 to 15 in the list rely on the two hat slots being 0 and 1; renumbering the
  // slots means changing the list as well.
  for (const int slot : order) {
    const auto& part = request.Parts[static_cast<std::size_t>(slot)];
    if (!part) continue;
    if (part->empty()) {
      editor.ChoosePart(slot, std::nullopt);
      continue;
    }
    // Made at the accessory's turn, when the hat is final. A starting figure skips this check.
    if (slot == SlotHatAccessory && !start) CheckHeadgearCarries(request, config, editor);
    editor.ChoosePart(slot, *part);
  }
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    if (const auto& color = request.Colors[static_cast<std::size_t>(slot)])
      editor.SetColor(slot, *color);
    // A new figure gets all its angles, 0 where none was given; a starting figure keeps its own
    // except in the boxes named by an option.
    if (!start || request.AngleGiven[static_cast<std::size_t>(slot)])
      editor.SetAngle(slot, request.Angles[static_cast<std::size_t>(slot)]);
  }
  return editor.FigureText();
}

}  // namespace

int RunFigureCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
  FigureRequest request;
  try {
    request = ParseFigureArguments(arguments);
  } catch (const UsageError& error) {
    err << "pawnsmith figure: " << error.what() << "\n\n" << Usage
        << "Run \"pawnsmith figure --help\" for the options.\n";
    return ExitUsage;
  }
  if (request.Help) {
    out << Usage << Help;
    return ExitSuccess;
  }

  std::string text;
  try {
    std::optional<IniFile> config;
    if (request.ConfigPath) config = ReadNamedConfiguration(*request.ConfigPath);
    // Points into config, which therefore must stay alive and unchanged until the figure is
    // composed. It is null without --config, and the functions below take that to mean there is no
    // catalogue.
    const IniFile* catalogue = config ? &*config : nullptr;
    std::optional<FigureChoices> start;
    if (request.FromPath) {
      const std::string document = files::ReadWholeFile(*request.FromPath);
      const FigureSearch search = FindFigures(document, catalogue);
      if (request.List) {
        WriteFigureList(search, out);
        out.flush();
        // Called for the error it raises when no figure was recognised; its result is dropped. The
        // list is written first, so the runs that did not come back, and why, are still shown.
        if (search.Figures.empty()) ChosenFigure(search, std::nullopt, *request.FromPath);
        return ExitSuccess;
      }
      const RecognisedFigure& figure = ChosenFigure(search, request.FigureNumber, *request.FromPath);
      // Composing is skipped altogether here, so --config alone still prints the original bytes.
      // EndByte lies one past the last byte: 10 and 50 give 40 bytes.
      if (!request.Changes()) {
        // The figure's own bytes, line ends and all, as the file holds them.
        out << document.substr(figure.FirstByte, figure.EndByte - figure.FirstByte);
        out.flush();
        return out ? ExitSuccess : ExitFailure;
      }
      start = figure.Choices;
    } else if (request.RandomSeed) {
      std::string folder = request.LDrawFolder.value_or("");
      if (!request.LDrawFolder) {
        // Called for its effect on the base folder, which LDrawBaseFolder then returns; the
        // configuration itself is dropped, since the catalogue comes from --config.
        ReadConfiguration(HostConfigurationSources(nullptr));
        folder = LDrawBaseFolder();
        if (folder.empty())
          throw Error("--random needs the LDraw library's parts.lst: give --ldraw DIR");
      }
      // Dereferencing config and ConfigPath is valid because CheckConsistency refuses --random
      // without --config.
      start = RandomFigure(*request.RandomSeed, request.Locks, *config, *request.ConfigPath,
                           folder);
    }
    // The text is kept back until composing has succeeded, so a faulty instruction leaves standard
    // output empty.
    text = ComposeFigure(request, catalogue, start ? &*start : nullptr);
  } catch (const Error& error) {
    err << "pawnsmith figure: " << error.what() << "\n";
    return ExitFailure;
  }
  out << text;
  // Brings a failed write to light before the test; buffered text could otherwise be lost after
  // ExitSuccess was returned.
  out.flush();
  if (!out) {
    err << "pawnsmith figure: the figure could not be written to standard output\n";
    return ExitFailure;
  }
  return ExitSuccess;
}

}  // namespace pawnsmith::app
