// The strip's choice to write the figure as a named submodel of the document: its own section
// with the figure's lines where it was composed, and one reference line where it stands.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "compose/editor/FigureSubmodel.h"
#include "dialog/MinifigWindow.h"

namespace pawnsmith {

void TfrmMinifig::OfferSubmodel() {
  // A figure that is a whole section already is a submodel: editing it changes that section.
  const bool wholeSection =
      chosenFigure_ >= 0 && documentFigures_[static_cast<std::size_t>(chosenFigure_)].WholeSection;
  if (wholeSection) chkSubmodel.SetChecked(false);
  chkSubmodel.SetEnabled(!wholeSection);
  cboSubmodel.SetEnabled(chkSubmodel.Checked());
}

void TfrmMinifig::chkSubmodelClick(ui::Control&) { cboSubmodel.SetEnabled(chkSubmodel.Checked()); }

std::optional<std::string> TfrmMinifig::SubmodelDocument() {
  if (!chkSubmodel.Checked()) return std::nullopt;
  std::optional<std::pair<std::size_t, std::size_t>> replacing;
  if (chosenFigure_ >= 0) {
    const RecognisedFigure& figure = documentFigures_[static_cast<std::size_t>(chosenFigure_)];
    replacing.emplace(figure.FirstByte, figure.EndByte);
  }
  const std::string_view document = document_ ? std::string_view(*document_) : std::string_view();
  // The name the box starts with is one the document does not have yet; a name the user
  // typed is taken as it is, and refused where the document has it.
  const std::string name =
      cboSubmodel.Text() == kDefaultSubmodelName ? FreeSubmodelName(document, cboSubmodel.Text()) : cboSubmodel.Text();
  // The submodel holds the figure where it was composed; the reference line stands it in place.
  return WriteFigureSubmodel(document, name, Editor.OriginText(), Editor.Placement(), replacing);
}

}  // namespace pawnsmith
