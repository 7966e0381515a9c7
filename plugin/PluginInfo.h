#pragma once
// The seven descriptor strings the host asks for through Plugin_Info.
#include <cstdint>
#include <string_view>

namespace pawnsmith {

std::string_view PluginDescriptor(std::uint8_t typeCode);

// Copies the descriptor, cut to maxLength characters, and a NUL into buffer
// (which must hold maxLength + 1 bytes).
void CopyPluginDescriptor(std::uint8_t typeCode, char* buffer, std::uint8_t maxLength);

}  // namespace pawnsmith
