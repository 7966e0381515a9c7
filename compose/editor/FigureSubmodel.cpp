// Writing a figure as a submodel and the reference line that places it.
#include "compose/editor/FigureSubmodel.h"

#include <array>

#include "base/Errors.h"
#include "base/Text1252.h"
#include "compose/editor/FigureInPlace.h"
#include "ldraw/LDrawText.h"
#include "ldraw/LineTokens.h"
#include "ldraw/ModelSections.h"
#include "ldraw/NumberText.h"

namespace pawnsmith {

namespace {

// Turns a document and a figure's lines into a multi-part LDraw text. WriteFigureSubmodel settles
// the file name and refuses a taken one, then places the reference line, gives a single-model
// document a section header, and appends the figure's section last. FreeSubmodelName normalises
// and tests names the same way, so what it returns for a document is accepted when that same
// document is written. Nothing is kept between calls.
constexpr std::array<std::string_view, 3> kModelExtensions{".ldr", ".dat", ".mpd"};
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kNameMeta = "Name:";
// The reference line's numbers: positions as the figure's lines write them, the turn with
// enough decimals that the submodel's far lines stand where the figure's own would.
constexpr int kReferencePositionDecimals = 4;
// Rounding at the sixth decimal is off by at most 0.0000005, which moves a point 1000 units out by
// 0.0005; four decimals would allow 0.05.
constexpr int kReferenceTurnDecimals = 6;
constexpr int kMainColour = 16;

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // The size test must come first: for a shorter text the subtraction wraps and substr throws.
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// The line end the document uses: its first one, else CR LF.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return kCrLf;
  // Tested before the single character, or CR LF would be taken for a lone CR.
  if (text.compare(at, 2, kCrLf) == 0) return kCrLf;
  return text.substr(at, 1);
}

bool EndsWithLineEnd(std::string_view text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

// The figure's CR LF lines with the document's line ends.
std::string WithLineEnds(std::string_view lines, std::string_view end) {
  std::string out;
  std::size_t at = 0;
  while (at < lines.size()) {
    std::size_t stop = lines.find_first_of("\r\n", at);
    // A last line without an end gets one too: "a", CR LF, "b" with LF as end gives "a", LF, "b",
    // LF. Empty input stays empty.
    if (stop == std::string_view::npos) stop = lines.size();
    out.append(lines.substr(at, stop - at)).append(end);
    at = stop;
    if (at < lines.size() && lines.compare(at, 2, kCrLf) == 0)
      at += 2;
    else if (at < lines.size())
      ++at;
  }
  return out;
}

}  // namespace

std::string SubmodelFileName(std::string_view name) {
  const std::string_view trimmed = TrimControl(name);
  // The untrimmed name is checked, so a tab at either end is refused rather than dropped. The cast
  // keeps bytes from 0x80 up from counting as negative where char is signed.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) throw Error("A submodel's name must not hold a control character");
  if (trimmed.empty()) throw Error("The submodel needs a name");
  std::string file(trimmed);
  bool known = false;
  // Case is ignored, so "hat.DAT" stays as it is, while "hat.v2" becomes "hat.v2.ldr". The result
  // therefore always holds a dot, which the callers' rfind relies on.
  for (const std::string_view extension : kModelExtensions) known = known || EndsWithNoCase(file, extension);
  if (!known) file += kModelExtensions[0];
  return file;
}

std::string FreeSubmodelName(std::string_view document, std::string_view name) {
  const std::string file = SubmodelFileName(name);
  const std::vector<ModelSection> sections = ModelSections(document);
  // A document without sections has its main name in no section yet, so that name is compared
  // separately.
  const std::string main = sections.empty() ? MainModelName(document) : sections.front().Name;
  const auto taken = [&](const std::string& candidate) {
    return SectionNamed(sections, candidate) != nullptr || EqualsNoCase(main, candidate);
  };
  if (!taken(file)) return file;
  const std::size_t dot = file.rfind('.');
  const std::string stem = file.substr(0, dot), extension = file.substr(dot);
  for (int number = 2;; ++number)
    if (const std::string candidate = stem + std::to_string(number) + extension; !taken(candidate)) return candidate;
}

std::string MainModelName(std::string_view document) {
  std::size_t at = 0;
  while (at < document.size()) {
    std::size_t stop = document.find_first_of("\r\n", at);
    if (stop == std::string_view::npos) stop = document.size();
    const std::string_view line = document.substr(at, stop - at);
    const LineTokens tokens = TokenizeLine(line);
    if (tokens.Count >= 1 && tokens.Tokens[0] != "0") break;  // the header ends at the first element
    if (tokens.Count >= 3 && EqualsNoCase(tokens.Tokens[1], kNameMeta)) {
      // The tokens point into line, so the pointer difference is an offset. Taking the rest of the
      // line, not the third token, keeps a name with blanks whole.
      const std::size_t from = static_cast<std::size_t>(tokens.Tokens[1].data() - line.data()) + tokens.Tokens[1].size();
      const std::string_view name = TrimControl(line.substr(from));
      if (!name.empty()) return std::string(name);
    }
    // Steps over one character only; the LF of a CR LF then yields an empty line, which has no
    // tokens and is passed over.
    at = stop + 1;
  }
  return std::string(kDefaultMainModelName);
}

std::string SubmodelReference(std::string_view fileName, const FigurePlacement& placement) {
  const TDATMatrix turn = FigureRotation(placement);
  std::string line = "1 ";
  AppendInteger(line, kMainColour);
  for (const Extended value : placement.At) {
    line += ' ';
    AppendNumber(line, value, kReferencePositionDecimals);
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      line += ' ';
      AppendNumber(line, turn(r, c), kReferenceTurnDecimals);
    }
  line += ' ';
  line += fileName;
  return line;
}

std::string WriteFigureSubmodel(std::string_view document, std::string_view name, std::string_view figureLines,
                                const FigurePlacement& placement,
                                std::optional<std::pair<std::size_t, std::size_t>> replacing) {
  const std::string file = SubmodelFileName(name);
  const std::vector<ModelSection> sections = ModelSections(document);
  const bool multiPart = !sections.empty();
  const std::string main = multiPart ? sections.front().Name : MainModelName(document);
  if (SectionNamed(sections, file) || EqualsNoCase(main, file))
    throw Error("The document already has a model named \"" + file + "\"");
  const std::string_view end = LineEndOf(document);
  const std::string reference = SubmodelReference(file, placement);

  // The reference line where the figure stands.
  std::string text;
  if (replacing) {
    text = ReplaceFigureLines(document, replacing->first, replacing->second, reference + std::string(kCrLf));
  } else {
    // The first section is the main model; a reference placed after the later sections would not
    // belong to it.
    const std::size_t at = multiPart ? sections.front().ContentEnd : document.size();
    text = std::string(document.substr(0, at));
    if (!text.empty() && !EndsWithLineEnd(text)) text += end;
    text.append(reference).append(end).append(document.substr(at));
  }
  // Added only now because the replaced range counts bytes of the document as passed in, which
  // this line would shift.
  if (!multiPart) text = "0 FILE " + main + std::string(end) + text;
  // A replaced run that closed the text without a line end leaves none, and the next header would
  // join the reference line.
  if (!text.empty() && !EndsWithLineEnd(text)) text += end;

  // The submodel: its header, then its lines.
  const std::string_view title = std::string_view(file).substr(0, file.rfind('.'));
  text.append("0 FILE ").append(file).append(end);
  text.append("0 ").append(title).append(end);
  text.append("0 Name: ").append(file).append(end);
  text += WithLineEnds(figureLines, end);
  text.append("0 NOFILE").append(end);
  return text;
}

}  // namespace pawnsmith
