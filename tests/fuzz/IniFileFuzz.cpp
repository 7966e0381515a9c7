// INI text of any bytes: reading and saving unchanged keeps every byte; a value written under a
// section and key that the format can hold reads back, and every other entry keeps its value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/IniFile.h"
#include "base/Text1252.h"
#include "ldraw/LDrawText.h"
#include "tests/fuzz/FuzzCheck.h"

namespace pawnsmith {
namespace {

// A text that a line holds as it is: no line break, no NUL, nothing to trim at either end.
bool StaysOnOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
         TrimControl(text) == text;
}

// Names that read back as the same section and key: a key holds no "=" and starts neither a
// comment nor a section header; a section name holds no "]" (a header ends at the line's last).
bool WritableNames(std::string_view section, std::string_view key) {
  return StaysOnOneLine(section) && StaysOnOneLine(key) && !key.empty() &&
         key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[' &&
         section.find(']') == std::string_view::npos;
}

using Entries =
    std::vector<std::pair<std::pair<std::string, std::string>, std::optional<std::string>>>;

// Every entry the lookups find: the last value of each key of the last section of each name.
Entries FoundEntries(const IniFile& ini) {
  Entries entries;
  for (const std::string& section : ini.SectionNames()) {
    for (const IniLine& line : ini.SectionLines(section)) {
      if (!line.IsEntry) continue;
      // (An entry with an empty key is kept as a line but never found.)
      const auto value = ini.Find(section, line.Key);
      entries.push_back({{section, line.Key}, value ? std::optional<std::string>(*value) : std::nullopt});
    }
  }
  return entries;
}

}  // namespace
}  // namespace pawnsmith

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnsmith;
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(24);
  const std::string key = input.ConsumeRandomLengthString(24);
  const std::string value = input.ConsumeRandomLengthString(48);
  const std::string text = input.ConsumeRemainingBytesAsString();

  IniFile ini = IniFile::FromText(text);
  fuzz::Check(ini.Text() == text, "reading and saving changed the bytes");
  if (!WritableNames(section, key) || !StaysOnOneLine(value)) return 0;

  const Entries before = FoundEntries(ini);
  ini.WriteString(section, key, value);
  const IniFile reread = IniFile::FromText(ini.Text());
  const auto found = reread.Find(section, key);
  if (!found || *found != value)
    fuzz::Fail("a written value does not read back",
               section + " / " + key + " = " + value + "\n" + ini.Text());
  for (const auto& [where, old] : before) {
    if (EqualsNoCase(where.first, section) && EqualsNoCase(where.second, key)) continue;
    const auto now = reread.Find(where.first, where.second);
    if (now != old)
      fuzz::Fail("writing one value changed another",
                 where.first + " / " + where.second + "\n" + ini.Text());
  }
  return 0;
}
