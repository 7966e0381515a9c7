#pragma once
// Text rules for the 8-bit Windows-1252 texts of the configuration: comparison without regard
// to case, and conversion to UTF-8 for output outside the system code page.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pawnsmith {

// Upper case of one Windows-1252 character: ASCII and the accented letters of the code page.
char UpperCase1252(char c);
std::string UpperCase1252(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
// <0, 0 or >0 like strcmp, comparing the upper-case forms byte by byte.
int CompareNoCase(std::string_view a, std::string_view b);
// Position of the first occurrence of needle without regard to case, or npos.
std::size_t FindNoCase(std::string_view haystack, std::string_view needle);

// Position of the first control character (codes 0 to 31, and 127), or npos: a value that goes
// into one line of a file as it stands must hold none, or it would break the line.
std::size_t FindControlCharacter(std::string_view text);
// The text with each control character written as \xNN, for a message that quotes it.
std::string ShowControlCharacters(std::string_view text);

// Hash and equality for unordered containers keyed without regard to case. Both are
// transparent, so a std::string_view finds a std::string key without a copy.
struct NoCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const;
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

// Windows-1252 to UTF-8; the five codes the code page leaves undefined map to U+FFFD.
std::string Utf8From1252(std::string_view text);
// UTF-8 to Windows-1252; nullopt for text that is not UTF-8 or holds a character the code page
// has no byte for. Characters of the Basic Multilingual Plane only: the code page has no other.
std::optional<std::string> Cp1252FromUtf8(std::string_view text);

}  // namespace pawnsmith
