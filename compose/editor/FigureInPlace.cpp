// Splitting lines with their ends, putting the new figure where the old one stood, and a new
// figure after the document's last line.
#include "compose/editor/FigureInPlace.h"

#include <vector>

#include "base/Errors.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kCrLf = "\r\n";

struct Line {
  std::string_view Content;
  std::string_view End;  // "\r\n", "\n", "\r" or "" for the last line of a text without one
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = text.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    const std::size_t endLength = text.compare(stop, 2, kCrLf) == 0 ? 2 : 1;
    lines.push_back({text.substr(start, stop - start), text.substr(stop, endLength)});
    start = stop + endLength;
  }
  return lines;
}

// The line end the document uses around the figure: the figure's first, else the one before.
std::string_view DocumentLineEnd(std::string_view text, std::size_t firstByte,
                                 const std::vector<Line>& old) {
  for (const Line& line : old)
    if (!line.End.empty()) return line.End;
  if (firstByte >= 2 && text.compare(firstByte - 2, 2, kCrLf) == 0) return kCrLf;
  if (firstByte >= 1 && (text[firstByte - 1] == '\n' || text[firstByte - 1] == '\r'))
    return text.substr(firstByte - 1, 1);
  return kCrLf;
}

}  // namespace

std::string ReplaceFigureLines(std::string_view text, std::size_t firstByte, std::size_t endByte,
                               std::string_view figureLines) {
  if (endByte > text.size()) throw EListError::OutOfBounds(static_cast<long long>(endByte));
  if (firstByte > endByte) throw EListError::OutOfBounds(static_cast<long long>(firstByte));
  const std::vector<Line> old = SplitLines(text.substr(firstByte, endByte - firstByte));
  const std::vector<Line> fresh = SplitLines(figureLines);
  const std::string_view lineEnd = DocumentLineEnd(text, firstByte, old);

  std::string result(text.substr(0, firstByte));
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    result += fresh[i].Content;
    std::string_view end = lineEnd;
    if (i < old.size() && old[i].Content == fresh[i].Content && !old[i].End.empty()) end = old[i].End;
    // A figure that ended the text without a line end still does.
    if (i + 1 == fresh.size() && !old.empty() && old.back().End.empty()) end = {};
    result += end;
  }
  result += text.substr(endByte);
  return result;
}

std::string AppendFigure(std::string_view document, std::string_view figureText) {
  std::string result(document);
  if (!document.empty() && document.back() != '\n' && document.back() != '\r') {
    const std::size_t lastEnd = document.find_last_of("\r\n");
    std::string_view end = kCrLf;
    if (lastEnd != std::string_view::npos)
      end = lastEnd > 0 && document.compare(lastEnd - 1, 2, kCrLf) == 0 ? kCrLf : document.substr(lastEnd, 1);
    result += end;
  }
  result += figureText;
  return result;
}

}  // namespace pawnsmith
