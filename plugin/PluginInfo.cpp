/*
 * Maps a type code to a fixed text and copies it, cut to length, into the host's buffer.
 */
#include "plugin/PluginInfo.h"

#include <algorithm>
#include <cstring>

namespace pawnsmith {

std::string_view PluginDescriptor(std::uint8_t typeCode) {
  switch (typeCode) {
    case 1: return "Pawnsmith";
    case 2: return "1.5";
    case 3: return "Generate a Minifig";
    case 4: return "The Pawnsmith developers";
    case 5: return "Email: pawnsmith@users.noreply.github.com";
    case 6: return "0";
    // Code 0 and codes 7 to 255 end here.
    default: return "pluginPawnsmith";
  }
}

void CopyPluginDescriptor(std::uint8_t typeCode, char* buffer, std::uint8_t maxLength) {
  if (!buffer) return;
  const std::string_view text = PluginDescriptor(typeCode);
  // With maxLength 4, code 1 gives "Pawn" and the NUL lands at index 4, the fifth byte.
  const std::size_t length = std::min<std::size_t>(text.size(), maxLength);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace pawnsmith
