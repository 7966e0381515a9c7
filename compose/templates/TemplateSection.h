#pragma once
// One template as a section of Templates.ini: the figure's choices under keys a person can read
// and edit ("Torso=973p01.dat", "Torso Color=4", "Head Angle=15", "Right Tool Instruction=x,90").
#include <string>
#include <string_view>
#include <vector>

#include "compose/editor/FigureChoices.h"
#include "config/IniFile.h"

namespace pawnsmith {

// The choices the section's lines hold. A key left out takes the default figure's value. Throws
// Error naming the file (where), the template and the key (or the line) for what the command
// line refuses too: a key that is not a template's, a key given twice, a line that is no
// KEY=VALUE entry, a value holding a control character, a colour or angle that does not read,
// an instruction that cannot place its part (figure/InstructionCheck.h).
FigureChoices ReadTemplateSection(std::span<const IniLine> lines, std::string_view name,
                                  std::string_view where);

// Appends the choices as a new section of that name at the end of the file. Every slot's part
// (an empty value for none; not for the arms and hands, whose parts follow OldParts), colour
// and angle are written; an instruction only where the choices do not leave it to the catalogue.
void AppendTemplateSection(IniFile& file, std::string_view name, const FigureChoices& choices);

// Why a name cannot be a template's name, or empty when it can: not empty, no spaces at either
// end, no control characters (DEL included), no "[" or "]" and no ";" first, which the file's
// sections cannot hold.
std::string TemplateNameFault(std::string_view name);

}  // namespace pawnsmith
