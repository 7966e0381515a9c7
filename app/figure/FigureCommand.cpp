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
#include "app/figure/FigureSources.h"
#include "compose/editor/FigureChoices.h"
#include "config/Configuration.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "figure/SlotTable.h"
#include "compose/editor/FigureEditor.h"
#include "catalogue/read/PlacementInstructions.h"
#include "base/Errors.h"
#include "ldraw/LDrawText.h"
#include "app/figure/FigureChecks.h"
#include "app/figure/FigureRequest.h"
#include "app/figure/FigureTemplates.h"
#include "app/figure/FigureUsage.h"
#include "compose/editor/FigureSubmodel.h"

namespace pawnsmith::app {

namespace {

// An accessory sits only on a headgear that has an attachment string; the dialog offers none
// for another, so the command refuses what the dialog cannot make.
void CheckHeadgearCarries(const FigureRequest& request, const FigureCatalogue* catalogue,
                          const FigureEditor& editor) {
  // A string given on the command line takes the place of the catalogue's entry, so there is
  // nothing to look up.
  if (request.Instructions[SlotHat] || !catalogue) return;
  // Taken from the editor and not from the request, so it is the headgear the figure really has,
  // even if no --part hat was given. That holds only because kChoiceOrder has the headgear chosen
  // before the accessory.
  const std::string& headgear = editor.Figure().Slot(SlotHat).SubPart();
  const std::string entry = HeadgearAttachment(catalogue->File, headgear);
  if (entry.empty() || entry == "Y")
    throw Error("the headgear " + headgear + " carries no accessory: its \"Hats\" entry in " +
                catalogue->Path + " is " + (entry.empty() ? "missing" : "\"Y\"") +
                " (give one with --instruction hat=TEXT)");
}

// Without a catalogue only the command line can give the string an accessory sits by.
void CheckAccessoryHasString(const FigureRequest& request, const FigureCatalogue* catalogue) {
  // A figure to start from brings its own parts and strings, so only one composed from options
  // alone is tested.
  if (catalogue || request.FromPath || request.RandomSeed || request.TemplateName) return;
  const auto& accessory = request.Parts[SlotHatAccessory];
  const auto& hatString = request.Instructions[SlotHat];
  if (accessory && !accessory->empty() && (!hatString || hatString->empty()))
    throw UsageError(
        "--part hat-accessory=FILE needs the hat's attachment string (--instruction hat=TEXT): "
        "an accessory sits only on a headgear that has one");
}

// The library --random draws from and the figure options are checked against: --ldraw DIR,
// else the configured one; set as the LDraw base folder. Empty when there is none.
void UseFigureLibrary(const FigureRequest& request) {
  // An empty DIR sets an empty base folder, which means no library. Otherwise a separator is
  // appended, the form the base folder is kept in.
  if (request.LDrawFolder) SetLDrawBaseFolder(request.LDrawFolder->empty() ? "" : *request.LDrawFolder + "\\");
  else ReadConfiguration(HostConfigurationSources(nullptr));
  // The separator is taken off again for the folder test: "/opt/ldraw" is kept as "/opt/ldraw\"
  // and tested as "/opt/ldraw". Having no library is no error at this point; --random refuses it
  // later, and the part check passes over it.
  const std::string written = LibraryFolderName(LDrawBaseFolder());
  if (!written.empty() && !files::FolderExists(written))
    throw EInOutError("The LDraw library folder '" + written + "' does not exist");
}

}  // namespace

// Builds the figure in layers, each over the one before: the catalogue, then the start or the
// defaults, then instructions, parts, colours, angles and placement. A null start means the
// options alone describe the figure, so values that were not given are written too; with a start,
// only what the command line names is changed.
void ComposeFigure(const FigureRequest& request, const FigureCatalogue* catalogue, FigureEditor& editor,
                   const FigureChoices* start) {
  if (catalogue) editor.UseCatalogue(catalogue->File);
  if (start) {
    // After the start's choices, because the option can only switch old parts on; when it is
    // absent the start's own setting stays.
    ApplyChoices(editor, *start);
    if (request.OldParts) editor.SetOldParts(true);
  } else {
    editor.SetOldParts(request.OldParts);
    if (catalogue) {
      // The defaults are worked out on a copy of the editor's colours and written back slot by
      // slot. This comes before the --color values, which must win over them.
      SlotColors colors = FigureSlotColors(editor.Figure());
      ApplyColorDefaultsFrom(catalogue->File, catalogue->Path, colors);
      for (int slot = 0; slot < FigureSlotCount; ++slot) editor.SetColor(slot, colors[slot]);
    }
  }
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (!start || request.Instructions[static_cast<std::size_t>(slot)])
      editor.SetInstruction(slot, request.Instructions[static_cast<std::size_t>(slot)]);

  // The headgear first: the accessory is placed by the headgear's string.
  for (const int slot : kChoiceOrder) {
    // Three cases: unset leaves the slot as it is, empty removes the part, and a name chooses it.
    const auto& part = request.Parts[static_cast<std::size_t>(slot)];
    if (!part) continue;
    if (part->empty()) {
      editor.ChoosePart(slot, std::nullopt);
      continue;
    }
    if (slot == SlotHatAccessory && !start) CheckHeadgearCarries(request, catalogue, editor);
    editor.ChoosePart(slot, *part);
  }
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    if (const auto& color = request.Colors[static_cast<std::size_t>(slot)])
      editor.SetColor(slot, *color);
    if (!start || request.AngleGiven[static_cast<std::size_t>(slot)])
      editor.SetAngle(slot, request.Angles[static_cast<std::size_t>(slot)]);
  }
  // Read, changed and set back as a whole, so that --at alone keeps the rotation and --turn alone
  // keeps the position.
  FigurePlacement placement = editor.Placement();
  if (request.At) placement.At = *request.At;
  if (request.Turn) {
    placement.Turn = request.Turn->Turn;
    placement.Rotation = request.Turn->Rotation;
  }
  editor.SetPlacement(placement);
}

// The composed text is held back until everything has succeeded, so a failure while composing or
// saving leaves standard output empty. Two paths print earlier and return at once: --list, and a
// figure from a document that nothing changes.
int RunFigureCommand(CommandArguments arguments, std::ostream& out, std::ostream& err) {
  FigureRequest request;
  try {
    request = ParseFigureArguments(arguments);
  } catch (const UsageError& error) {
    return ReportUsageError(err, "figure", Usage, error);
  }
  if (request.Help) {
    out << Usage << Help;
    return ExitSuccess;
  }

  std::string text;
  try {
    // The optional must outlive the pointer taken from it on the next line, which is used until
    // the figure is composed. Null stands for no catalogue throughout.
    const std::optional<FigureCatalogue> found = FindFigureCatalogue(request.ConfigPath, "figure", err);
    const FigureCatalogue* catalogue = found ? &*found : nullptr;
    CheckAccessoryHasString(request, catalogue);
    std::optional<TemplateStore> templates;
    if (request.TemplateName || request.SaveTemplateName) {
      templates = LoadFigureTemplates(request);
      // Saving says so itself, and writes nothing.
      if (!request.SaveTemplateName) SayUserTemplatesLeftOut(*templates, "figure", err);
    }
    // Before the check below, which reads the base folder set here. A command that needs no
    // library skips this, and so does not fail over a missing folder.
    if (request.RandomSeed || NamesPartsOrColors(request)) UseFigureLibrary(request);
    CheckNamedPartsAndColors(request, catalogue);
    std::optional<FigureChoices> start;
    std::string document;
    // Stays unset, with an empty document, unless the figure comes from a file;
    // WriteFigureSubmodel gets both.
    std::optional<std::pair<std::size_t, std::size_t>> replacing;
    if (request.FromPath) {
      document = files::ReadWholeFile(*request.FromPath);
      const FigureSearch search = FindFigures(document, catalogue ? &catalogue->File : nullptr);
      if (request.List) {
        WriteFigureList(search, out);
        out.flush();
        // The returned figure is dropped; the call matters only for the error it can raise over an
        // empty search.
        if (search.Figures.empty()) ChosenFigure(search, std::nullopt, *request.FromPath);
        return ExitSuccess;
      }
      const RecognisedFigure& figure = ChosenFigure(search, request.FigureNumber, *request.FromPath);
      if (request.Submodel && figure.WholeSection)
        throw Error("the figure is the submodel " + Quoted(figure.Section) + " of " + *request.FromPath +
                    " already; without --submodel it is changed there");
      // The end is one past the last byte: a figure from 120 to 200 is 80 bytes long.
      replacing = std::pair(figure.FirstByte, figure.EndByte);
      if (!request.Changes() && !request.SaveTemplateName && !request.Submodel) {
        // The figure's own bytes, line ends and all, as the file holds them.
        out << document.substr(figure.FirstByte, figure.EndByte - figure.FirstByte);
        out.flush();
        return out ? ExitSuccess : ExitFailure;
      }
      // Copied, because the search and the figure in it are gone at the end of this block.
      start = figure.Choices;
    } else if (request.TemplateName) {
      // The store is certain to be loaded here, since a template name is one of the conditions for
      // loading it.
      start = templates->Find(*request.TemplateName);
    } else if (request.RandomSeed) {
      if (!catalogue) throw Error("--random draws from a catalogue's lists: name one with --config FILE");
      if (LDrawBaseFolder().empty())
        throw Error("--random needs the LDraw library's parts.lst: give --ldraw DIR");
      start = RandomFigure(*request.RandomSeed, request.Locks, *catalogue, LDrawBaseFolder(), request.AnyColor);
    }
    FigureEditor editor;
    ComposeFigure(request, catalogue, editor, start ? &*start : nullptr);
    // For a submodel the figure's text and its placement are handed over separately; otherwise
    // FigureText alone is the result.
    text = request.Submodel
               ? WriteFigureSubmodel(document, *request.Submodel, editor.OriginText(), editor.Placement(), replacing)
               : editor.FigureText();
    // Saved only after the text has been composed, so a figure that cannot be composed never
    // reaches the templates.
    if (request.SaveTemplateName) SaveFigureTemplate(*templates, request, editor, err);
  } catch (const UsageError& error) {
    // Usage errors can still arise after parsing, as from CheckAccessoryHasString. This handler
    // stands before the one for Error so that they are reported with the usage text.
    return ReportUsageError(err, "figure", Usage, error);
  } catch (const Error& error) {
    err << "pawnsmith figure: " << error.what() << "\n";
    return ExitFailure;
  }
  out << text;
  // Flushed before the stream is tested, since a full disk or closed pipe may show only when the
  // buffered text is really written.
  out.flush();
  if (!out) {
    err << "pawnsmith figure: the figure could not be written to standard output\n";
    return ExitFailure;
  }
  return ExitSuccess;
}

}  // namespace pawnsmith::app
