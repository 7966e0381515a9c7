// The user's Templates.ini of any bytes, beside the shipped one: either it is refused whole, with
// a message naming the file that holds no control character, the shipped templates still there
// and the file never written; or every template in it is one the command line would take (no
// control character in a value, every instruction one that places its part, colours and angles
// in range), composes into lines of printable text or fails with a message, and a template saved
// beside them reads back as saved while every line the file held stays as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "base/Text1252.h"
#include "compose/templates/TemplateSection.h"
#include "compose/templates/TemplateStore.h"
#include "config/IniFile.h"
#include "figure/InstructionCheck.h"
#include "tests/fuzz/FuzzCheck.h"

namespace pawnsmith {
namespace {

// Templates composed and saved again per input, so that one input stays quick.
constexpr std::size_t kTemplatesTried = 16;
constexpr std::string_view kSavedName = "Fuzz Saved Template";

const IniFile& ShippedCatalogue() {
  static const IniFile miniPart = IniFile::Load(PAWNSMITH_MINIPART_INI);
  return miniPart;
}

// The process's own folder for the user's file, removed when the process ends.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const auto made = std::filesystem::temp_directory_path() / ("pawnsmith-fuzz-templates-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return made;
  }();
  return folder;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CheckMessage(std::string_view message, std::string_view what) {
  fuzz::Check(!message.empty(), what, "an empty message");
  fuzz::Check(FindControlCharacter(message.substr(0, message.find('\n'))) == std::string_view::npos, what,
              message);
}

// What the command line would take, and what composing it gives.
void CheckTemplate(const std::string& name, const FigureChoices& choices) {
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    fuzz::Check(FindControlCharacter(choices.Parts[i]) == std::string::npos, "a part holds a control character", name);
    fuzz::Check(choices.Colors[i] >= 0, "a colour below 0", name);
    fuzz::Check(choices.Angles[i] >= 0 && choices.Angles[i] <= kFullTurnUnits, "an angle out of range", name);
    if (const auto& instruction = choices.Instructions[i]) {
      fuzz::Check(FindControlCharacter(*instruction) == std::string::npos, "an instruction holds a control character", name);
      fuzz::Check(InstructionFault(slot, *instruction).empty(), "an instruction the command line refuses", *instruction);
    }
  }
  std::string text;
  try {
    text = ChoicesText(choices, &ShippedCatalogue());
  } catch (const Error& error) {
    CheckMessage(error.what(), "composing fails without a message");
    return;
  }
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    fuzz::Check(end != std::string::npos, "a figure line without CR LF", text);
    fuzz::Check(FindControlCharacter(std::string_view(text).substr(at, end - at)) == std::string_view::npos,
                "a figure line holds a control character", text);
    at = end + 2;
  }
}

}  // namespace
}  // namespace pawnsmith

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnsmith;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string user = (Folder() / "Templates.ini").string();
  WriteFile(user, bytes);
  TemplateStore store = TemplateStore::Load(user, PAWNSMITH_SHIPPED_TEMPLATES);
  const std::vector<std::string> names = store.Names();
  const TemplateStore shippedAlone = TemplateStore::Load("", PAWNSMITH_SHIPPED_TEMPLATES);
  const std::vector<std::string> shipped = shippedAlone.Names();
  fuzz::Check(names.size() >= shipped.size() && std::equal(shipped.begin(), shipped.end(), names.begin()),
              "the shipped templates are not all there, first");

  if (!store.UserFileFault().empty()) {
    CheckMessage(store.UserFileFault(), "a refusal whose message is unclear");
    fuzz::Check(store.UserFileFault().find(user) != std::string::npos, "a refusal that names no file",
                store.UserFileFault());
    fuzz::Check(names.size() == shipped.size(), "a refused file's templates are listed");
    try {
      store.Save(kSavedName, DefaultChoices());
      fuzz::Fail("a damaged file was saved into", store.UserFileFault());
    } catch (const Error&) {
    }
    fuzz::Check(ReadFile(user) == bytes, "a damaged file was written");
    return 0;
  }

  std::vector<std::pair<std::string, FigureChoices>> before;
  for (std::size_t i = shipped.size(); i < names.size(); ++i) {
    const FigureChoices choices = store.Find(names[i]);
    if (before.size() < kTemplatesTried) CheckTemplate(names[i], choices);
    before.emplace_back(names[i], choices);
  }
  // A save beside them: the file's lines kept, the new template read back as saved.
  const bool replaces = store.Has(kSavedName);
  const FigureChoices saved = before.empty() ? DefaultChoices() : before.front().second;
  try {
    store.Save(kSavedName, saved);
  } catch (const Error& error) {
    fuzz::Fail("a sound file could not be saved into", error.what());
  }
  if (!replaces) fuzz::Check(ReadFile(user).compare(0, bytes.size(), bytes) == 0, "a save changed the lines the file held");
  const TemplateStore again = TemplateStore::Load(user, PAWNSMITH_SHIPPED_TEMPLATES);
  fuzz::Check(again.UserFileFault().empty(), "a saved file is refused when read again", again.UserFileFault());
  fuzz::Check(again.Find(kSavedName) == saved, "a saved template reads back otherwise");
  for (const auto& [name, choices] : before)
    if (!EqualsNoCase(name, kSavedName))
      fuzz::Check(again.Find(name) == choices, "a save changed another template", name);
  return 0;
}
