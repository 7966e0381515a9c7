/*
 * Leaves showing the dialog to the application behind its owner.
 */
#include "platform/ui/ColorDialog.h"

#include "platform/ui/Form.h"

namespace pawnsmith::ui {

bool ColorDialog::Execute() { return Owner().App().ExecuteColorDialog(*this); }

}  // namespace pawnsmith::ui
