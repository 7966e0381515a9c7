// Loading and saving templates for pawnsmith figure.
#include "app/figure/FigureTemplates.h"

#include <filesystem>
#include <system_error>

#include "base/Errors.h"
#include "compose/editor/FigureChoices.h"
#include "config/Configuration.h"
#include "base/Text1252.h"
#include "platform/files/Files.h"
#include "platform/files/ProgramFolder.h"

namespace pawnsmith::app {

namespace {

// A name in the configuration's code page as the terminal shows it: the same bytes on Windows,
// UTF-8 elsewhere.
std::string OutputText(const std::string& name) {
#ifdef _WIN32
  return name;
#else
  return Utf8From1252(name);
#endif
}

}  // namespace

std::string ProgramMiniPartPath() {
  return HostFilePath(platform::ProgramFolder(), "Plugins\\MiniPart.ini");
}

bool NamesShippedTemplates(const FigureRequest& request) {
  if (!request.TemplatesPath) return false;
  const std::string shipped = TemplatesPathBeside(ProgramMiniPartPath());
  std::error_code error;
  if (std::filesystem::equivalent(*request.TemplatesPath, shipped, error)) return true;
  // A copy, such as plugin/Templates.ini of the source tree, byte for byte.
  try {
    const auto given = files::ReadRegularFileIfExists(*request.TemplatesPath);
    const auto ours = files::ReadRegularFileIfExists(shipped);
    return given && ours && *given == *ours;
  } catch (const Error&) {
    return false;  // the store says what is wrong with the file
  }
}

TemplateStore LoadFigureTemplates(const FigureRequest& request) {
  const std::string shipped = TemplatesPathBeside(ProgramMiniPartPath());
  if (NamesShippedTemplates(request)) return TemplateStore::Load("", shipped);
  if (request.TemplatesPath) return TemplateStore::Load(*request.TemplatesPath, shipped);
  return TemplateStore::Load(UserTemplatesPath(), shipped, UserFolder::Settings);
}

void SayUserTemplatesLeftOut(const TemplateStore& store, std::string_view command, std::ostream& err) {
  if (store.UserFileFault().empty()) return;
  err << "pawnsmith " << command << ": " << OutputText(store.UserFileFault()) << "\n"
      << "pawnsmith " << command << ": your own templates are left out until the file is mended; "
      << "the shipped ones are read\n";
}

void SaveFigureTemplate(TemplateStore& store, const FigureRequest& request,
                        const FigureEditor& editor, std::ostream& err) {
  const std::string& name = *request.SaveTemplateName;
  if (NamesShippedTemplates(request))
    throw Error(*request.TemplatesPath + " holds the shipped templates, which are never written: give --templates "
                "a file of your own, or leave it out to save into " + UserTemplatesPath());
  if (store.Save(name, EditorChoices(editor)))
    err << "pawnsmith figure: replaced the template \"" << OutputText(name) << "\" in "
        << store.UserPath() << "\n";
}

}  // namespace pawnsmith::app
