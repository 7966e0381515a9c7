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

// Whether --templates names the shipped Templates.ini (the file itself, or a copy of it byte for
// byte): then it is read as the shipped templates it holds, and never written.
bool NamesShippedTemplates(const FigureRequest& request);

// Throws Error naming a shipped file that cannot be read or holds a template that cannot be
// read; a damaged user file is left out (UserFileFault). Without --templates the user's file is
// in the user's settings folder, which saving the first template makes.
TemplateStore LoadFigureTemplates(const FigureRequest& request);

// What a command says on err when the user's file was left out and the shipped templates are
// used alone; nothing when it was read.
void SayUserTemplatesLeftOut(const TemplateStore& store, std::string_view command, std::ostream& err);

// Saves the editor's figure under the request's --save-template name; says on err when it
// replaced a template of the user's. Throws Error for a shipped name or a failing save.
void SaveFigureTemplate(TemplateStore& store, const FigureRequest& request,
                        const FigureEditor& editor, std::ostream& err);

}  // namespace pawnsmith::app
