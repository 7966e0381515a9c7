// pawnsmith render: the figure of pawnsmith figure as a picture, drawn offscreen by the
// preview's renderer and written as PNG; or, with --sheet, every part of one slot's list on the
// default figure, in a grid, each with its file name under it.
#include "app/render/RenderCommand.h"

#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/CommandOptions.h"
#include "app/FigureConfiguration.h"
#include "app/figure/FigureSources.h"
#include "app/figure/FigureTemplates.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "app/render/RenderBatch.h"
#include "app/render/RenderDrawing.h"
#include "base/Errors.h"

namespace pawnsmith::app {

namespace {

// Runs the render command from its words to the written PNG and the exit status. RunRenderHere
// parses, answers --help, hands --batch on to RenderBatch and otherwise calls Render, which draws
// either a sheet or, through DrawFigure, a single figure. For the single figure two threads share
// the work: PrepareFigure composes it and readies its drawer while the calling thread makes the
// canvas, and both must be done before anything is drawn. Faults travel up as exceptions to
// RunRenderHere, which turns them into a message and a status. ComposeRequestedFigure stands
// outside the unnamed namespace because the batch composes its figures with it too.
constexpr std::string_view Usage =
    "Usage: pawnsmith render [FIGURE OPTION]... --output FILE.png [--size WxH]\n"
    "                        [--view front|back|left|right|side|top|bottom|YAW,PITCH]\n"
    "                        [--background RRGGBB|transparent]\n"
    "                        [--ldraw DIR]\n"
    "                        [--sheet SLOT [--page N|--pages] [--grid COLUMNSxROWS]]\n"
    "       pawnsmith render [OPTION]... --batch FILE\n";

// Printed straight after Usage, hence the empty first line. Sizes, limits and defaults are spelt
// out by hand, so a change to kFigureSide, for one, has to be made here as well.
constexpr std::string_view Help =
    "\n"
    "Composes a minifigure as pawnsmith figure does (the same figure options: --config,\n"
    "--old-parts, --part, --instruction, --color, --allow-missing, --angle, --template,\n"
    "--templates, --from, --figure, --random, --lock, --any-color) and with the same catalogue,\n"
    "and draws it as the dialog's preview does, in the library's own colours, with smooth\n"
    "shading, highlights, edge lines and anti-aliasing, offscreen without any display, into a\n"
    "PNG file. The picture frames the whole figure as posed and viewed, with a small margin.\n"
    "--random takes its parts from the --ldraw library.\n"
    "\n"
    "Options:\n"
    "  --output FILE.png      where the picture goes (a file there is replaced only once the\n"
    "                         new picture is complete)\n"
    "  --size WxH             the picture's size in pixels, each side 1 to 4096 (default\n"
    "                         800x800; with --sheet the size of each part's picture, default\n"
    "                         200x240)\n"
    "  --view VIEW            front, back, left (the figure's left side), right, side (the same\n"
    "                         as left), top, bottom (from straight above or below, as near as\n"
    "                         the pitch goes), or YAW,PITCH in degrees: the yaw turns round the\n"
    "                         figure towards its left side, the pitch (-89 to 89) raises the\n"
    "                         view above it (default: the preview's view, about 10 degrees to\n"
    "                         the left)\n"
    "  --background RRGGBB    the background colour (default: the catalogue's preview\n"
    "                         background when it has one, else white FFFFFF); transparent\n"
    "                         writes an alpha channel, clear around the figure\n"
    "  --ldraw DIR            the LDraw library (default: $LDRAWDIR)\n"
    "  --sheet SLOT           every part of that slot's list in the catalogue,\n"
    "                         on the default figure, in a grid with each part's file name under it\n"
    "                         (each headgear accessory on the first headgear of its family), in\n"
    "                         one picture of at most 4096 pixels a side: where the list does not\n"
    "                         fit at --size, every cell shrinks alike, keeping its shape\n"
    "  --page N               with --sheet: only page N of the list laid out in pages, the cells\n"
    "                         at --size, into FILE.png\n"
    "  --pages                with --sheet: every page, into FILE-1.png, FILE-2.png, ... (of ten\n"
    "                         pages or more, each number with leading zeros to the last one's\n"
    "                         digits: FILE-01.png, ...), each file's name printed once written\n"
    "  --grid COLUMNSxROWS    with --page or --pages: the cells of a page (default: as many as\n"
    "                         fit in 4096 pixels a side, and one page as near square as the\n"
    "                         list allows when it fits on one)\n"
    "  --batch FILE           one picture for each line of FILE, which holds this command's\n"
    "                         options (--output among them; double quotes keep blanks in a\n"
    "                         value); the options given beside --batch come before each line's.\n"
    "                         Blank lines and lines starting with # are skipped. All pictures\n"
    "                         are drawn in one run, each part file read once\n"
    "  --help                 print this text\n"
    "\n"
    "Exit status: 0 when the picture is written; 1 when the figure's pose carries a part beyond\n"
    "the numbers a line holds, the catalogue cannot be read, the library cannot be found or\n"
    "read, lacks a --part file or defines no --color number (without --allow-missing), or the\n"
    "picture (or a part of a sheet) cannot be drawn or written; 2 when the command line is wrong\n"
    "(an instruction that cannot place its part included), a --page lies past the sheet's last\n"
    "or a --grid makes pages too large. With --batch, every line is drawn that can be, each\n"
    "fault is told with the file's name and the line's number, and the status is the worst of\n"
    "the lines'.\n";

// Used when the request's width or height is 0, which means that no --size was given: ApplySize
// stores nothing below 1. RenderBatch.cpp has its own constant of the same value, and the two must
// agree if a line of a batch is to give the same picture as the command alone.
constexpr int kFigureSide = 800;

// The canvas of a process that ends after the command, held where no destructor reaches it and
// reachable to the end, so that no leak checker counts it lost.
void LeaveToTheProcessEnd(std::unique_ptr<offscreen::OsMesaCanvas> canvas) {
  // Made with new and never deleted: a plain static vector would destroy its canvases while the
  // process exits, which is just what is to be avoided.
  static auto* const left = new std::vector<std::unique_ptr<offscreen::OsMesaCanvas>>;
  left->push_back(std::move(canvas));
}

// The figure the options start from: one of the document of --from, the --template, or a
// --random one from the catalogue's lists and the library's parts list; nothing for the default
// figure.
std::optional<FigureChoices> FigureStart(const FigureRequest& figure, const FigureCatalogue* catalogue) {
  if (figure.TemplateName) return LoadFigureTemplates(figure).Find(*figure.TemplateName);
  if (figure.FromPath) {
    const std::string document = files::ReadWholeFile(*figure.FromPath);
    const FigureSearch search = FindFigures(document, catalogue ? &catalogue->File : nullptr);
    return ChosenFigure(search, figure.FigureNumber, *figure.FromPath).Choices;
  }
  if (figure.RandomSeed) {
    // An Error and not a UsageError, so the command ends as a failure with status 1 rather than as
    // a wrong command line.
    if (!catalogue) throw Error("--random draws from a catalogue's lists: name one with --config FILE");
    return RandomFigure(*figure.RandomSeed, figure.Locks, *catalogue, LDrawBaseFolder(), figure.AnyColor);
  }
  return std::nullopt;
}

}  // namespace

void ComposeRequestedFigure(const RenderRequest& request, const FigureCatalogue* catalogue, FigureEditor& editor) {
  // ComposeFigure gets only a pointer to this, so it has to live until that call is over. A null
  // pointer means that the options build on the default figure.
  const std::optional<FigureChoices> start = FigureStart(request.Figure, catalogue);
  ComposeFigure(request.Figure, catalogue, editor, start ? &*start : nullptr);
  // The text itself is dropped. Both callers hand editor.Figure() to a drawer right after this, so
  // the placing has to be done by then.
  editor.FigureText();  // places every slot
}

namespace {

// What the second thread hands back in one piece. The sources travel with the drawer because Draw
// still needs their Look once the preparing is over.
struct PreparedFigure {
  Sources Read;
  std::unique_ptr<FigureDrawer> Drawer;
};

// The template asked for, looked up before the library is read, and what the command says about
// the user's templates.
void CheckTemplate(const RenderRequest& request, std::ostream& err) {
  if (!request.Figure.TemplateName) return;
  const TemplateStore templates = LoadFigureTemplates(request.Figure);
  SayUserTemplatesLeftOut(templates, "render", err);
  // The result is dropped, since FigureStart looks the template up again when the figure is
  // composed; here only a fault raised by the lookup matters.
  templates.Find(*request.Figure.TemplateName);
}

// Runs on the second thread while the canvas is still being made, so it is given no canvas, and no
// err to write to either. It takes the sources over and returns them with the drawer.
PreparedFigure PrepareFigure(const RenderRequest& request, Sources read, int width, int height) {
  PreparedFigure prepared{std::move(read), nullptr};
  FigureEditor editor;
  // Points into prepared.Read and not into the parameter, which has been moved from by now.
  const FigureCatalogue* catalogue = prepared.Read.Catalogue ? &*prepared.Read.Catalogue : nullptr;
  ComposeRequestedFigure(request, catalogue, editor);
  prepared.Drawer = std::make_unique<FigureDrawer>(prepared.Read.Look.Colors);
  prepared.Drawer->Prepare(editor.Figure(), prepared.Read.Look.View, width, height);
  return prepared;
}

// The figure's files are read and its scene made on a second thread while this one makes the
// offscreen context, each taking about as long. A fault in the request or the library is told
// before one of the context.
Picture DrawFigure(const RenderRequest& request, AfterRender after, std::ostream& err) {
  const int width = request.Width ? request.Width : kFigureSide;
  const int height = request.Height ? request.Height : kFigureSide;
  CheckTemplate(request, err);
  Sources read = ReadSources(request, err);
  // launch::async forces a thread of its own; the default policy might put the work off until
  // get() and lose the overlap. The request goes by reference, which holds because this function
  // cannot end before the thread does: get() waits for it, and so does the future's destructor
  // when an exception leaves early. `read` is moved from here and must not be used below.
  auto preparing = std::async(std::launch::async, PrepareFigure, std::cref(request), std::move(read), width, height);
  std::unique_ptr<offscreen::OsMesaCanvas> canvas;
  std::exception_ptr canvasFault;
  try {
    canvas = std::make_unique<offscreen::OsMesaCanvas>(width, height);
  } catch (const Error&) {
    // Kept instead of thrown on, so that get() below can throw first: with both the library and
    // the context at fault, the user is told of the library.
    canvasFault = std::current_exception();
  }
  const PreparedFigure prepared = preparing.get();
  // The canvas is null when a fault was kept, so this has to come before Draw uses it.
  if (canvasFault) std::rethrow_exception(canvasFault);
  Picture picture = prepared.Drawer->Draw(*canvas, prepared.Read.Look, err);
  // Only after Draw, which still needs the canvas. For any other value of `after` the canvas is
  // destroyed on return, so a process that goes on running does not pile them up.
  if (after == AfterRender::ProcessEnds) LeaveToTheProcessEnd(std::move(canvas));
  return picture;
}

int Render(const RenderRequest& request, AfterRender after, std::ostream& out, std::ostream& err) {
  // Handed to DrawSheet alone, which clears it when the sheet lacks something. A single figure is
  // either written or throws, so its status here is success.
  bool complete = true;
  if (request.SheetSlot) {
    const Sources sources = ReadSources(request, err);
    FigureDrawer drawer(sources.Look.Colors);
    offscreen::OsMesaCanvas canvas(SheetCellWidth(request), SheetCellHeight(request));
    // Called with each page as it is drawn. The file is written before its name goes to out, so a
    // printed name stands for a finished file; when the write throws, that page is not named and
    // the exception leaves through DrawSheet.
    DrawSheet(sources, request, drawer, canvas, err, complete, [&](const std::string& path, const Picture& page) {
      WritePng(path, page);
      if (request.AllSheetPages) out << path << "\n";
    });
  } else {
    WritePng(*request.Output, DrawFigure(request, after, err));
  }
  return complete ? ExitSuccess : ExitFailure;
}

}  // namespace

// Errors from the drawing end here as a message on err and a status. `after` matters to a single
// figure only: the canvas of a sheet or a batch is destroyed before this returns.
int RunRenderHere(CommandArguments arguments, std::ostream& out, std::ostream& err, AfterRender after) {
  RenderRequest request;
  try {
    request = ParseRenderArguments(arguments);
  } catch (const UsageError& error) {
    return ReportUsageError(err, "render", Usage, error);
  }
  if (request.Help) {
    out << Usage << Help;
    return ExitSuccess;
  }
  try {
    // The batch needs the raw words besides the request, because it puts them before each line's
    // and parses again. It tells its lines' faults itself and returns the worst status; what it
    // throws, as for a FILE that cannot be read, is caught below.
    if (request.BatchPath) return RenderBatch(arguments, request, out, err);
    return Render(request, after, out, err);
  } catch (const UsageError& error) {  // a --page or --grid that the sheet's list cannot take
    return ReportUsageError(err, "render", Usage, error);
  } catch (const Error& error) {
    err << "pawnsmith render: " << error.what() << "\n";
    return ExitFailure;
  }
}

}  // namespace pawnsmith::app
