#pragma once
// A small LDraw library in a temporary folder: parts.lst, LDConfig.ldr, part files and the
// one cylinder primitive the bars are drawn with.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {

struct FixturePart {
  std::string Key;          // as parts.lst writes it, without ".DAT"
  std::string Description;  // in parts.lst, and the file's title
  std::string Body;         // header lines after the title and geometry; "\n" separated
  bool HasFile = true;
};

inline const char* const FixtureColours =
    "0 !COLOUR Black CODE 0 VALUE #1B2A34 EDGE #808080\n"
    "0 !COLOUR Main_Colour CODE 16 VALUE #FFFF80 EDGE #333333\n"
    "0 !COLOUR Yellow CODE 14 VALUE #F2CD37 EDGE #333333\n"
    "0 !COLOUR Edge_Colour CODE 24 VALUE #7F7F7F EDGE #333333\n"
    "0 !COLOUR Medium_Brown CODE 86 VALUE #755945 EDGE #333333\n"
    "0 !COLOUR Medium_Brown CODE 370 VALUE #755945 EDGE #333333\n"
    "0 !COLOUR Trans_Clear CODE 47 VALUE #FCFCFC EDGE #C3C3C3 ALPHA 128\n"
    "0 !COLOUR Beyond_The_Previews CODE 1000 VALUE #FFFFFF EDGE #333333\n";

class FixtureLibrary {
public:
  explicit FixtureLibrary(const std::vector<FixturePart>& parts) {
    std::filesystem::create_directories(folder_.Path() / "parts");
    std::filesystem::create_directories(folder_.Path() / "p");
    std::string list;
    for (const FixturePart& part : parts) {
      list += part.Key + ".DAT" + std::string(16 - std::min<std::size_t>(part.Key.size() + 4, 15), ' ') +
              part.Description + "\r\n";
      if (part.HasFile)
        WriteTextFile(folder_.Path() / "parts" / (LowerCase(part.Key) + ".dat"),
                      "0 " + part.Description + "\n" + part.Body + "\n");
    }
    WriteTextFile(folder_.Path() / "parts.lst", list);
    WriteTextFile(folder_.Path() / "LDConfig.ldr", FixtureColours);
    WriteTextFile(folder_.Path() / "p" / "4-4cyli.dat", "0 Cylinder 1.0\n");
  }
  std::string Folder() const { return folder_.Path().string(); }
  const std::filesystem::path& Path() const { return folder_.Path(); }

private:
  static std::string LowerCase(std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  }
  TempFolder folder_;
};

}  // namespace pawnsmith::test
