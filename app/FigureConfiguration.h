#pragma once
// MiniPart.ini applied to a figure outside the dialog: the catalogue a command composes with
// (the file named on the command line, else the one the dialog reads), and the slot colours a
// figure starts with from it.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "catalogue/read/ColorLists.h"
#include "config/IniFile.h"
#include "config/MessageReporter.h"
#include "figure/DATMinifig.h"

namespace pawnsmith::app {

SlotColors FigureSlotColors(const TDATMinifig& figure);

// A configuration file named on the command line: unlike the dialog's own MiniPart.ini, a
// missing file is an error (EInOutError naming it), since it is most likely a typing error.
IniFile ReadNamedConfiguration(const std::string& path);

// Applies "Color Defaults" to the colours; a value that is not a number throws EConvertError
// naming the key and the file, which the conversion error alone does not.
void ApplyColorDefaultsFrom(const IniFile& miniPart, const std::string& path, SlotColors& colors);

// The configuration's complaints (the registry's) on standard error, "pawnsmith COMMAND: ...";
// the command goes on, as the dialog does.
class ErrorStreamReporter : public MessageReporter {
public:
  ErrorStreamReporter(std::string_view command, std::ostream& err) : command_(command), err_(err) {}
  void ShowMessage(const std::string& message) override;

private:
  std::string command_;
  std::ostream& err_;
};

// The catalogue a figure is composed with, and where it was read, for the messages that name it.
struct FigureCatalogue {
  IniFile File;
  std::string Path;
};

// The file of --config (an error when it cannot be read), else the MiniPart.ini the dialog and
// pawnsmith catalogue read: Plugins/MiniPart.ini beside the program, else the user's own.
// Nothing when there is neither, which is said on err, naming where it was looked for.
std::optional<FigureCatalogue> FindFigureCatalogue(const std::optional<std::string>& configPath,
                                                   std::string_view command, std::ostream& err);

}  // namespace pawnsmith::app
