// pawnsmith render: the figure of pawnsmith figure as a picture, drawn offscreen by the
// preview's renderer and written as PNG; or, with --sheet, every part of one slot's list on the
// default figure, in a grid, each with its file name under it.
#include "app/RenderCommand.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/FigureConfiguration.h"
#include "app/FigureScene.h"
#include "app/FigureTemplates.h"
#include "app/OffscreenCanvas.h"
#include "app/Picture.h"
#include "app/RenderRequest.h"
#include "base/Errors.h"
#include "dialog/ColorMaterials.h"
#include "config/Configuration.h"
#include "config/LibraryColors.h"
#include "config/PartCatalogue.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/FolderCache.h"
#include "toolkit/scene/DummyCube.h"

namespace pawnsmith::app {

namespace {

// Printed alone under the message of a faulty command line, and ahead of Help for --help, so Help
// starts with a blank line instead of a synopsis of its own.
constexpr std::string_view Usage =
    "Usage: pawnsmith render [FIGURE OPTION]... --output FILE.png [--size WxH]\n"
    "                        [--view front|back|left|right|YAW,PITCH] [--background RRGGBB]\n"
    "                        [--ldraw DIR] [--sheet SLOT]\n";

constexpr std::string_view Help =
    "\n"
    "Composes a minifigure as pawnsmith figure does (the same figure options: --config,\n"
    "--old-parts, --part, --instruction, --color, --angle, --template, --templates) and draws it as the dialog's preview\n"
    "does, with smooth shading, edge lines and anti-aliasing, offscreen without any display, into\n"
    "a PNG file. The picture frames the whole figure as the preview does.\n"
    "\n"
    "Options:\n"
    "  --output FILE.png      where the picture goes (a file there is replaced only once the\n"
    "                         new picture is complete)\n"
    "  --size WxH             the picture's size in pixels, each side 1 to 4096 (default\n"
    "                         800x800; with --sheet the size of each part's picture, default\n"
    "                         200x240)\n"
    "  --view VIEW            front, back, left (the figure's left side), right, or YAW,PITCH in\n"
    "                         degrees: the yaw turns round the figure towards its left side, the\n"
    "                         pitch (-89 to 89) raises the view above it (default: the preview's\n"
    "                         view, about 10 degrees to the left)\n"
    "  --background RRGGBB    the background colour (default: the --config file's preview\n"
    "                         background when it has one, else white FFFFFF)\n"
    "  --ldraw DIR            the LDraw library (default: $LDRAWDIR)\n"
    "  --sheet SLOT           every part of that slot's list in the --config file's catalogue,\n"
    "                         on the default figure, in a grid with each part's file name under it\n"
    "  --help                 print this text\n"
    "\n"
    "Exit status: 0 when the picture is written; 1 when a placement instruction is faulty, the\n"
    "--config file cannot be read, the library cannot be found or read, or the picture cannot\n"
    "be drawn or written; 2 when the command line is wrong.\n";

constexpr ui::ColorRef kWhite = 0x00FFFFFF;
constexpr ui::ColorRef kLabelColor = 0x00000000;
// Used for a side that the request leaves at 0; a sheet takes the cell sizes below instead.
constexpr int kFigureSide = 800;
constexpr int kCellWidth = 200, kCellHeight = 240;
// The margin is kept both above and below a label. The scale drops to 1 for a name wider than its
// cell.
constexpr int kLabelScale = 2, kLabelMargin = 4;

// The library's base folder as the LDraw model takes it: ending in "\".
std::string FindLibrary(const RenderRequest& request) {
  // A --ldraw that is present wins even when it is empty: $LDRAWDIR is then not consulted, and the
  // error below follows.
  std::string folder;
  if (request.LDrawFolder) folder = *request.LDrawFolder;
  else if (const char* environment = std::getenv(kLDrawFolderVariable)) folder = environment;
  // Must come before the separator test further down, since back() on an empty string is
  // undefined.
  if (folder.empty()) throw Error("No LDraw library: give one with --ldraw DIR or in $LDRAWDIR");
  // With an error_code, a folder that is missing or cannot be opened gives an empty iteration
  // instead of a filesystem exception, so it ends in the same "no parts folder" error.
  std::error_code error;
  bool hasParts = false;
  // The name is compared in lower case, so "PARTS" or "Parts" counts too where file names are
  // case-sensitive.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (files::LowerCase(entry.path().filename().string()) == "parts" && entry.is_directory()) hasParts = true;
  if (!hasParts) throw Error("No LDraw library at " + folder + ": it has no parts folder");
  // A folder that already ends in either separator stays as it is: "/opt/ldraw/" is kept,
  // "/opt/ldraw" becomes "/opt/ldraw\".
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// The look shared by all figures of one run; a sheet reads it once and reuses it for each part.
struct Drawing {
  LibraryColors Colors;
  ViewAngles View;
  ui::ColorRef Background;
};

// What the command reads before it draws: the --config file, the library and its colours.
struct Sources {
  // Empty without --config. PrepareFigure may fill it later for a template; DrawSheet dereferences
  // it untested.
  std::optional<IniFile> Config;
  Drawing Look;
};

// The --config file is read before the library is looked for, so a fault in that file is told
// first when both are wrong.
Sources ReadSources(const RenderRequest& request) {
  Sources sources;
  if (request.Figure.ConfigPath) sources.Config = ReadNamedConfiguration(*request.Figure.ConfigPath);
  // Sets state that outlives this call: ReadLibraryColors below and LoadPartLists in DrawSheet get
  // the folder through LDrawBaseFolder(), so this must run before them.
  SetLDrawBaseFolder(FindLibrary(request));
  // --background wins, then the file's key, then white. The key is looked up first so that a file
  // without it gives white here, not whatever ReadBackgroundColor would answer.
  ui::ColorRef background = kWhite;
  if (request.Background) background = *request.Background;
  else if (sources.Config && sources.Config->Find(kBackgroundSection, kBackgroundKey))
    background = static_cast<ui::ColorRef>(ReadBackgroundColor(*sources.Config));
  sources.Look = {ReadLibraryColors(LDrawBaseFolder()), request.View.value_or(PreviewView()), background};
  return sources;
}

// A figure's scene, ready to draw: its parts read and their smooth normals made.
struct FigureView {
  // Held by pointer so that the scene keeps its address while the FigureView is returned and moved
  // into a PreparedFigure; Camera depends on that.
  std::unique_ptr<scene::Scene> Scene = std::make_unique<scene::Scene>();
  // Not owned here: ViewFigure points it at the camera that AddFigureCamera returns for Scene.
  // Null until then.
  const scene::Camera* Camera = nullptr;
  PixelBox Box;  // where in the picture it lies
  // One message for each reference left out. They are gathered here because ViewFigure has no
  // error stream and may run on the second thread; DrawView prints them.
  std::vector<std::string> Loops;
};

// Does everything that needs no canvas, which is what lets PrepareFigure run it while the canvas
// is still being made. The width and height must be those of the canvas that DrawView gets later.
FigureView ViewFigure(const Drawing& drawing, const TDATMinifig& figure, int width, int height) {
  FigureView view;
  CreateColorMaterials(view.Scene->Materials());
  ApplyLibraryColors(view.Scene->Materials(), drawing.Colors);
  view.Camera = &AddFigureCamera(*view.Scene, drawing.View, width, height);
  AddFigureParts(*view.Scene, figure, view.Loops);
  // Has to follow AddFigureParts: a group added after this pass would keep its normals unsmoothed.
  view.Scene->ForEachGroup([](const scene::DummyCube& group, const scene::Matrix4&) { group.SmoothNormals(); });
  view.Box = OffscreenCanvas::SceneBox(*view.Scene, *view.Camera, width, height);
  return view;
}

// A loop is reported but is no failure: it throws nothing and leaves the exit status alone.
Picture DrawView(OffscreenCanvas& canvas, const Drawing& drawing, const FigureView& view, std::ostream& err) {
  for (const std::string& loop : view.Loops) err << "pawnsmith render: " << loop << "; the picture leaves that reference out\n";
  return canvas.DrawIn(view.Box, *view.Scene, *view.Camera, drawing.Background);
}

// Draws every part on one canvas; a part that cannot be placed or read leaves its cell empty
// but labelled, and the sheet is still written.
Picture DrawSheet(const Sources& sources, const RenderRequest& request, std::ostream& err, bool& complete) {
  // A width or height of 0 means that the request named none.
  const int width = request.Width ? request.Width : kCellWidth;
  const int height = request.Height ? request.Height : kCellHeight;
  // The slot, the configuration and ConfigPath are all dereferenced untested, so a sheet request
  // must carry both --sheet and --config.
  const int slot = *request.SheetSlot;
  const IniFile& config = *sources.Config;
  const PartCatalogue catalogue = LoadPartLists(config, LDrawBaseFolder());
  // Null when the catalogue has no box for the slot; files then stays empty and the error below
  // covers that case as well as an empty list.
  const PartBox* box = catalogue.BoxForSlot(slot);
  std::vector<std::string> files;
  if (box)
    for (const std::string& item : box->Items)
      if (auto file = PartEntryFileName(item); file && !file->empty()) files.push_back(*file);
  if (files.empty()) throw Error("The slot's list in " + *request.Figure.ConfigPath + " holds no parts");

  // The grid is as near to square as whole cells allow: 10 files give ceil(3.16) = 4 columns and
  // (10 + 3) / 4 = 3 rows, with two cells left over. files is not empty here, so columns is at
  // least 1 and the division holds.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(files.size()))));
  const int rows = static_cast<int>((files.size() + columns - 1) / columns);
  // Reckoned with the larger label scale even for names drawn at scale 1, so that all rows have
  // the same height.
  const int cellHeight = height + LabelHeight(kLabelScale) + 2 * kLabelMargin;
  // Multiplied as long long so that the comparison sees the true size; past it, the int products
  // for the sheet are known to fit.
  if (static_cast<long long>(columns) * width > kMaxPictureSide || static_cast<long long>(rows) * cellHeight > kMaxPictureSide)
    throw Error("A sheet of " + std::to_string(files.size()) + " parts at that --size exceeds " +
                std::to_string(kMaxPictureSide) + " pixels a side");
  Picture sheet(columns * width, rows * cellHeight, sources.Look.Background);
  OffscreenCanvas canvas(width, height);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Cells fill row by row: with 4 columns and the default width, file 5 goes to column 1 of row
    // 1, at x = 200 and y = cellHeight.
    const int x = static_cast<int>(i % columns) * width, y = static_cast<int>(i / columns) * cellHeight;
    try {
      // A new editor for each file, so that the part chosen for the preceding cell does not carry
      // over.
      FigureEditor editor;
      ComposeFigure(request.Figure, &config, editor);
      editor.ChoosePart(slot, files[i]);
      editor.FigureText();  // places every slot
      // Nothing is pasted until the drawing has succeeded, so an Error leaves the cell in the
      // sheet's background colour.
      sheet.Paste(DrawView(canvas, sources.Look, ViewFigure(sources.Look, editor.Figure(), width, height), err), x, y);
    } catch (const Error& error) {
      err << "pawnsmith render: " << files[i] << ": " << error.what() << "\n";
      complete = false;
    }
    // Outside the try, so a part that failed gets its label too. A label 120 wide in a cell of 200
    // starts 40 from the cell's left edge.
    const int scale = LabelWidth(files[i], kLabelScale) <= width ? kLabelScale : 1;
    DrawLabel(sheet, x + (width - LabelWidth(files[i], scale)) / 2, y + height + kLabelMargin, files[i], scale,
              kLabelColor);
  }
  return sheet;
}

// The canvas of a process that ends after the command, held where no destructor reaches it and
// reachable to the end, so that no leak checker counts it lost.
void LeaveToTheProcessEnd(std::unique_ptr<OffscreenCanvas> canvas) {
  // A pointer, because a static vector would be destroyed at exit and its canvases with it.
  static auto* const left = new std::vector<std::unique_ptr<OffscreenCanvas>>;
  left->push_back(std::move(canvas));
}

struct PreparedFigure {
  Sources Read;
  FigureView View;
};

// Runs on the second thread of DrawFigure. It has no error stream, so what goes wrong leaves as an
// exception that the future hands over.
PreparedFigure PrepareFigure(const RenderRequest& request, int width, int height) {
  PreparedFigure prepared{ReadSources(request), {}};
  // A reference, so that a catalogue loaded below stays in the result. The background was settled
  // in ReadSources already, so that catalogue's own background has no effect.
  std::optional<IniFile>& config = prepared.Read.Config;
  std::optional<FigureChoices> start;
  if (request.Figure.TemplateName) {
    start = LoadFigureTemplates(request.Figure).Find(*request.Figure.TemplateName);
    // Without --config a template takes its instructions from the catalogue it was shipped with.
    if (!config) config = IniFile::Load(ProgramMiniPartPath());
  }
  FigureEditor editor;
  ComposeFigure(request.Figure, config ? &*config : nullptr, editor, start ? &*start : nullptr);
  editor.FigureText();  // places every slot
  prepared.View = ViewFigure(prepared.Read.Look, editor.Figure(), width, height);
  return prepared;
}

// The figure's files are read and its scene made on a second thread while this one makes the
// offscreen context, each taking about as long. A fault in the request or the library is told
// before one of the context.
Picture DrawFigure(const RenderRequest& request, AfterRender after, std::ostream& err) {
  const int width = request.Width ? request.Width : kFigureSide;
  const int height = request.Height ? request.Height : kFigureSide;
  // The request goes by reference and must outlive the thread. It does: get() below waits for it,
  // and on an early exit the future's destructor waits.
  auto preparing = std::async(std::launch::async, PrepareFigure, std::cref(request), width, height);
  std::unique_ptr<OffscreenCanvas> canvas;
  std::exception_ptr canvasFault;
  try {
    canvas = std::make_unique<OffscreenCanvas>(width, height);
  } catch (const Error&) {
    canvasFault = std::current_exception();
  }
  // get() rethrows what PrepareFigure threw, so the canvas's fault surfaces only when the
  // preparation succeeded. Past the next line canvas is not null.
  const PreparedFigure prepared = preparing.get();
  if (canvasFault) std::rethrow_exception(canvasFault);
  Picture picture = DrawView(*canvas, prepared.Read.Look, prepared.View, err);
  // Moved away only after drawing. In the other case the canvas is destroyed on return.
  if (after == AfterRender::ProcessEnds) LeaveToTheProcessEnd(std::move(canvas));
  return picture;
}

// An Error while drawing skips WritePng, so the output file is not touched. A sheet with failed
// parts is written all the same and then reported through the exit status.
int Render(const RenderRequest& request, AfterRender after, std::ostream& err) {
  bool complete = true;
  const Picture picture =
      request.SheetSlot ? DrawSheet(ReadSources(request), request, err, complete) : DrawFigure(request, after, err);
  WritePng(*request.Output, picture);
  return complete ? ExitSuccess : ExitFailure;
}

}  // namespace

int RunRenderHere(CommandArguments arguments, std::ostream& out, std::ostream& err, AfterRender after) {
  RenderRequest request;
  try {
    request = ParseRenderArguments(arguments);
  } catch (const FigureUsageError& error) {
    err << "pawnsmith render: " << error.what() << "\n\n" << Usage << "Run \"pawnsmith render --help\" for the options.\n";
    return ExitUsage;
  }
  // Answered before Render, which dereferences the output path.
  if (request.Help) {
    out << Usage << Help;
    return ExitSuccess;
  }
  try {
    return Render(request, after, err);
  } catch (const Error& error) {
    err << "pawnsmith render: " << error.what() << "\n";
    return ExitFailure;
  }
}

}  // namespace pawnsmith::app
