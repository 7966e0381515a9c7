#pragma once
// The model's texts are 8-bit Windows-1252; Qt's are Unicode. The five bytes the code page leaves
// undefined map to the C1 controls of the same value, as Windows maps them, so that every byte
// survives the round trip.
#include <QString>
#include <string>
#include <string_view>

namespace pawnsmith::qt {

QString FromCp1252(std::string_view text);
// Characters outside the code page become "?".
std::string ToCp1252(const QString& text);

}  // namespace pawnsmith::qt
