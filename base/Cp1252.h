#pragma once
// The Windows-1252 code page, which every text of the program is in: the one table of the
// characters it gives the bytes 0x80 to 0x9F (the rest is Latin-1). The configuration turns its
// texts into UTF-8 with it and the Qt backend its captions into Unicode.
#include <optional>

namespace pawnsmith {

// The Unicode character of one byte; none for the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D), which each user maps as its far side expects.
std::optional<char16_t> CharacterOf1252(unsigned char byte);

// The byte of a Unicode character, or none for a character outside the code page.
std::optional<unsigned char> ByteOf1252(char16_t character);

}  // namespace pawnsmith
