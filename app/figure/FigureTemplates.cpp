// Loading and saving templates for pawnsmith figure.
#include "app/figure/FigureTemplates.h"

#include "compose/editor/FigureChoices.h"
#include "config/Configuration.h"
#include "base/Text1252.h"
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

TemplateStore LoadFigureTemplates(const FigureRequest& request) {
  if (request.TemplatesPath)
    return TemplateStore::Load(*request.TemplatesPath, TemplatesPathBeside(ProgramMiniPartPath()));
  return TemplateStore::Load(UserTemplatesPath(), TemplatesPathBeside(ProgramMiniPartPath()),
                             UserFolder::Settings);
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
  if (store.Save(name, EditorChoices(editor)))
    err << "pawnsmith figure: replaced the template \"" << OutputText(name) << "\" in "
        << store.UserPath() << "\n";
}

}  // namespace pawnsmith::app
