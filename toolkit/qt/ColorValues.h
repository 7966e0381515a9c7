#pragma once
// Windows colour values (0x00BBGGRR, or a system colour) as Qt colours and back.
#include <QColor>

#include "toolkit/ui/Color.h"

namespace pawnsmith::qt {

// A system colour becomes the application palette's colour of that role (window text).
QColor ToQColor(ui::ColorRef color);
ui::ColorRef FromQColor(const QColor& color);

}  // namespace pawnsmith::qt
