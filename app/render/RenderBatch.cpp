// The lines of a batch file drawn one after another through one context and the drawers of
// their libraries.
#include "app/render/RenderBatch.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandOptions.h"
#include "app/render/RenderDrawing.h"
#include "base/Errors.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "platform/process/CommandLineSplit.h"

namespace pawnsmith::app {

namespace {

constexpr std::string_view kBatchOption = "--batch";
constexpr char kComment = '#';

// The command line's arguments without --batch and its file: they come before every line's.
std::vector<std::string> CommonArguments(CommandArguments arguments) {
  std::vector<std::string> common;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == kBatchOption) {
      ++i;
      continue;
    }
    if (arguments[i].starts_with(std::string(kBatchOption) + "=")) continue;
    common.emplace_back(arguments[i]);
  }
  return common;
}

// The lines of the file, each with its number, blank lines and comments left out.
std::vector<std::pair<int, std::string>> BatchLines(const std::string& text) {
  std::vector<std::pair<int, std::string>> lines;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == kComment) continue;
    lines.emplace_back(number, std::move(line));
  }
  return lines;
}

// What stays from one line to the next.
class Batch {
public:
  // The line's picture, or each page of its sheet, handed to the sink as it is drawn.
  void Draw(const RenderRequest& request, std::ostream& err, bool& complete, const SheetPageSink& sink) {
    Sources sources = ReadSources(request, err);
    FigureDrawer& drawer = DrawerFor(LDrawBaseFolder(), sources.Look.Colors);
    if (request.SheetSlot) {
      offscreen::OsMesaCanvas& canvas = Canvas(SheetCellWidth(request), SheetCellHeight(request));
      DrawSheet(sources, request, drawer, canvas, err, complete, sink);
      return;
    }
    FigureEditor editor;
    ComposeRequestedFigure(request, sources.Catalogue ? &*sources.Catalogue : nullptr, editor);
    drawer.Prepare(editor.Figure(), sources.Look.View, request.Width ? request.Width : kFigureSide,
                   request.Height ? request.Height : kFigureSide);
    sink(*request.Output, drawer.Draw(Canvas(kFigureSide, kFigureSide), sources.Look, err));
  }

private:
  static constexpr int kFigureSide = 800;

  // The one context, made at the first picture; the drawers set its size for each.
  offscreen::OsMesaCanvas& Canvas(int width, int height) {
    if (!canvas_) canvas_ = std::make_unique<offscreen::OsMesaCanvas>(width, height);
    return *canvas_;
  }

  FigureDrawer& DrawerFor(const std::string& library, const LibraryColors& colors) {
    auto& drawer = drawers_[library];
    if (!drawer) drawer = std::make_unique<FigureDrawer>(colors);
    return *drawer;
  }

  std::unique_ptr<offscreen::OsMesaCanvas> canvas_;
  std::map<std::string, std::unique_ptr<FigureDrawer>> drawers_;
};

}  // namespace

int RenderBatch(CommandArguments arguments, const RenderRequest& request, std::ostream& out, std::ostream& err) {
  const std::string text = files::ReadWholeFile(*request.BatchPath);
  const std::vector<std::string> common = CommonArguments(arguments);
  const std::string& path = *request.BatchPath;
  Batch batch;
  int status = ExitSuccess;
  // Each picture is written while the next is drawn; its line's fault is told when it is done,
  // and a page of --pages is named then.
  std::future<void> writing;
  std::string writingWhere, writingPage;
  const auto finishWriting = [&] {
    if (!writing.valid()) return;
    try {
      writing.get();
      if (!writingPage.empty()) out << writingPage << "\n";
    } catch (const Error& error) {
      err << "pawnsmith render: " << writingWhere << error.what() << "\n";
      status = std::max(status, ExitFailure);
    }
  };
  for (const auto& [number, line] : BatchLines(text)) {
    const std::string where = path + ":" + std::to_string(number) + ": ";
    std::vector<std::string> words = common;
    for (std::string& word : platform::SplitArguments(line)) words.push_back(std::move(word));
    const std::vector<std::string_view> views(words.begin(), words.end());
    try {
      const RenderRequest lineRequest = ParseRenderArguments(views);
      if (lineRequest.BatchPath) throw UsageError("a line of a batch takes no --batch");
      if (!lineRequest.Output) throw UsageError("--output FILE.png is needed: where the picture goes");
      if (lineRequest.Help) throw UsageError("a line of a batch takes no --help");
      bool complete = true;
      batch.Draw(lineRequest, err, complete, [&](const std::string& output, Picture picture) {
        finishWriting();
        writingWhere = where;
        writingPage = lineRequest.AllSheetPages ? output : std::string();
        writing = std::async(std::launch::async, [picture = std::move(picture), output] { WritePng(output, picture); });
      });
      if (!complete) status = std::max(status, ExitFailure);
    } catch (const UsageError& error) {
      finishWriting();  // the lines' faults in the lines' order
      err << "pawnsmith render: " << where << error.what() << "\n";
      status = std::max(status, ExitUsage);
    } catch (const Error& error) {
      finishWriting();
      err << "pawnsmith render: " << where << error.what() << "\n";
      status = std::max(status, ExitFailure);
    }
  }
  finishWriting();
  return status;
}

}  // namespace pawnsmith::app
