#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/CommandRunner.h"
#include "tests/process/RecordArgsStandIn.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith {
namespace {

// Ordered, to see the order the command writes the members in.
using Json = nlohmann::ordered_json;
using Items = std::vector<std::string>;

const std::string kFixture = std::string(PAWNSMITH_APP_FIXTURES) + "/CatalogueMiniPart.ini";

// Calls the command's function with the arguments after its name, so "catalogue" itself is not
// among them.
test::CommandResult RunCatalogue(const std::vector<std::string>& arguments) {
  return test::RunCommand(app::RunCatalogueCommand, arguments);
}

// "•" in UTF-8 between description and file name.
std::string E(const std::string& description, const std::string& file) {
  // The escape stays in a literal of its own: written straight before digits such as 973, the last
  // hex code would swallow them.
  return description + "\xE2\x80\xA2" + file;
}

Json CatalogueOfTheFixture() {
  const auto result = RunCatalogue({"--ldraw", test::SharedLDrawLibrary().string(), "--config",
                                    kFixture, "--json"});
  // EXPECT instead of ASSERT, because a fatal assertion needs a function returning void. The
  // command's error text is printed along with a wrong code.
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  return Json::parse(result.out);
}

TEST(CatalogueCommand, JsonHoldsExactlyTheMembersOfTheContract) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const Json json = CatalogueOfTheFixture();
  std::vector<std::string> members;
  for (const auto& [key, value] : json.items()) members.push_back(key);
  // Compares names and order together, so a missing, additional or moved member fails the test.
  EXPECT_EQ(members, (std::vector<std::string>{"ldrawFolder", "l3labFolder", "ldviewFolder",
                                               "partBoxes", "accessoriesF", "accessoriesV",
                                               "colorBoxes", "slotColors", "backgroundColor"}));
  // The folder was passed without a closing backslash; the command adds one.
  EXPECT_EQ(json["ldrawFolder"], test::SharedLDrawLibrary().string() + "\\");
  // Nothing configures the viewers beside the test program.
  EXPECT_EQ(json["l3labFolder"], "");
  EXPECT_EQ(json["ldviewFolder"], "");
}

// What the rules make of the fixture and the library's parts.lst, worked out by hand.
struct BoxCase {
  const char* Box;
  Items Entries;
  // Counts from 0 within Entries: 1 in a leg box means the leg, not "None".
  int Selected;
};

TEST(CatalogueCommand, PartBoxesFollowTheCatalogueRules) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const Json json = CatalogueOfTheFixture();
  const Items flippers{"None", E("Minifig Flipper Thick", "10190"),
                       E("Minifig Flippers Thin on Sprue", "2599A")};
  // 3847 is both a "v" accessory and a tool: the accessory section decides.
  const Items tools{"None", E("Minifig Pickaxe", "3841"), E("Minifig Torch", "3959")};
  const Items hands{E("Minifig Hand", "3820"), E("Minifig Hand Hook", "2531")};
  const BoxCase cases[] = {
      // Filled only when a headgear is picked.
      {"cboHatAcc", {"None"}, 0},
      // 2338 is in "Hats" too, but its accessory entry of no family keeps it out; 3833's
      // unknown family still makes it a headgear.
      {"cboHat",
       {"None", E("Minifig Construction Helmet", "3833"),
        E("Minifig Helmet Castle with Neck Protector", "3844"), E("Minifig Helmet Modern", "2446"),
        E("Minifig Police Hat", "3624")},
       0},
      // The library's grin head is described with its stud kind, so the default description
      // matches nothing: the box starts on the head the figure wears. 3626BP03 has an empty
      // value.
      {"cboHead",
       {E("Minifig Head with Standard Grin Pattern (Blocked Hollow Stud)", "3626BP01"),
        E("Minifig Head with Standard Woman Pattern", "3626BP02")},
       0},
      {"cboNeck", {"None", E("Minifig Airtanks", "3838"), E("Minifig Cape", "4524")}, 0},
      {"cboTorso",
       {E("Minifig Torso", "973"), E("Minifig Torso with Vertical Striped Blue/Red Pattern", "973P02"),
        E("Minifig Torso with Vertical Striped Red/Blue Pattern", "973P01")},
       0},
      // The arm and hand boxes always offer the standard part: where no section lists it, under
      // the library's current name, first. "Hands" fills both hand boxes.
      {"cboLArm", {E("Minifig Arm Left", "3819"), E("Minifig Arm Left with Yellow Stripe", "3819PX1")}, 0},
      {"cboLHand", hands, 0},
      {"cboLTool", tools, 0},
      {"cboRArm", {E("Minifig Arm Right", "3818")}, 0},
      {"cboRHand", hands, 0},
      {"cboRTool", tools, 0},
      {"cboHips", {E("Minifig Hips", "3815B")}, 0},
      {"cboLLeg", {"None", E("Minifig Leg Left", "3817B")}, 1},
      {"cboLFoot", flippers, 0},
      {"cboRLeg", {"None", E("Minifig Leg Right", "3816B")}, 1},
      {"cboRFoot", flippers, 0},
      {"cboHipAcc", {"None", E("Minifigure Skirt Ruffled", "24087")}, 0},
  };
  const Json& boxes = json["partBoxes"];
  ASSERT_EQ(boxes.size(), std::size(cases));
  std::size_t position = 0;
  for (const auto& [name, box] : boxes.items()) {
    const BoxCase& c = cases[position++];
    SCOPED_TRACE(c.Box);
    EXPECT_EQ(name, c.Box);  // in slot order
    EXPECT_EQ(box["items"].get<Items>(), c.Entries);
    EXPECT_EQ(box["selected"], c.Selected);
  }
  EXPECT_EQ(json["accessoriesF"].get<Items>(), Items{E("Minifig Helmet Visor", "2447")});
  EXPECT_EQ(json["accessoriesV"].get<Items>(),
            (Items{E("Minifig Arrow Quiver", "4498"), E("Minifig Sword Shortsword", "3847")}));
}

TEST(CatalogueCommand, ColourBoxesSlotColoursAndBackground) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  const Json json = CatalogueOfTheFixture();
  const Items colours{"Black", "Blue", "Red", "Yellow", "White", "Dark Bluish Grey"};
  const std::vector<std::pair<const char*, int>> selections{
      {"cboHatAccC", 0}, {"cboHatC", 5},  {"cboHeadC", 3},  {"cboNeckC", 0},
      {"cboTorsoC", 2},  {"cboLArmC", 0}, {"cboLHandC", 3}, {"cboLToolC", 0},
      {"cboRArmC", 0},   {"cboRHandC", 3}, {"cboRToolC", 0}, {"cboHipsC", 1},
      {"cboLLegC", 1},   {"cboLFootC", 0}, {"cboRLegC", 1},  {"cboRFootC", 0},
      {"cboHipAccC", 1}};
  const Json& boxes = json["colorBoxes"];
  ASSERT_EQ(boxes.size(), selections.size());
  std::size_t position = 0;
  for (const auto& [name, box] : boxes.items()) {
    const auto& [expectedName, selected] = selections[position++];
    EXPECT_EQ(name, expectedName);
    EXPECT_EQ(box["items"].get<Items>(), colours) << name;
    EXPECT_EQ(box["selected"], selected) << name;
  }
  // Hat 72, torso 4, hips, legs and hip accessory 1; head and hands 14 and the rest 0 by default.
  EXPECT_EQ(json["slotColors"].get<std::vector<int>>(),
            (std::vector<int>{0, 72, 14, 0, 4, 0, 14, 0, 0, 14, 0, 1, 1, 0, 1, 0, 1}));
  EXPECT_EQ(json["backgroundColor"], 0x00FFFF);
}

TEST(CatalogueCommand, TextFormShowsTheSameForAPerson) {
  PAWNSMITH_REQUIRE_SHARED_LDRAW();
  // The same input as for the JSON tests, without --json.
  const auto result =
      RunCatalogue({"--ldraw", test::SharedLDrawLibrary().string(), "--config", kFixture});
  ASSERT_EQ(result.code, 0) << result.err;
  // Only these fragments are searched for, so other lines may change freely. The numbers agree
  // with the JSON tests: two heads, three torsos, and torso colour 4 at entry 2.
  for (const std::string& expected :
       {std::string("LDraw folder:   ") + test::SharedLDrawLibrary().string() + "\\\n",
        std::string("L3Lab folder:   (not set)\n"),
        std::string("cboHead (head, 2 entries, selected: 0)\n"),
        "cboTorso (torso, 3 entries, selected: 0)\n  > " + E("Minifig Torso", "973") + "\n",
        "family \"v\" (2), in the order of parts.lst:\n    " + E("Minifig Arrow Quiver", "4498"),
        std::string("cboTorsoC (torso)"), std::string("colour 4, shows \"Red\" (entry 2)"),
        std::string("Preview background colour: 65535 (red 255, green 255, blue 0)\n")})
    EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
}

TEST(CatalogueCommand, WithoutAnLDrawFolderTheBoxesAreEmpty) {
  // An empty --ldraw still counts as a given folder, so the command succeeds here, while leaving
  // the option out with no library to be found is an error.
  const auto result = RunCatalogue({"--ldraw", "", "--config", kFixture, "--json"});
  ASSERT_EQ(result.code, 0) << result.err;
  const Json json = Json::parse(result.out);
  EXPECT_EQ(json["ldrawFolder"], "");
  for (const auto& [name, box] : json["partBoxes"].items()) {
    EXPECT_TRUE(box["items"].empty()) << name;
    // With no entries there is nothing to select, and -1 says so.
    EXPECT_EQ(box["selected"], -1) << name;
  }
  // The colours do not depend on the library: the torso still shows "Red", entry 2.
  EXPECT_EQ(json["colorBoxes"]["cboTorsoC"]["selected"], 2);
}

TEST(CatalogueCommand, WithNoLDrawLibraryFoundItSaysSoAndExitsWith1) {
  // No --ldraw, no LDRAWDIR and no host settings beside the test program: empty lists would
  // pass for a catalogue.
  const test::ScopedEnvironment noLibrary("LDRAWDIR", nullptr);
  const auto result = RunCatalogue({"--config", kFixture});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("No LDraw library was found"), std::string::npos) << result.err;
  // The message must also name the option that supplies a folder.
  EXPECT_NE(result.err.find("--ldraw"), std::string::npos) << result.err;
}

TEST(CatalogueCommand, AnUnreadablePartsListOrAFaultyDefaultExitsWith1) {
  test::TempFolder folder;
  const auto noList = RunCatalogue({"--ldraw", folder.Path().string(), "--config", kFixture});
  EXPECT_EQ(noList.code, 1);
  EXPECT_EQ(noList.out, "");
  EXPECT_NE(noList.err.find("The LDraw library folder '" + folder.Path().string() + "' holds no parts.lst"),
            std::string::npos) << noList.err;
  // A missing folder is named as it was written, without a separator the program added.
  const std::string nowhere = (folder / "nonexistent").string();
  const auto noFolder = RunCatalogue({"--ldraw", nowhere, "--config", kFixture});
  EXPECT_EQ(noFolder.code, 1);
  EXPECT_EQ(noFolder.err, "pawnsmith catalogue: The LDraw library folder '" + nowhere + "' does not exist\n");

  test::WriteTextFile(folder / "parts.lst", "973.DAT  Minifig Torso\r\n");
  test::WriteTextFile(folder / "MiniPart.ini", "[Color Defaults]\r\nHead=14\r\nArms=grey\r\n");
  const auto faulty = RunCatalogue({"--ldraw", folder.Path().string(), "--config",
                                    (folder / "MiniPart.ini").string(), "--json"});
  EXPECT_EQ(faulty.code, 1);
  EXPECT_EQ(faulty.out, "");
  EXPECT_NE(faulty.err.find("'grey' is not a valid integer value"), std::string::npos) << faulty.err;
  EXPECT_NE(faulty.err.find("\"Arms\""), std::string::npos) << faulty.err;

  const auto missing = RunCatalogue({"--config", (folder / "absent.ini").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("absent.ini"), std::string::npos) << missing.err;
}

TEST(CatalogueCommand, BadUsageExitsWith2AndShowsTheUsage) {
  const std::vector<std::vector<std::string>> cases{
      {"--ldraw"}, {"--config"}, {"--json=yes"}, {"--colour"}, {"extra"}, {"-x"},
      // A file option with nothing after it names no file; a limit is a finite number.
      {"--generate", "--output", ""}, {"--config", ""}, {"--check", "--time-limit", "inf"},
      {"--check", "--time-limit", "nan"}, {"--check", "--time-limit", "-inf"}, {"--check", "--time-limit", "1e999"},
      {"--check", "--jobs", "0"}};
  for (const auto& arguments : cases) {
    const auto result = RunCatalogue(arguments);
    EXPECT_EQ(result.code, 2) << arguments.front() << " " << arguments.back();
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Usage: pawnsmith catalogue"), std::string::npos) << result.err;
  }
  const auto help = test::RunPawnsmith({"catalogue", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--config FILE"), std::string::npos);
  EXPECT_NE(test::RunPawnsmith({"--help"}).out.find("catalogue"), std::string::npos);
}

}  // namespace
}  // namespace pawnsmith
