// The library's own colours, read from the "!COLOUR" lines of LDConfig.ldr.
#include "ldraw/LibraryColors.h"

#include <charconv>
#include <vector>

#include "platform/files/Files.h"

namespace pawnsmith {

namespace {

constexpr std::string_view kColourMeta = "!COLOUR";
constexpr int kHexDigits = 6;

struct FinishWord {
  std::string_view Word;
  ColorFinish Finish;
};
constexpr FinishWord kFinishes[] = {{"CHROME", ColorFinish::Chrome},
                                    {"PEARLESCENT", ColorFinish::Pearlescent},
                                    {"METAL", ColorFinish::Metal},
                                    {"MATTE_METALLIC", ColorFinish::MatteMetallic},
                                    {"RUBBER", ColorFinish::Rubber}};

// The words are views into the line, valid only as long as its text. A carriage return is no
// separator here, so on CR LF files it stays on the last word, and ParseLibraryColors strips it.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Succeeds only when the whole text is one number that fits T: "12" gives 12, while "12x", "+12"
// and an empty text give nullopt.
template <class T>
std::optional<T> Number(std::string_view text, int base) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> HexColor(std::string_view text) {
  // Exactly seven characters, so "#FF8000" gives 0xFF8000 and a shortened "#F80" is refused.
  if (text.size() != kHexDigits + 1 || text[0] != '#') return std::nullopt;
  return Number<std::uint32_t>(text.substr(1), 16);
}


}  // namespace

LibraryColors ParseLibraryColors(std::string_view text) {
  LibraryColors colors;
  // Edges named by number are resolved once every colour is known: they may point forward.
  std::map<int, int> edgeByNumber;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string_view> words = Words(text.substr(start, end - start));
    start = end + 1;
    if (words.size() < 3 || words[0] != "0" || words[1] != kColourMeta) continue;

    // Optional, so that a line without a code is told apart from one that defines colour 0, and a
    // missing value from black.
    std::optional<int> code;
    std::optional<std::uint32_t> value;
    LibraryColor color;
    std::optional<int> edgeNumber;
    for (std::size_t i = 2; i < words.size(); ++i) {
      std::string_view word = words[i];
      if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
      // Empty after the last word; Number and HexColor both turn that into nullopt, so a keyword
      // without its value sets nothing.
      std::string_view next = i + 1 < words.size() ? words[i + 1] : std::string_view();
      if (!next.empty() && next.back() == '\r') next.remove_suffix(1);
      // A material's own words (a glitter's VALUE, ...) follow; the colour's are all read.
      if (word == "MATERIAL") {
        color.Patterned = true;
        break;
      }
      for (const FinishWord& finish : kFinishes)
        if (word == finish.Word) color.Finish = finish.Finish;
      if (word == "CODE") code = Number<int>(next, 10);
      else if (word == "VALUE") value = HexColor(next);
      else if (word == "EDGE") {
        color.Edge = HexColor(next);
        // "EDGE 0" is no hex colour, so 0 is kept as a colour number to look up after the last
        // line.
        if (!color.Edge) edgeNumber = Number<int>(next, 10);
      } else if (word == "ALPHA") {
        // Checked as an int before narrowing: 256 would otherwise wrap to 0 and make the colour
        // invisible. A value out of range leaves the default.
        if (const auto alpha = Number<int>(next, 10); alpha && *alpha >= 0 && *alpha <= 255)
          color.Alpha = static_cast<std::uint8_t>(*alpha);
      } else if (word == "LUMINANCE") {
        if (const auto luminance = Number<int>(next, 10); luminance && *luminance >= 0 && *luminance <= 255)
          color.Luminance = static_cast<std::uint8_t>(*luminance);
      }
    }
    if (!code || !value) continue;
    color.Value = *value;
    colors[*code] = color;
    if (edgeNumber) edgeByNumber[*code] = *edgeNumber;
  }
  // Takes the other colour's Value, not its Edge, so the order of this loop does not matter and
  // colours naming each other cannot go round. A number the text does not define leaves Edge
  // empty.
  for (const auto& [code, edge] : edgeByNumber)
    if (const auto it = colors.find(edge); it != colors.end()) colors[code].Edge = it->second.Value;
  return colors;
}

LibraryColors ReadLibraryColors(const std::string& ldrawFolder) {
  // Without this an empty folder would make the path a bare "LDConfig.ldr", looked up in the
  // current directory.
  if (ldrawFolder.empty()) return {};
  const std::optional<std::string> text = files::ReadFileIfExists(ldrawFolder + "LDConfig.ldr");
  return text ? ParseLibraryColors(*text) : LibraryColors{};
}


}  // namespace pawnsmith
