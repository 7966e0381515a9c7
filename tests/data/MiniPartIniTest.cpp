// The MiniPart.ini that ships with the plug-in: its form, that every part it names is in the
// LDraw library, and that every placement instruction it holds is one the figure can apply.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/IniFile.h"
#include "base/DecimalInteger.h"
#include "base/Text1252.h"
#include "figure/DATMinifig.h"
#include "figure/InstructionWords.h"
#include "ldraw/NumberText.h"
#include "tests/support/TestLibrary.h"

namespace {

namespace fs = std::filesystem;
using pawnsmith::EqualsNoCase;
using pawnsmith::IniFile;
using pawnsmith::IniLine;

// In the order the catalogue tries them.
const std::vector<std::string> kPartSections = {
    "Hat Accessories", "Hats", "Heads", "Necks", "Torsos",
    "Hips", "Left Legs", "Right Legs", "Shoes", "Tools"};
// The list is used both ways: a key of the file that is not here sets no slot, and a slot of this
// list that the file leaves out counts as missing.
const std::vector<std::string> kColorDefaultKeys = {
    "Hat Acc", "Hat", "Head", "Neck", "Torso", "Arms",
    "Hands", "LTool", "RTool", "Hips", "Legs", "Shoes", "Hip Acc"};

using NoCaseSet = std::unordered_set<std::string, pawnsmith::NoCaseHash, pawnsmith::NoCaseEqual>;
using NoCaseMap =
    std::unordered_map<std::string, std::string, pawnsmith::NoCaseHash, pawnsmith::NoCaseEqual>;

// Cuts every byte up to 32 from both ends, so tabs and other control characters go as well as
// blanks. The unsigned cast keeps bytes above 127, which a signed char would make negative and so
// trim away. Text of blanks alone gives an empty string.
std::string Trim(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

// Takes no sign, no blank and no empty text. The tests ask this before ParseDecimalInteger, so
// that only plain digits reach the conversion; it sets no limit on their count.
bool IsDecimalDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// parts.lst as the catalogue reads it: the file name before the first ".DAT" (upper case),
// the description after it.
NoCaseMap ReadPartsList(const fs::path& library) {
  NoCaseMap descriptions;
  const std::string text = pawnsmith::test::ReadTextFile(library / "parts.lst");
  std::size_t start = 0;
  // With CR LF line ends the search stops at the CR and then again at the LF. The empty line
  // between them holds no ".DAT" and drops out.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    // Only upper case ".DAT" splits a line, and a line without it is passed over. "3001.DAT  Brick
    // 2 x 4" gives the key "3001" and the value "Brick 2 x 4". emplace keeps the first description
    // when a file name comes twice.
    if (const std::size_t dat = line.find(".DAT"); dat != std::string_view::npos)
      descriptions.emplace(Trim(line.substr(0, dat)), Trim(line.substr(dat + 4)));
    start = end + 1;
  }
  return descriptions;
}

// The names keep their extension, unlike the keys of ReadPartsList, so a lookup has to add ".dat".
// Subfolders of parts are not entered, and a missing parts folder makes the iterator throw.
NoCaseSet PartFiles(const fs::path& library) {
  NoCaseSet names;
  for (const auto& entry : fs::directory_iterator(library / "parts"))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

// What a keyword of an instruction takes.
struct Keyword {
  // Written in lower case, because Words lowers the instruction before the two are compared
  // exactly.
  std::string_view Name;
  // How many numbers must follow the keyword directly; KeywordFault also steps over this many
  // words.
  int Values;
};
const std::vector<Keyword> kToolKeywords = {{"x", 1},  {"y", 1},  {"z", 1}, {"rx", 1},
                                            {"ry", 1}, {"rz", 1}, {"t", 3}};
const std::vector<Keyword> kNeckwearKeywords = {{"x", 1}, {"y", 1}, {"z", 1}, {"th", 3}, {"tn", 3}};

std::vector<std::string> Words(std::string_view instruction) {
  return pawnsmith::SplitInstructionWords(pawnsmith::LowerAscii(instruction));
}

// Only the success of the parse counts; the parsed value is dropped.
bool IsNumber(const std::string& word) {
  pawnsmith::Extended value;
  return pawnsmith::TryParseFloat(word, value);
}

// Empty when every word is a keyword of the table followed by its numbers; otherwise what is
// wrong.
std::string KeywordFault(std::string_view instruction, const std::vector<Keyword>& keywords) {
  const std::vector<std::string> words = Words(instruction);
  if (words.empty()) return "no words";
  // The step is taken at the end of the body, over the keyword and its values together. For "x 4 t
  // 1 2 3" and the tool table, i goes 0, 2, 6 and the loop ends with all six words used.
  for (std::size_t i = 0; i < words.size();) {
    const Keyword* found = nullptr;
    for (const Keyword& k : keywords)
      if (words[i] == k.Name) found = &k;
    if (!found) return "\"" + words[i] + "\" is no keyword here";
    for (int v = 1; v <= found->Values; ++v) {
      const std::size_t at = i + static_cast<std::size_t>(v);
      // This has to come before the number check, which reads words[at]. In "t 1 2" the third
      // value would be at index 3 of three words, so "t" lacks a value.
      if (at >= words.size()) return "\"" + words[i] + "\" lacks a value";
      if (!IsNumber(words[at])) return "\"" + words[at] + "\" is not a number";
    }
    i += 1 + static_cast<std::size_t>(found->Values);
  }
  return {};
}

// Empty when the text is the family letter followed by exactly the numbers of its point:
// "f" and x, y, z, or "v" and y, z.
std::string AttachmentFault(std::string_view text) {
  const std::vector<std::string> words = Words(text);
  if (words.empty() || (words[0] != "f" && words[0] != "v")) return "no family f or v first";
  // The family letter is a word too, so "f 0 -4 2" must have four words and "v -4 2" three. A word
  // too many is as wrong as one too few.
  const std::size_t numbers = words[0] == "f" ? 3 : 2;
  if (words.size() != numbers + 1) return "not " + std::to_string(numbers) + " numbers";
  for (std::size_t i = 1; i < words.size(); ++i)
    if (!IsNumber(words[i])) return "\"" + words[i] + "\" is not a number";
  return {};
}

// The shipped file, read once for all tests.
struct ShippedFile {
  std::string Bytes;
  IniFile Ini;
};

// The static is filled on the first call and lives until the program ends, so references and spans
// taken from it stay usable in every test.
const ShippedFile& Shipped() {
  static const ShippedFile shipped = [] {
    std::string bytes = pawnsmith::test::ReadTextFile(PAWNSMITH_SHIPPED_MINIPART);
    // Parsed before the move below; the other way round the parser would be given a moved-from
    // string.
    IniFile ini = IniFile::FromText(bytes);
    return ShippedFile{std::move(bytes), std::move(ini)};
  }();
  return shipped;
}

const IniFile& Ini() { return Shipped().Ini; }
std::span<const IniLine> Lines(std::string_view section) { return Ini().SectionLines(section); }

TEST(ShippedMiniPart, IsWindows1252TextWithCrLfLineEnds) {
  const std::string& text = Shipped().Bytes;
  // Ends the test here for an empty text, for which size() - 2 further down would wrap round and
  // substr would throw.
  ASSERT_FALSE(text.empty()) << "cannot read " << PAWNSMITH_SHIPPED_MINIPART;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, and then a byte such as 0x81 would be negative and never equal the
    // codes below.
    const auto byte = static_cast<unsigned char>(text[i]);
    ASSERT_NE(byte, 0) << "NUL at byte " << i;
    // The five codes Windows-1252 leaves undefined.
    ASSERT_TRUE(byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
        << "byte " << i << " is no Windows-1252 character";
    if (byte == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
    }
    // Together with the check on LF this holds the pair from both sides. In "\r\r\n" the LF
    // passes, but the first CR is not followed by an LF and fails.
    if (byte == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line has no line end";
}

TEST(ShippedMiniPart, HoldsEverySectionTheDialogReadsOnce) {
  std::vector<std::string> wanted = kPartSections;
  wanted.insert(wanted.end(), {"Colors", "Color Defaults", "Preview Background Color"});
  const std::vector<std::string> names = Ini().SectionNames();
  for (const std::string& section : wanted) {
    int count = 0;
    // Counting tells a missing section (0) from a repeated one (2). Names that differ only in case
    // count as the same section.
    for (const std::string& name : names) count += EqualsNoCase(name, section) ? 1 : 0;
    EXPECT_EQ(count, 1) << "section [" << section << "]";
  }
}

TEST(ShippedMiniPart, ListsEachPartInOneSectionWithAValue) {
  // One map for all the sections, so a part repeated within its own section is found as well as
  // one listed in two.
  NoCaseMap sectionOf;
  for (const std::string& section : kPartSections) {
    EXPECT_FALSE(Lines(section).empty()) << "[" << section << "] offers nothing";
    for (const IniLine& line : Lines(section)) {
      ASSERT_TRUE(line.IsEntry) << "[" << section << "] line \"" << line.Text << "\"";
      // An empty value lists nothing; a second section would never be reached.
      EXPECT_FALSE(line.Value.empty()) << "[" << section << "] " << line.Key;
      // emplace leaves an existing entry alone and returns it, so on a repeat "at" still holds the
      // earlier section and the message can name both.
      const auto [at, added] = sectionOf.emplace(line.Key, section);
      EXPECT_TRUE(added) << line.Key << " in [" << at->second << "] and [" << section << "]";
    }
  }
}

TEST(ShippedMiniPart, NamesOnlyPartsOfTheLibrary) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const fs::path library = pawnsmith::test::SharedLDrawLibrary();
  const NoCaseMap listed = ReadPartsList(library);
  const NoCaseSet files = PartFiles(library);
  for (const std::string& section : kPartSections)
    for (const IniLine& line : Lines(section)) {
      // The same key is looked up in two forms, "3001" in parts.lst and "3001.dat" among the
      // files, because a part can be in one and not the other. Both lookups ignore case.
      EXPECT_TRUE(listed.count(line.Key)) << "[" << section << "] " << line.Key
                                          << " is not in parts.lst";
      EXPECT_TRUE(files.count(line.Key + ".dat")) << "[" << section << "] " << line.Key
                                                  << " has no file under parts/";
    }
}

TEST(ShippedMiniPart, OffersTheDefaultPartWhereTheLibraryHasOne) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const NoCaseMap listed = ReadPartsList(pawnsmith::test::SharedLDrawLibrary());
  struct Default {
    std::string_view Section;
    std::string_view Description;
  };
  const Default defaults[] = {{"Heads", "Minifig Head with Standard Grin Pattern"},
                              {"Torsos", "Minifig Torso"},
                              {"Hips", "Minifig Hips"},
                              {"Left Legs", "Minifig Leg Left"},
                              {"Right Legs", "Minifig Leg Right"}};
  for (const Default& d : defaults) {
    // The first flag is looked for in the whole of parts.lst, the second only among the parts this
    // section lists.
    bool inLibrary = false, offered = false;
    // The whole description must match apart from case, so "Minifig Torso" is not satisfied by a
    // torso with a pattern named after it.
    for (const auto& [file, description] : listed) inLibrary |= EqualsNoCase(description, d.Description);
    for (const IniLine& line : Lines(d.Section)) {
      const auto found = listed.find(line.Key);
      offered |= found != listed.end() && EqualsNoCase(found->second, d.Description);
    }
    // Without such a part in parts.lst the box starts without a selection whatever we list.
    if (inLibrary) {
      EXPECT_TRUE(offered) << "[" << d.Section << "] lacks \"" << d.Description << "\"";
    }
  }
}

// Each line must have a number from 0 to 512, and neither number nor name may come twice. Numbers
// that have no line are not looked for.
TEST(ShippedMiniPart, ColorsNameEachNumberFrom0To512Once) {
  std::set<int> numbers;
  NoCaseSet names;
  ASSERT_FALSE(Lines("Colors").empty());
  for (const IniLine& line : Lines("Colors")) {
    ASSERT_TRUE(line.IsEntry) << "line \"" << line.Text << "\"";
    ASSERT_TRUE(IsDecimalDigits(line.Key)) << "\"" << line.Key << "\" is no decimal number";
    // The set takes the number rather than the key's text, so two spellings of one number, such as
    // "7" and "07", collide.
    const int number = pawnsmith::ParseDecimalInteger(line.Key);
    EXPECT_LE(number, 512) << "no preview material for colour " << number;
    EXPECT_TRUE(numbers.insert(number).second) << "colour " << number << " twice";
    EXPECT_FALSE(line.Value.empty()) << "colour " << number << " has no name";
    // The name is looked up up to its first "="; a second equal name always finds the first.
    EXPECT_EQ(line.Value.find('='), std::string::npos) << "colour " << number;
    EXPECT_TRUE(names.insert(line.Value).second) << "name \"" << line.Value << "\" twice";
  }
}

TEST(ShippedMiniPart, ColorDefaultsGiveEverySlotANamedColour) {
  std::set<int> named;
  // Keys that are not digits are passed over here, since the test of [Colors] itself reports them.
  for (const IniLine& line : Lines("Colors"))
    if (IsDecimalDigits(line.Key)) named.insert(pawnsmith::ParseDecimalInteger(line.Key));
  NoCaseSet seen;
  for (const IniLine& line : Lines("Color Defaults")) {
    ASSERT_TRUE(line.IsEntry) << "line \"" << line.Text << "\"";
    bool known = false;
    for (const std::string& key : kColorDefaultKeys) known |= EqualsNoCase(key, line.Key);
    EXPECT_TRUE(known) << "\"" << line.Key << "\" sets no slot";
    seen.insert(line.Key);
    ASSERT_TRUE(IsDecimalDigits(line.Value)) << line.Key << "=" << line.Value;
    EXPECT_TRUE(named.count(pawnsmith::ParseDecimalInteger(line.Value)))
        << line.Key << "=" << line.Value << " is not in [Colors]";
  }
  // The loop above shows that no key is unknown, this one that none is absent. The set ignores
  // case, as the comparison above does.
  for (const std::string& key : kColorDefaultKeys) EXPECT_TRUE(seen.count(key)) << key << " missing";
}

TEST(ShippedMiniPart, PreviewBackgroundIsAColourValue) {
  const std::string value = Ini().ReadString("Preview Background Color", "Color", "");
  ASSERT_TRUE(IsDecimalDigits(value)) << "\"" << value << "\"";
  // Three bytes of colour, so 16777215 is the largest value accepted.
  EXPECT_LE(pawnsmith::ParseDecimalInteger(value), 0xFFFFFF);
}

TEST(ShippedMiniPart, ToolAndNeckwearInstructionsUseOnlyTheirKeywords) {
  struct Case {
    std::string_view Section;
    const std::vector<Keyword>* Keywords;
  };
  // The fault text is compared with an empty one, rather than a flag tested, so that a failure
  // prints which word is wrong.
  for (const Case& c : {Case{"Tools", &kToolKeywords}, Case{"Necks", &kNeckwearKeywords}})
    for (const IniLine& line : Lines(c.Section))
      EXPECT_EQ(KeywordFault(line.Value, *c.Keywords), "")
          << "[" << c.Section << "] " << line.Key << "=" << line.Value;
}

TEST(ShippedMiniPart, EveryToolIsMovedToTheGrip) {
  // Without "t" the tool's origin stays at the hand's origin instead of its grip.
  for (const IniLine& line : Lines("Tools")) {
    bool moved = false;
    // Whole words are compared, after lowering, so "T" counts but a word that merely starts with t
    // does not.
    for (const std::string& word : Words(line.Value)) moved |= word == "t";
    EXPECT_TRUE(moved) << line.Key << "=" << line.Value;
  }
}

TEST(ShippedMiniPart, HeadgearAndAccessoriesGiveTheirFamilyAndPoint) {
  // The sets take the first character as written, not lowered, so hats and accessories must agree
  // in the case of the letter too.
  std::set<char> carried, offered;
  for (const IniLine& line : Lines("Hats")) {
    // A hat with this value gives no family and no point, so it takes no part in the comparison.
    if (line.Value == "Y") continue;
    EXPECT_EQ(AttachmentFault(line.Value), "") << "[Hats] " << line.Key << "=" << line.Value;
    carried.insert(line.Value[0]);
  }
  for (const IniLine& line : Lines("Hat Accessories")) {
    EXPECT_EQ(AttachmentFault(line.Value), "")
        << "[Hat Accessories] " << line.Key << "=" << line.Value;
    offered.insert(line.Value[0]);
  }
  // A family on one side only leaves that headgear with "None" or those accessories nowhere.
  EXPECT_EQ(carried, offered);
}

TEST(ShippedMiniPart, EveryInstructionPlacesItsPartOnTheFigure) {
  const pawnsmith::PoseAngles angles;
  std::string text;
  for (const IniLine& tool : Lines("Tools")) {
    // A new figure for each instruction, so that a failure belongs to the line named in the
    // message and not to a part placed before it.
    pawnsmith::TDATMinifig figure;
    // Each tool is placed in the left and the right hand, as one instruction has to serve both.
    EXPECT_NO_THROW(figure.PlaceTool(tool.Key, 'l', 0, tool.Value)) << tool.Key << "=" << tool.Value;
    EXPECT_NO_THROW(figure.PlaceTool(tool.Key, 'r', 0, tool.Value)) << tool.Key << "=" << tool.Value;
    // Placing without an exception is not enough: the text of the figure must also come out with
    // the parts in place.
    EXPECT_NO_THROW(figure.GenerateFigure(text, angles)) << tool.Key << "=" << tool.Value;
  }
  for (const IniLine& neckwear : Lines("Necks")) {
    pawnsmith::TDATMinifig figure;
    EXPECT_NO_THROW(figure.PlaceNeckwear(neckwear.Key, neckwear.Value))
        << neckwear.Key << "=" << neckwear.Value;
    EXPECT_NO_THROW(figure.GenerateFigure(text, angles)) << neckwear.Key << "=" << neckwear.Value;
  }
  for (const IniLine& hat : Lines("Hats")) {
    if (hat.Value == "Y") continue;
    for (const IniLine& accessory : Lines("Hat Accessories")) {
      // Only pairs of one family are tried, each accessory on each hat with its letter; an "f"
      // accessory is never put on a "v" hat.
      if (accessory.Value[0] != hat.Value[0]) continue;
      pawnsmith::TDATMinifig figure;
      EXPECT_NO_THROW(figure.PlaceHeadgearAccessory(accessory.Key, accessory.Value, 30, hat.Value))
          << accessory.Key << " on " << hat.Key;
      EXPECT_NO_THROW(figure.GenerateFigure(text, angles)) << accessory.Key << " on " << hat.Key;
    }
  }
}

}  // namespace
