#pragma once
// A figure written as a named submodel of a multi-part (MPD) document: a section of its own
// ("0 FILE name", its header, its lines at the origin, "0 NOFILE") at the end of the document,
// and one reference line that stands it where the figure stands. A document that is not yet
// multi-part becomes one: its own lines form the main model, named as its "0 Name:" line says,
// else "model.ldr".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "figure/FigurePlacement.h"

namespace pawnsmith {

inline constexpr std::string_view kDefaultMainModelName = "model.ldr";

// The name a submodel is written under: the name without the blanks around it, with ".ldr"
// added where it has no extension of an LDraw file. Throws Error for an empty name or one
// with a control character.
std::string SubmodelFileName(std::string_view name);

// The file name, or where the document has a model of that name already the first of
// "NAME2.ldr", "NAME3.ldr", ... that it has not (name as SubmodelFileName takes it).
std::string FreeSubmodelName(std::string_view document, std::string_view name);

// The name the document's own lines take as the main model of a multi-part document.
std::string MainModelName(std::string_view document);

// The reference line that stands a submodel at the placement, in colour 16 (its parts keep
// their own colours), without a line end.
std::string SubmodelReference(std::string_view fileName, const FigurePlacement& placement);

// The document after the figure is written as submodel `name`. figureLines: the figure's lines
// at the origin, each ending in CR LF (they take the document's line ends). The reference line
// goes in place of the whole lines [replacing.first, replacing.second) where given (a figure of
// the document made a submodel), else at the end of the main model. Throws Error when a
// section of the document, or its main model, already has the name.
std::string WriteFigureSubmodel(std::string_view document, std::string_view name, std::string_view figureLines,
                                const FigurePlacement& placement,
                                std::optional<std::pair<std::size_t, std::size_t>> replacing = std::nullopt);

}  // namespace pawnsmith
