#pragma once
// Writing a figure back over the lines it was found in, or after the document's last line: the
// rest of the document stays byte for byte, and the new lines take the document's own line ends.
#include <cstddef>
#include <string>
#include <string_view>

namespace pawnsmith {

// text with its whole lines [firstByte, endByte) replaced by figureLines (each line ending in
// CR LF, as the figure text has them). A new line equal to the old line at its place, compared
// without the line ends, keeps the old line's end; the others end as the replaced lines do
// (CR LF when they give no sign), and a run that ended the text without a line end still does.
// Throws EListError when the range is not inside the text.
std::string ReplaceFigureLines(std::string_view text, std::size_t firstByte, std::size_t endByte,
                               std::string_view figureLines);

// The document with the figure's text after its last line: a line end first only where the
// document does not end with one, in the document's own line end (its last one: CR LF, LF or
// CR; CR LF in a document of one line), and none into an empty document. The figure's lines
// are appended as they are.
std::string AppendFigure(std::string_view document, std::string_view figureText);

}  // namespace pawnsmith
