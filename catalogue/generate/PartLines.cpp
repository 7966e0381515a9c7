// Parsing a file's drawing lines once, for every walk through it.
#include "catalogue/generate/PartLines.h"

#include "base/Errors.h"
#include "catalogue/generate/TextWords.h"
#include "ldraw/LDrawText.h"
#include "ldraw/LineTokens.h"

namespace pawnsmith::catalogue {

namespace {

constexpr int ReferenceTokens = 15;  // "1", colour, 12 numbers, the name

std::string BaseNameOf(std::string_view name) {
  const std::size_t slash = name.find_last_of("\\/");
  return LowerText(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

ParsedLines ParseLines(std::string_view text) {
  ParsedLines parsed;
  ForEachLine(text, [&](std::string_view line) {
    const LineTokens tokens = TokenizeLine(line);
    if (tokens.Count == 0) return true;
    try {
      const std::string_view type = tokens.Tokens[0];
      if (type == "1" && tokens.Count >= ReferenceTokens) {
        PartLine reference;
        for (int i = 0; i < 3; ++i) reference.Inner.T[i] = ParseFloat(tokens.Tokens[2 + i]);
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) reference.Inner.M[r][c] = ParseFloat(tokens.Tokens[5 + 3 * r + c]);
        // The name may hold blanks: it is the rest of the line after the fourteenth token.
        const std::size_t at = static_cast<std::size_t>(tokens.Tokens[14].data() - line.data());
        reference.Name = std::string(TrimBlanks(line.substr(at)));
        reference.BaseName = BaseNameOf(reference.Name);
        parsed.Lines.push_back(std::move(reference));
        return true;
      }
      const int points = type == "2" ? 2 : type == "3" ? 3 : type == "4" ? 4 : 0;
      if (points > 0 && tokens.Count >= 2 + 3 * points) {
        PartLine shape;
        shape.Points = points;
        for (int p = 0; p < points; ++p)
          shape.Corners[static_cast<std::size_t>(p)] = {ParseFloat(tokens.Tokens[2 + 3 * p]),
                                                        ParseFloat(tokens.Tokens[3 + 3 * p]),
                                                        ParseFloat(tokens.Tokens[4 + 3 * p])};
        parsed.Lines.push_back(std::move(shape));
      }
    } catch (const EConvertError&) {
      // A line with a number the viewers cannot read either draws nothing.
    }
    return true;
  });
  return parsed;
}

}  // namespace pawnsmith::catalogue
