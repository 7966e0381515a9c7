#pragma once
// What every way of finding the figures in a document must give, whatever it does inside
// (compose/recognition/FigureRecognition.h is the only interface these checks know): an answer in
// bounded time; figures and near misses whose lines lie inside the text, in order and on whole
// lines, with line numbers that count the text's lines; and every figure composing again, to
// exactly the bytes of its lines where those lines are in the form this program writes them.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "compose/editor/FigureChoices.h"
#include "compose/recognition/FigureRecognition.h"
#include "config/IniFile.h"
#include "ldraw/DATSubPart.h"
#include "tests/fuzz/FuzzCheck.h"

namespace pawnsmith::fuzz {

// Far above what a document of the targets' sizes takes, even under the sanitizers.
inline constexpr double kMostSecondsPerDocument = 20;

inline const IniFile& ShippedCatalogue() {
  static const IniFile miniPart = IniFile::Load(PAWNSMITH_MINIPART_INI);
  return miniPart;
}

// Where each line of the text begins (lines end at CR LF, LF or CR), and the text's end.
inline std::vector<std::size_t> LineStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
  }
  if (starts.back() != text.size()) starts.push_back(text.size());
  return starts;
}

// Whether every line of the run ends in CR LF and is written as this program writes it.
inline bool InOwnForm(std::string_view run) {
  for (std::size_t at = 0; at < run.size();) {
    const std::size_t end = run.find("\r\n", at);
    if (end == std::string_view::npos) return false;
    const std::string_view line = run.substr(at, end - at);
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    try {
      TDATSubPart reference;
      reference.SetLineText(line);
      if (reference.GetLineText() != line) return false;
    } catch (const Error&) {
      return false;
    }
    at = end + 2;
  }
  return true;
}

inline void CheckSearch(std::string_view text, const IniFile* catalogue) {
  const auto start = std::chrono::steady_clock::now();
  const FigureSearch search = FindFigures(text, catalogue);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Check(seconds < kMostSecondsPerDocument, "finding the figures took too long", std::to_string(seconds) + " s");

  const std::vector<std::size_t> starts = LineStarts(text);
  const int lineCount = static_cast<int>(starts.size()) - 1;
  // The line whose first byte is at, 1-based; 0 when no line starts there.
  const auto lineAt = [&](std::size_t at) {
    const auto found = std::lower_bound(starts.begin(), starts.end(), at);
    return found != starts.end() && *found == at ? static_cast<int>(found - starts.begin()) + 1 : 0;
  };
  std::size_t previousEnd = 0;
  for (const RecognisedFigure& figure : search.Figures) {
    const std::string where = "lines " + std::to_string(figure.FirstLine) + " to " + std::to_string(figure.LastLine);
    Check(figure.FirstByte < figure.EndByte && figure.EndByte <= text.size(), "a figure's bytes outside the text", where);
    Check(figure.FirstByte >= previousEnd, "figures out of order or overlapping", where);
    previousEnd = figure.EndByte;
    Check(lineAt(figure.FirstByte) == figure.FirstLine, "a figure that does not begin where its first line does", where);
    const int after = lineAt(figure.EndByte);
    Check(after == figure.LastLine + 1, "a figure that does not end where its last line does", where);
    Check(figure.FirstLine >= 1 && figure.FirstLine <= figure.LastLine && figure.LastLine <= lineCount,
          "a figure's lines outside the text", where);
    const std::string_view run = text.substr(figure.FirstByte, figure.EndByte - figure.FirstByte);
    std::string composed;
    try {
      composed = ChoicesText(figure.Choices, catalogue);
    } catch (const Error& error) {
      Fail("a figure found does not compose again", where + ": " + error.what());
    }
    if (InOwnForm(run)) Check(composed == run, "a figure in our own form composes to other bytes", std::string(run) + "\n" + composed);
  }
  for (const UnrecognisedRun& miss : search.NearMisses) {
    Check(miss.FirstLine >= 1 && miss.FirstLine <= miss.LastLine && miss.LastLine <= lineCount,
          "a near miss outside the text", std::to_string(miss.FirstLine) + " to " + std::to_string(miss.LastLine));
    Check(miss.Line == 0 || (miss.Line >= miss.FirstLine && miss.Line <= miss.LastLine), "a near miss's line outside it");
    Check(miss.Slot >= -1 && miss.Slot < FigureSlotCount, "a near miss read as no slot");
    Check(!miss.Why.empty(), "a near miss without a reason");
  }
}

}  // namespace pawnsmith::fuzz
