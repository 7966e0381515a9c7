/*
 * Converts colours between model and Qt channel by channel; a system colour comes back as plain
 * RGB.
 */
#include "toolkit/qt/ColorValues.h"

#include <QGuiApplication>
#include <QPalette>

namespace pawnsmith::qt {

QColor ToQColor(ui::ColorRef color) {
  if (ui::IsSystemColor(color)) return QGuiApplication::palette().color(QPalette::WindowText);
  return QColor(ui::RedOf(color), ui::GreenOf(color), ui::BlueOf(color));
}

ui::ColorRef FromQColor(const QColor& color) {
  // Other colour models become RGB first; alpha is dropped.
  const QColor rgb = color.toRgb();
  return ui::MakeColorRef(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                          static_cast<std::uint8_t>(rgb.blue()));
}

}  // namespace pawnsmith::qt
