// The command line of pawnsmith render: its own options are taken out, the rest are the
// figure options of pawnsmith figure.
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/CommandOptions.h"
#include "app/render/Picture.h"
#include "app/render/RenderRequest.h"
#include "figure/SlotTable.h"
#include "figure/DATMinifig.h"

namespace pawnsmith::app {

namespace {

// Turns the words after pawnsmith render into one RenderRequest, or throws a UsageError that says
// what is wrong. ParseRenderArguments runs the words through the option table, whose handlers
// check or convert a value where that is needed and store it in the request; the figure options
// are passed on to the parser of pawnsmith figure. A handler sees one option at a time, so the
// rules about which options go together are checked afterwards, when everything has been read.
// Those checks have an order, and --help and --batch leave before the later ones.
constexpr int kHexColorDigits = 6;

// Digits alone: a sign, a blank or an empty text gives nothing. The cap of five characters keeps
// the value at 99999 or below, so it fits an int and the result of from_chars needs no check. Zero
// passes here, and the callers refuse it with their own lower bound.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Degrees with an optional sign and decimals, as a command line gives them in any locale; a
// finite number only (from_chars reads "nan" and "inf" too).
std::optional<float> Degrees(std::string_view text) {
  float value = 0;
  // A minus is the only sign taken: "-30" is read, "+30" is refused.
  if (text.empty() || text.front() == '+') return std::nullopt;
  // The fixed format reads no exponent: "1e2" stops after the 1, and with end short of the text's
  // end it is refused, just as "90deg" is.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void ApplySize(RenderRequest& request, std::string_view text) {
  // Without an x, substr(0, npos) is the whole text and height stays empty, so "800" is refused.
  // "800x600x2" fails too: the cut is at the first x, and "600x2" is not all digits.
  const std::size_t x = text.find('x');
  const auto width = WholeNumber(text.substr(0, x));
  const auto height = x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kMaxPictureSide || *height > kMaxPictureSide)
    throw UsageError("--size takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxPictureSide) +
                     ", not " + Quoted(text));
  request.Width = *width;
  request.Height = *height;
}

// The views by name: from the front, round the figure, and from straight above or below (as
// near as the pitch goes); the side is the figure's left, which the preview looks towards.
constexpr std::pair<std::string_view, ViewAngles> kNamedViews[] = {
    {"front", {0, 0}},   {"back", {180, 0}},         {"left", {90, 0}},           {"right", {270, 0}},
    {"side", {90, 0}},   {"top", {0, kMaxPitch}},    {"bottom", {0, -kMaxPitch}},
};

void ApplyView(RenderRequest& request, std::string_view text) {
  // Names must match whole and in lower case. "Front" falls through to the comma form, has no
  // comma and is refused there.
  for (const auto& [name, view] : kNamedViews)
    if (text == name) {
      request.View = view;
      return;
    }
  const std::size_t comma = text.find(',');
  const auto yaw = Degrees(text.substr(0, comma));
  const auto pitch = comma == std::string_view::npos ? std::nullopt : Degrees(text.substr(comma + 1));
  // Only the pitch has bounds; a yaw of 450 is stored as given. This message and the command's
  // help text both spell out 89, so a new kMaxPitch needs both changed.
  if (!yaw || !pitch || *pitch < -kMaxPitch || *pitch > kMaxPitch)
    throw UsageError("--view takes front, back, left, right, side, top, bottom or YAW,PITCH in degrees (the "
                     "pitch -89 to 89), not " + Quoted(text));
  request.View = ViewAngles{*yaw, *pitch};
}

constexpr std::string_view kTransparent = "transparent";

void ApplyBackground(RenderRequest& request, std::string_view text) {
  // Assigned for a colour as well, so that a colour handled after transparent turns transparency
  // off again.
  request.TransparentBackground = text == kTransparent;
  if (request.TransparentBackground) return;
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  // The length alone is not enough: "0xFFAA" has six characters, but from_chars takes no prefix
  // and stops at the x.
  if (text.size() != kHexColorDigits || error != std::errc() || end != text.data() + text.size())
    throw UsageError("--background takes RRGGBB, six hexadecimal digits, or transparent, not " + Quoted(text));
  // ColorRef has red in its lowest byte, so red and blue change places and green stays: ADD8E6
  // becomes 0xE6D8AD.
  request.Background = ui::ColorRef{((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)};
}

// The slots that have a part list, for the message that refuses another.
std::string SheetSlotNames() {
  std::string names;
  for (const SlotFacts& facts : kSlotTable)
    if (SlotHasPartList(facts.Slot)) names += (names.empty() ? "" : ", ") + std::string(facts.CommandName);
  return names;
}

void ApplySheet(RenderRequest& request, std::string_view name) {
  const auto slot = SlotFromCommandName(name);
  if (!slot) throw UsageError("--sheet: unknown slot " + Quoted(name) + " (slots: " + SlotCommandNameList() + ")");
  if (!SlotHasPartList(*slot))
    throw UsageError("--sheet does not take " + Quoted(name) + ": the slot has no part list (slots with one: " +
                     SheetSlotNames() + ")");
  request.SheetSlot = *slot;
}

void ApplyPage(RenderRequest& request, std::string_view text) {
  const auto page = WholeNumber(text);
  // Only the lower bound can be checked here: how many pages there are depends on the catalogue's
  // list, which is not read yet. A page past the last is refused when the sheet is drawn.
  if (!page || *page < 1) throw UsageError("--page takes a page number from 1, not " + Quoted(text));
  request.SheetPage = *page;
}

void ApplyGrid(RenderRequest& request, std::string_view text) {
  const std::size_t x = text.find('x');
  const auto columns = WholeNumber(text.substr(0, x));
  const auto rows = x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
  if (!columns || !rows || *columns < 1 || *rows < 1)
    throw UsageError("--grid takes COLUMNSxROWS, the cells of a page, not " + Quoted(text));
  request.PageGrid = SheetGrid{*columns, *rows};
}

// The options that lay out a sheet go with --sheet, and a grid with pages.
void CheckSheetLayout(const RenderRequest& request) {
  const bool paged = request.SheetPage || request.AllSheetPages;
  // Asked first, so that --grid alone is told of the missing --sheet before the missing --page.
  if ((paged || request.PageGrid) && !request.SheetSlot)
    throw UsageError("--page, --pages and --grid lay out a sheet: they go with --sheet SLOT");
  if (request.SheetPage && request.AllSheetPages)
    throw UsageError("--page N draws one page and --pages every page: give one of them");
  if (request.PageGrid && !paged) throw UsageError("--grid sets the cells of a page: it goes with --page N or --pages");
}

// The Usage and Help texts in RenderCommand.cpp are written by hand, so a new row here needs its
// lines there.
constexpr Option<RenderRequest> kOptions[] = {
    {"--output", OptionKind::Value, [](RenderRequest& r, std::string_view v) { r.Output = FileName("--output", v); }},
    {"--size", OptionKind::Value, ApplySize},
    {"--view", OptionKind::Value, ApplyView},
    {"--background", OptionKind::Value, ApplyBackground},
    {"--ldraw", OptionKind::Value, [](RenderRequest& r, std::string_view v) { r.LDrawFolder = std::string(v); }},
    {"--sheet", OptionKind::Value, ApplySheet},
    {"--page", OptionKind::Value, ApplyPage},
    {"--pages", OptionKind::Flag, [](RenderRequest& r, std::string_view) { r.AllSheetPages = true; }},
    {"--grid", OptionKind::Value, ApplyGrid},
    {"--batch", OptionKind::Value, [](RenderRequest& r, std::string_view v) { r.BatchPath = std::string(v); }},
};

constexpr OptionTable<RenderRequest> kTable{kOptions};

}  // namespace

RenderRequest ParseRenderArguments(CommandArguments arguments) {
  RenderRequest request;
  // All of ours are read first; the figure options follow, read by pawnsmith figure's table.
  const std::vector<std::string_view> figureArguments =
      ReadOptionsPassingOn(kTable, FigureOptions(), arguments, request);
  request.Figure = ParseFigureArguments(figureArguments);
  // --help is read by the figure's parser, so it is known only now. Returning before the checks
  // below lets it work without --output.
  request.Help = request.Figure.Help;
  if (request.Help) return request;
  if (request.Figure.List || request.Figure.SaveTemplateName)
    throw UsageError("--list and --save-template are pawnsmith figure's: render draws the figure its options compose");
  // Options beside --batch may be incomplete, so --output and the sheet rules are not asked for
  // here. RenderBatch puts these options before each line's and parses the whole through this same
  // function, which then applies the remaining checks.
  if (request.BatchPath) {
    if (request.Output) throw UsageError("--batch takes each picture's --output from its line of FILE");
    return request;
  }
  if (!request.Output) throw UsageError("--output FILE.png is needed: where the picture goes");
  CheckSheetLayout(request);
  if (request.SheetSlot && (request.Figure.TemplateName || request.Figure.FromPath || request.Figure.RandomSeed))
    throw UsageError("--sheet draws each part on the default figure; it takes no --template, --from or --random");
  return request;
}

}  // namespace pawnsmith::app
