// Lines of LDraw text, each read into the element its first character chooses: a line that
// reads writes a text that reads again (unless it holds a number no reader takes, INF or NAN),
// and writing that second element gives the same text. The in-place read-back of the resolution,
// where it applies, gives what the copy through the text gives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Errors.h"
#include "ldraw/DATModel.h"
#include "ldraw/LDrawText.h"
#include "ldraw/TextCopy.h"
#include "tests/fuzz/FuzzCheck.h"

namespace pawnsmith {
namespace {

// A subfile name with a blank or a quote reads back as another token count (so the line is
// ignored): such a name does not survive the text, by the line syntax.
bool HasPlainName(const TDATType& element) {
  const TDATSubPart* reference = AsSubPart(element);
  if (!reference) return true;
  const std::string name = reference->SubPart() + reference->SubPartExt();
  if (name.empty()) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= 32 || c == '"' || c == '\'') return false;
  }
  return true;
}

bool WritesUnreadableNumber(std::string_view text) {
  for (std::string_view token : SplitTokens(text)) {
    if (token == "INF" || token == "-INF" || token == "NAN") return true;
  }
  return false;
}

std::unique_ptr<TDATType> Read(std::string_view line) {
  std::unique_ptr<TDATType> element = TDATCustomModel::CreateElementForLine(line);
  if (element) element->SetLineText(line);
  return element;
}

void CheckLine(std::string_view line) {
  std::unique_ptr<TDATType> first;
  try {
    first = Read(line);
  } catch (const Error&) {
    return;  // a line that fails to read is refused, which is all it may do
  }
  if (!first) return;
  const std::string written = first->GetLineText();
  if (WritesUnreadableNumber(written)) return;

  std::unique_ptr<TDATType> second;
  try {
    second = Read(written);
  } catch (const Error& error) {
    fuzz::Fail("the written text of a line that read does not read", written + "\n" + error.what());
  }
  fuzz::Check(second != nullptr, "the written text of a line that read is blank", written);
  if (!HasPlainName(*first)) return;
  fuzz::Check(second->Kind() == first->Kind(), "the written text reads as another kind", written);
  const std::string again = second->GetLineText();
  if (again != written) fuzz::Fail("write, read, write changed the text", written + "\n" + again);

  // The resolution's shortcut: the element as its own text copy, without the text.
  std::unique_ptr<TDATType> inPlace = Read(line);
  if (ReadBackInPlace(*inPlace)) {
    if (inPlace->GetLineText() != again)
      fuzz::Fail("the in-place read-back differs from the copy",
                 inPlace->GetLineText() + "\n" + again);
  }
}

}  // namespace
}  // namespace pawnsmith

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    pawnsmith::CheckLine(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return 0;
}
