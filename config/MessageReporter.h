#pragma once
// Where messages go that the user must see but that do not stop the work (a message box with
// one OK button in the dialog).
#include <string>

namespace pawnsmith {

class MessageReporter {
public:
  virtual ~MessageReporter() = default;
  virtual void ShowMessage(const std::string& message) = 0;
};

}  // namespace pawnsmith
