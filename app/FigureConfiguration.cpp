// The catalogue of pawnsmith figure and render, and its colour defaults.
#include "app/FigureConfiguration.h"

#include "base/DecimalInteger.h"
#include "base/Errors.h"
#include "config/Configuration.h"
#include "platform/files/Files.h"

namespace pawnsmith::app {

SlotColors FigureSlotColors(const TDATMinifig& figure) {
  SlotColors colors{};
  for (int slot = 0; slot < FigureSlotCount; ++slot) colors[slot] = figure.Slot(slot).Color;
  return colors;
}

IniFile ReadNamedConfiguration(const std::string& path) {
  return IniFile::FromText(files::ReadWholeFile(path));
}

void ApplyColorDefaultsFrom(const IniFile& miniPart, const std::string& path, SlotColors& colors) {
  try {
    ApplyColorDefaults(miniPart, colors);
  } catch (const EConvertError& error) {
    // Reads the entries a second time to find the culprit: the first that is no decimal integer is
    // named, so of two bad values only the earlier in kColorDefaults is reported.
    for (const ColorDefault& d : kColorDefaults) {
      if (!TryParseDecimalInteger(miniPart.ReadString("Color Defaults", d.Key, d.Fallback)))
        throw EConvertError("key \"" + std::string(d.Key) + "\" of section \"Color Defaults\" in " +
                            path + ": " + error.what());
    }
    // Reached when each value passes the test above; the original exception then goes on
    // unchanged.
    throw;
  }
}

void ErrorStreamReporter::ShowMessage(const std::string& message) {
  err_ << "pawnsmith " << command_ << ": " << message << "\n";
}

std::optional<FigureCatalogue> FindFigureCatalogue(const std::optional<std::string>& configPath,
                                                   std::string_view command, std::ostream& err) {
  // A named file ends the search: if reading it throws, the exception leaves this function and no
  // other MiniPart.ini is tried.
  if (configPath) return FigureCatalogue{ReadNamedConfiguration(*configPath), *configPath};
  ErrorStreamReporter reporter(command, err);
  // The reporter is passed by address, so it has to be declared before this call and outlive it.
  Configuration found = ReadConfiguration(HostConfigurationSources(&reporter));
  if (found.MiniPartFound) return FigureCatalogue{std::move(found.MiniPartIni), found.MiniPartPath};
  std::string where = found.HostMiniPartPath;
  // The user's path can be empty, and then the message names the host's place alone.
  if (!found.UserMiniPartPath.empty()) where += " nor at " + found.UserMiniPartPath;
  err << "pawnsmith " << command << ": no catalogue: there is no MiniPart.ini at " << where
      << "; the figure keeps its built-in colours and its parts take no placement instructions "
         "(name one with --config FILE)\n";
  return std::nullopt;
}

}  // namespace pawnsmith::app
