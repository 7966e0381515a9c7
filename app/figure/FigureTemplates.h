#pragma once
// The templates of pawnsmith figure: the user's Templates.ini (or --templates FILE) looked up
// first, then the one shipped beside the program's Plugins\MiniPart.ini.
#include <ostream>
#include <string>

#include "app/figure/FigureRequest.h"
#include "compose/editor/FigureEditor.h"
#include "compose/templates/TemplateStore.h"

namespace pawnsmith::app {

// The MiniPart.ini the program ships in its Plugins folder, beside the shipped templates.
std::string ProgramMiniPartPath();

// Throws Error naming a file that cannot be read or holds a template that cannot be read.
TemplateStore LoadFigureTemplates(const FigureRequest& request);

// Saves the editor's figure under the request's --save-template name; says on err when it
// replaced a template of the user's. Throws Error for a shipped name or a failing save.
void SaveFigureTemplate(TemplateStore& store, const FigureRequest& request,
                        const FigureEditor& editor, std::ostream& err);

}  // namespace pawnsmith::app
