/*
 * Passes the chooser to the owning form's application to run.
 */
#include "toolkit/ui/ColorDialog.h"

#include "toolkit/ui/Form.h"

namespace pawnsmith::ui {

bool ColorDialog::Execute() { return Owner().App().ExecuteColorDialog(*this); }

}  // namespace pawnsmith::ui
