#pragma once
// The names of the sixteen figure slots on the command line.
#include <optional>
#include <string_view>

namespace pawnsmith::app {

// "hat-accessory", "hat", ... "right-footwear", for slots 0 to 15.
std::string_view SlotName(int slot);
std::optional<int> SlotFromName(std::string_view name);
// All names in slot order, separated by ", ", for messages.
std::string_view SlotNameList();

}  // namespace pawnsmith::app
