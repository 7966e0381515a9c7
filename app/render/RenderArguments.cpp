// The command line of pawnsmith render: its own options are taken out, the rest are the
// figure options of pawnsmith figure.
#include <charconv>
#include <string_view>

#include "app/render/Picture.h"
#include "app/render/RenderRequest.h"
#include "figure/SlotTable.h"
#include "figure/DATMinifig.h"

namespace pawnsmith::app {

namespace {

constexpr int kHexColorDigits = 6;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Degrees with an optional sign and decimals, as a command line gives them in any locale.
std::optional<float> Degrees(std::string_view text) {
  float value = 0;
  if (text.empty() || text.front() == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ApplySize(RenderRequest& request, std::string_view text) {
  const std::size_t x = text.find('x');
  const auto width = WholeNumber(text.substr(0, x));
  const auto height = x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kMaxPictureSide || *height > kMaxPictureSide)
    throw FigureUsageError("--size takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxPictureSide) +
                           ", not " + Quoted(text));
  request.Width = *width;
  request.Height = *height;
}

void ApplyView(RenderRequest& request, std::string_view text) {
  constexpr std::pair<std::string_view, float> kNamed[] = {{"front", 0}, {"left", 90}, {"back", 180}, {"right", 270}};
  for (const auto& [name, yaw] : kNamed)
    if (text == name) {
      request.View = ViewAngles{yaw, 0};
      return;
    }
  const std::size_t comma = text.find(',');
  const auto yaw = Degrees(text.substr(0, comma));
  const auto pitch = comma == std::string_view::npos ? std::nullopt : Degrees(text.substr(comma + 1));
  if (!yaw || !pitch || *pitch < -kMaxPitch || *pitch > kMaxPitch)
    throw FigureUsageError("--view takes front, back, left, right or YAW,PITCH in degrees (the pitch -89 to 89), "
                           "not " + Quoted(text));
  request.View = ViewAngles{*yaw, *pitch};
}

void ApplyBackground(RenderRequest& request, std::string_view text) {
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (text.size() != kHexColorDigits || error != std::errc() || end != text.data() + text.size())
    throw FigureUsageError("--background takes RRGGBB, six hexadecimal digits, not " + Quoted(text));
  request.Background = ui::ColorRef{((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)};
}

void ApplySheet(RenderRequest& request, std::string_view name) {
  const auto slot = SlotFromCommandName(name);
  if (!slot) throw FigureUsageError("--sheet: unknown slot " + Quoted(name) + " (slots: " + SlotCommandNameList() + ")");
  if (!SlotHasPartList(*slot))
    throw FigureUsageError("--sheet does not take " + Quoted(name) + ": the arms and hands have fixed parts");
  request.SheetSlot = *slot;
}

struct RenderOption {
  std::string_view Name;
  void (*Apply)(RenderRequest& request, std::string_view value);
};

constexpr RenderOption kOptions[] = {
    {"--output", [](RenderRequest& r, std::string_view v) { r.Output = std::string(v); }},
    {"--size", ApplySize},
    {"--view", ApplyView},
    {"--background", ApplyBackground},
    {"--ldraw", [](RenderRequest& r, std::string_view v) { r.LDrawFolder = std::string(v); }},
    {"--sheet", ApplySheet},
};

}  // namespace

RenderRequest ParseRenderArguments(CommandArguments arguments) {
  RenderRequest request;
  std::vector<std::string_view> figureArguments;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const RenderOption* option = nullptr;
    for (const RenderOption& o : kOptions)
      if (o.Name == name) option = &o;
    if (!option) {
      // A figure option's value is passed on with it, so that it is never taken for one of ours.
      figureArguments.push_back(argument);
      const bool figureValueFollows = equals == std::string_view::npos && FigureOptionTakesValue(name).value_or(false);
      if (figureValueFollows && i + 1 < arguments.size()) figureArguments.push_back(arguments[++i]);
      continue;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 == arguments.size()) throw FigureUsageError(std::string(name) + " needs a value");
      value = arguments[++i];
    }
    option->Apply(request, value);
  }
  request.Figure = ParseFigureArguments(figureArguments);
  request.Help = request.Figure.Help;
  if (request.Help) return request;
  if (request.Figure.FromPath || request.Figure.RandomSeed || request.Figure.List ||
      request.Figure.SaveTemplateName)
    throw FigureUsageError("--from, --list, --random and --save-template are pawnsmith figure's: render draws the figure its options compose");
  if (!request.Output) throw FigureUsageError("--output FILE.png is needed: where the picture goes");
  if (request.SheetSlot && request.Figure.TemplateName)
    throw FigureUsageError("--sheet draws each part on the default figure; it takes no --template");
  if (request.SheetSlot && !request.Figure.ConfigPath)
    throw FigureUsageError("--sheet needs --config FILE: the parts come from its catalogue");
  return request;
}

}  // namespace pawnsmith::app
