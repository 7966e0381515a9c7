#include "toolkit/qt/Cp1252.h"

#include <optional>

#include "base/Cp1252.h"

namespace pawnsmith::qt {

namespace {

// A byte the code page leaves undefined is the C1 control of the same value, as Windows maps it,
// so that every byte survives the round trip.
char16_t FromByte(unsigned char byte) { return CharacterOf1252(byte).value_or(char16_t{byte}); }

std::optional<unsigned char> ToByte(char16_t character) {
  if (auto byte = ByteOf1252(character)) return byte;
  if (character <= 0xFF && !CharacterOf1252(static_cast<unsigned char>(character)))
    return static_cast<unsigned char>(character);
  return std::nullopt;
}

}  // namespace

QString FromCp1252(std::string_view text) {
  QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  for (std::size_t i = 0; i < text.size(); ++i)
    result[static_cast<qsizetype>(i)] = QChar(FromByte(static_cast<unsigned char>(text[i])));
  return result;
}

std::string ToCp1252(const QString& text) {
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) result += static_cast<char>(ToByte(c.unicode()).value_or('?'));
  return result;
}

}  // namespace pawnsmith::qt
