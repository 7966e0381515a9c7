/*
 * Runs the figure command and the whole program in the test process and checks the exit code, the
 * figure text and the messages. Code 0 comes with the requested text, 2 with a message and the
 * usage text for a wrong command line, and 1 with a message alone when a well-formed request
 * cannot be composed; both failures leave standard output empty. Wrong command lines are rows of
 * tables, each matched by a fragment of its message. The angle test works the other way round: it
 * composes the expected figure directly with TDATMinifig and compares it with what the command
 * prints.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figure/DATMinifig.h"
#include "tests/app/CommandRunner.h"

namespace pawnsmith {
namespace {

using test::RunFigure;
using test::RunPawnsmith;

// The exact bytes of a figure made without options: CR LF ends, two spaces before each file name,
// and numbers without trailing zeros. The sides are no mirror image of each other: 981 stands at y
// -35 but 982 at -36, and the two 983 lines at -17.46 and -18.46.
constexpr std::string_view DefaultFigure =
    "1 14 0 -68 0 1 0 0 0 1 0 0 0 1  3626BP01.DAT\r\n"
    "1 16 0 -44 0 1 0 0 0 1 0 0 0 1  973.DAT\r\n"
    "1 16 15.55 -35 0 0.985 0.171 0 -0.171 0.985 0 0 0 1  981.DAT\r\n"
    "1 14 23.67 -17.46 -9.61 0.985 0.121 -0.121 -0.171 0.697 -0.697 0 0.707 0.707  983.DAT\r\n"
    "1 16 -15.55 -36 0 0.985 -0.171 0 0.171 0.985 0 0 0 1  982.DAT\r\n"
    "1 14 -23.67 -18.46 -9.61 0.985 -0.121 0.121 0.171 0.697 -0.697 0 0.707 0.707  983.DAT\r\n"
    "1 16 0 -12 0 1 0 0 0 1 0 0 0 1  970.DAT\r\n"
    "1 16 0 0 0 1 0 0 0 1 0 0 0 1  972.DAT\r\n"
    "1 16 0 0 0 1 0 0 0 1 0 0 0 1  971.DAT\r\n";

TEST(FigureCommandTest, NoOptionsPrintsTheDefaultFigure) {
  const auto result = RunFigure({});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, DefaultFigure);
  // The runner hands over the notice about the catalogue apart from the other messages, so err can
  // be compared with an empty string here.
  EXPECT_EQ(result.err, "");
  // The test program has no catalogue beside it, and the command says so and where it looked.
  EXPECT_NE(result.noCatalogue.find("pawnsmith figure: no catalogue: there is no MiniPart.ini at "), std::string::npos);
  // The notice is checked in pieces because the folder between them depends on where the test
  // program lies.
  EXPECT_NE(result.noCatalogue.find("MiniPart.ini; the figure keeps its built-in colours"), std::string::npos)
      << result.noCatalogue;
  EXPECT_NE(result.noCatalogue.find("(name one with --config FILE)\n"), std::string::npos) << result.noCatalogue;
}

TEST(FigureCommandTest, HelpDescribesTheCommand) {
  // The second command line shows that --help wins even after other options, and that no figure is
  // composed for them.
  for (const auto& arguments : {std::vector<std::string>{"--help"},
                                std::vector<std::string>{"--part", "hat=3624", "--help"}}) {
    const auto result = RunFigure(arguments);
    EXPECT_EQ(result.code, 0);
    EXPECT_NE(result.out.find("Usage: pawnsmith figure"), std::string::npos);
    EXPECT_NE(result.out.find("--instruction SLOT=TEXT"), std::string::npos);
    EXPECT_NE(result.out.find("right-footwear"), std::string::npos);
    EXPECT_EQ(result.err, "");
  }
}

TEST(ProgramTest, DispatchesOverTheCommandTable) {
  const auto help = RunPawnsmith({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("figure"), std::string::npos);

  const auto figure = RunPawnsmith({"figure"});
  EXPECT_EQ(figure.code, 0);
  // Going through the command table must change nothing: the bytes are the same as from RunFigure
  // without options.
  EXPECT_EQ(figure.out, DefaultFigure);

  const auto figureHelp = RunPawnsmith({"figure", "--help"});
  EXPECT_EQ(figureHelp.code, 0);
  EXPECT_NE(figureHelp.out.find("Usage: pawnsmith figure"), std::string::npos);

  // No command and an unknown one are treated alike, and the usage shown is that of the program,
  // not of the figure command.
  for (const auto& arguments : {std::vector<std::string>{}, std::vector<std::string>{"sculpt"}}) {
    const auto wrong = RunPawnsmith(arguments);
    EXPECT_EQ(wrong.code, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("Usage: pawnsmith COMMAND"), std::string::npos);
  }
}

struct UsageCase {
  // Also becomes the end of the test's name through the generator at the foot of the table, so it
  // must be unique and made of letters and digits only.
  const char* name;
  std::vector<std::string> arguments;
  // Matched anywhere in standard error, so a row can leave out the parts of the message it is not
  // about.
  const char* messagePart;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }


class FigureUsageTest : public testing::TestWithParam<UsageCase> {};

// Both the particular message and the usage text must be there, so a row cannot pass on the usage
// text alone.
TEST_P(FigureUsageTest, PrintsTheMessageAndTheUsageAndExitsWith2) {
  const auto result = RunFigure(GetParam().arguments);
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(GetParam().messagePart), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("Usage: pawnsmith figure"), std::string::npos) << result.err;
}

// Positions in the control character messages count from 1 over the whole value: in "torso=973"
// plus CR the slot, the equals sign and the number take nine characters, so CR is character 10.
// Angles are tested at the edge: 360.00001 has the allowed five decimals and fails only by its
// range, while 12.123456 is in range and fails by its sixth decimal. The hat's instruction and the
// part in hat-accessory need each other, so each is tried without the other. An empty value, as in
// "neckwear=", empties the slot, and an instruction for it then has no part to place.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureUsageTest,
    testing::Values(
        UsageCase{"UnknownOption", {"--bogus"}, "unknown option \"--bogus\""},
        UsageCase{"ShortOption", {"-p"}, "unknown option \"-p\""},
        UsageCase{"StrayArgument", {"head"}, "unexpected argument \"head\""},
        UsageCase{"MissingValue", {"--part"}, "--part needs a value"},
        UsageCase{"FlagWithValue", {"--old-parts=yes"}, "--old-parts takes no value"},
        UsageCase{"NoEquals", {"--part", "head"}, "--part takes SLOT=FILE"},
        UsageCase{"UnknownSlot", {"--part", "nose=3626"}, "unknown slot \"nose\""},
        UsageCase{"PartForNoSlot", {"--part", "left-wing=3818px1"}, "left-wing"},
        UsageCase{"InstructionForTheHead", {"--instruction", "head=x,1"},
                  "--instruction does not take \"head\""},
        UsageCase{"InstructionWithoutPart", {"--instruction", "left-tool=x,1"},
                  "needs a part in left-tool"},
        UsageCase{"InstructionForAnEmptiedSlot",
                  {"--part", "neckwear=", "--instruction", "neckwear=tn,0,1,0"},
                  "needs a part in neckwear"},
        UsageCase{"HatStringWithoutAccessory", {"--instruction", "hat=v,1,2"},
                  "needs a part in hat-accessory"},
        UsageCase{"AccessoryWithoutHatString", {"--part", "hat-accessory=4498"},
                  "needs the hat's attachment string"},
        UsageCase{"ColorNoNumber", {"--color", "torso=red"}, "\"red\" is not an LDraw colour number"},
        UsageCase{"ColorNegative", {"--color", "torso=-1"}, "a colour number is 0 or more"},
        UsageCase{"AngleForNeckwear", {"--angle", "neckwear=10"}, "--angle does not take \"neckwear\""},
        UsageCase{"AngleForTorso", {"--angle", "torso=10"}, "--angle does not take \"torso\""},
        UsageCase{"AngleTooLarge", {"--angle", "head=361"}, "outside 0 to 360"},
        UsageCase{"AngleJustAbove360", {"--angle", "head=360.00001"}, "outside 0 to 360"},
        UsageCase{"AngleHuge", {"--angle", "head=99999999999999999999"}, "outside 0 to 360"},
        UsageCase{"AngleNegative", {"--angle", "head=-5"}, "not a number"},
        UsageCase{"AngleExponent", {"--angle", "head=1e2"}, "not a number"},
        UsageCase{"AngleDecimalComma", {"--angle", "head=1,5"}, "not a number"},
        UsageCase{"AngleEmpty", {"--angle", "head="}, "not a number"},
        UsageCase{"AnglePointOnly", {"--angle", "head=."}, "not a number"},
        UsageCase{"AngleSixDecimals", {"--angle", "head=12.123456"}, "more than five decimals"},
        // A line break would put a line of its own into the figure text.
        UsageCase{"PartWithLineBreak", {"--part", "torso=973\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat"},
                  "--part: the value holds a control character (code 13 at character 10)"},
        UsageCase{"PartWithTab", {"--part", "torso=9\t73"}, "--part: the value holds a control character (code 9"},
        UsageCase{"PartWithDelete", {"--part", "torso=973\x7f"}, "(code 127"},
        UsageCase{"SlotWithLineBreak", {"--part", "tor\nso=973"}, "--part: the value holds a control character (code 10"},
        UsageCase{"InstructionWithLineBreak",
                  {"--part", "left-tool=3899", "--instruction", "left-tool=x,90\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat"},
                  "--instruction: the value holds a control character (code 10 at character 15)"},
        // Every number of the command line is a finite one.
        UsageCase{"InstructionNotANumber", {"--part", "left-tool=3959", "--instruction", "left-tool=t,nan,0,0"},
                  "'nan' is not a valid floating point value"},
        UsageCase{"InstructionInfinite", {"--part", "neckwear=3840", "--instruction", "neckwear=x,-inf"},
                  "'-inf' is not a valid floating point value"},
        UsageCase{"InstructionThatCannotPlace", {"--part", "left-tool=3959", "--instruction", "left-tool=zz,1"},
                  "Unknown word \"zz\""},
        UsageCase{"AngleNotANumber", {"--angle", "head=nan"}, "not a number"},
        UsageCase{"AngleInfinite", {"--angle", "head=inf"}, "not a number"},
        // A file option with nothing after it names no file.
        UsageCase{"FromEmpty", {"--from", ""}, "--from needs a file name"},
        UsageCase{"ConfigEmpty", {"--config="}, "--config needs a file name"},
        UsageCase{"SaveTemplateBadName", {"--save-template", "[x]"}, "cannot hold \"[\" or \"]\""},
        UsageCase{"HatStringWithLineBreak",
                  {"--part", "hat-accessory=4498", "--instruction", "hat=v,1,2\n"},
                  "--instruction: the value holds a control character (code 10"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// An instruction that cannot place its part is a wrong command line, told before any figure is
// composed; one that only the figure's pose or the other half of an accessory's placement carries
// beyond the numbers a line holds is told when the figure is composed.
TEST(FigureCommandTest, FaultyInstructionPrintsItsMessageAndNoFigure) {
  struct Case {
    std::vector<std::string> arguments;
    // 2 when an instruction is already faulty by itself, 1 when the fault shows only once the
    // figure is composed.
    int code;
    const char* messagePart;
  };
  // The index in "List index out of bounds" counts the words of the instruction from 0: "t,1"
  // holds words 0 and 1, so the missing second coordinate is index 2, and "f,1,2" lacks index 3.
  // The message quotes the offending word in lower case, so NaN is reported as 'nan'. An empty
  // "hat=" is a fault of its own, because the accessory then has no attachment string.
  const Case cases[] = {
      {{"--part", "left-tool=3959", "--instruction", "left-tool=q,1"}, 2,
       "--instruction left-tool=q,1: Unknown word \"q\" in the tool's placement instruction \"q,1\""},
      {{"--part", "right-tool=3959", "--instruction", "right-tool=t,1"}, 2, "List index out of bounds (2)"},
      {{"--part", "neckwear=3840", "--instruction", "neckwear=x,ninety"}, 2,
       "'ninety' is not a valid floating point value"},
      {{"--part", "hat-accessory=4498", "--instruction", "hat-accessory=f,1,2",
        "--instruction", "hat=f,0,0,0"},
       2, "List index out of bounds (3)"},
      // Numbers that are none: a usage error like every other number of the command line.
      {{"--part", "left-tool=3959", "--instruction", "left-tool=t,nan,0,0"}, 2,
       "'nan' is not a valid floating point value in the tool's placement instruction"},
      {{"--part", "left-tool=3959", "--instruction", "left-tool=x,inf"}, 2, "'inf' is not a valid floating point value"},
      {{"--part", "neckwear=3840", "--instruction", "neckwear=tn,0,-infinity,0"}, 2, "'-infinity' is not"},
      {{"--part", "hat-accessory=4498", "--instruction", "hat-accessory=v,NaN,0", "--instruction", "hat=v,0,0"}, 2,
       "'nan' is not"},
      {{"--part", "hat-accessory=4498", "--instruction", "hat-accessory=v,0,0", "--instruction", "hat=v,0,nan"}, 2,
       "'nan' is not a valid floating point value in the headgear's attachment string \"v,0,nan\""},
      {{"--part", "hat-accessory=4498", "--instruction", "hat-accessory=v,0,0", "--instruction", "hat="}, 2,
       "Empty the headgear's attachment string"},
      // Placements the line writer would print as NAN or INF, which no reader takes back.
      {{"--part", "left-tool=3959.dat", "--instruction", "left-tool=x,1e308"}, 2,
       "Placement out of range (a position or turn that is not a finite number) in the tool's "
       "placement instruction \"x,1e308\""},
      {{"--part", "left-tool=3959.dat", "--instruction", "left-tool=t,1e309,1e4000,-1e999"}, 2, "Placement out of range"},
      {{"--part", "hat-accessory=3001.dat", "--instruction", "hat=v,1e308,1e308",
        "--instruction", "hat-accessory=v,1e308,-1e308"},
       2, "Placement out of range (a position or turn that is not a finite number) in the headgear's attachment string"},
      // Each half alone places the accessory; the two together do not.
      {{"--part", "hat-accessory=3001.dat", "--instruction", "hat=v,1e306,1e306",
        "--instruction", "hat-accessory=v,-1e306,-1e306"},
       1, "Placement out of range"},
      {{"--part", "right-tool=3959", "--instruction", "right-tool=t,1.4e306,-1.4e306,0",
        "--angle", "right-hand=315"},
       1, "Placement out of range"},
  };
  for (const Case& c : cases) {
    // The last argument is mostly the faulty instruction, which is enough to tell the row in a
    // failure report.
    SCOPED_TRACE(c.arguments.back());
    const auto result = RunFigure(c.arguments);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.messagePart), std::string::npos) << result.err;
    // Ties the usage text to the code in both directions: it must appear with code 2 and must not
    // appear with code 1.
    EXPECT_EQ(result.err.find("Usage") != std::string::npos, c.code == 2) << result.err;
  }
}

// Each box reaches GenerateFigure in its place, with the dialog's sign, narrowed to 32 bits.
TEST(FigureCommandTest, AngleBoxesArePassedInOrderWithTheDialogsSigns) {
  struct Box {
    const char* name;
    // A pointer to member lets a single loop set a different field of PoseAngles for each row.
    float PoseAngles::*angle;
    bool negated;
  };
  // Only left-hand and left-tool keep the sign of the box; the others are negated. A head box of
  // 33.33333 therefore reaches GenerateFigure as -33.33333, and a left-hand box as 33.33333.
  const Box boxes[] = {
      {"hat-accessory", &PoseAngles::HatAccAngle, true}, {"hat", &PoseAngles::HatAngle, true},
      {"head", &PoseAngles::HeadAngle, true},             {"left-arm", &PoseAngles::LArmAngle, true},
      {"left-hand", &PoseAngles::LHandAngle, false},      {"left-tool", &PoseAngles::LToolAngle, false},
      {"right-arm", &PoseAngles::RArmAngle, true},        {"right-hand", &PoseAngles::RHandAngle, true},
      {"right-tool", &PoseAngles::RToolAngle, true},      {"hips", &PoseAngles::HipsAngle, true},
      {"left-leg", &PoseAngles::LLegAngle, true},         {"right-leg", &PoseAngles::RLegAngle, true},
      {"left-footwear", &PoseAngles::LFootAngle, true},   {"right-footwear", &PoseAngles::RFootAngle, true},
  };
  // Parts in every slot with an angle, and attachments that turn, so each angle shows.
  const std::vector<std::string> parts{
      "--part", "hat-accessory=4498", "--instruction", "hat-accessory=v,1,2",
      "--instruction", "hat=v,3,4", "--part", "hat=3624", "--part", "left-tool=3959",
      "--part", "right-tool=3959", "--part", "left-footwear=2599", "--part", "right-footwear=2599"};
  // Must stay the same number as the text "33.33333" put on the command line in the loop, or each
  // comparison fails.
  const long double box = 33.33333L;  // not exact in 32 bits

  // One box is turned at a time, so an angle that lands in the wrong field shows up under its own
  // name.
  for (const Box& b : boxes) {
    std::vector<std::string> arguments = parts;
    arguments.insert(arguments.end(), {"--angle", std::string(b.name) + "=33.33333"});
    const auto result = RunFigure(arguments);
    ASSERT_EQ(result.code, 0) << result.err;

    // Builds by direct calls the same figure that the parts list describes. The two have to be
    // changed together: a part or instruction added to one alone makes each comparison fail.
    TDATMinifig figure;
    // The first string is the accessory's own instruction and the last one the hat's attachment
    // string, matching the two --instruction options.
    figure.PlaceHeadgearAccessory("4498", "v,1,2", 0, "v,3,4");
    figure.Slot(1).SetSubPart("3624");
    figure.PlaceTool("3959", 'l', 0, "");
    figure.PlaceTool("3959", 'r', 0, "");
    // Slots 13 and 15 hold the left and right footwear.
    figure.Slot(13).SetSubPart("2599");
    figure.Slot(15).SetSubPart("2599");
    PoseAngles angles;
    // The sign is applied first and the value narrowed to float once, at the end. The digits
    // printed depend on that value, and the comparison below is byte for byte.
    angles.*b.angle = static_cast<float>(b.negated ? -box : box);
    std::string expected;
    figure.GenerateFigure(expected, angles);
    EXPECT_EQ(result.out, expected) << b.name;

    // Without this second figure, an angle that both sides ignore would pass. It also shows that
    // the chosen parts and attachments do make each turn visible.
    std::string unturned;
    figure.GenerateFigure(unturned, PoseAngles{});
    EXPECT_NE(result.out, unturned) << b.name << " has no effect";
  }
}

TEST(FigureCommandTest, PartsColoursAndOldParts) {
  // The torso is given twice to show that the later option replaces the earlier, and the head is
  // emptied. In --color=hat=0x2FF0000 the first equals sign ends the option name and the second
  // separates the slot from its value.
  const auto result = RunFigure({"--part", "hat=3624.dat", "--part", "head=", "--part", "torso=973p01",
                                 "--part", "torso=973p02", "--color", "left-arm=4", "--color=hat=0x2FF0000",
                                 "--old-parts"});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out.find("3626BP01"), std::string::npos);  // the head emptied
  EXPECT_EQ(result.out.find("973P01"), std::string::npos);    // the last --part counts
  // The hat comes first because the slot before it is empty. Its direct colour is printed in
  // decimal: 0x2000000 is 33554432 and 0xFF0000 is 16711680, together 50266112.
  EXPECT_EQ(result.out.substr(0, result.out.find("\r\n")),
            "1 50266112 0 -68 0 1 0 0 0 1 0 0 0 1  3624.DAT");
  EXPECT_NE(result.out.find("  973P02.DAT\r\n"), std::string::npos);
  // The line break in front ties the match to the start of a line, so a coordinate cannot stand in
  // for the left arm's colour 4.
  EXPECT_NE(result.out.find("\r\n1 4 "), std::string::npos);
  // --old-parts exchanges part files: the figure now holds 976.DAT, and the 981.DAT of the default
  // figure must be gone.
  EXPECT_NE(result.out.find("  976.DAT\r\n"), std::string::npos);
  EXPECT_EQ(result.out.find("981.DAT"), std::string::npos);
}

TEST(FigureCommandTest, PartNamesMayHoldCharactersBeyondAscii) {
  // Windows-1252 letters are bytes above 127, negative as a signed char: they are no control
  // characters.
  const auto result = RunFigure({"--part", "torso=t\xe9te"});
  ASSERT_EQ(result.code, 0) << result.err;
  // Only the ASCII letters are turned into capitals; byte E9 goes through unchanged. In these
  // literals the escape ends at the t because that is no hex digit. A letter from a to f there
  // would be read as part of the escape.
  EXPECT_NE(result.out.find("  T\xe9TE.DAT\r\n"), std::string::npos) << result.out;
}

TEST(FigureCommandTest, AngleBoxTakesWhatTheDialogBoxTakes) {
  // Covers the accepted edges: both ends of the range, the smallest step of five decimals, a
  // missing whole or decimal part, and leading zeros. A point with no digit at all is refused in
  // the usage cases above.
  for (const char* value : {"0", "360", "360.00000", "0.00001", ".5", "90.", "007"}) {
    const auto result = RunFigure({"--angle", std::string("head=") + value});
    EXPECT_EQ(result.code, 0) << value << ": " << result.err;
  }
  // The joined form is split at the first equals sign only, so "head=90" arrives whole.
  EXPECT_EQ(RunFigure({"--angle=head=90"}).out, RunFigure({"--angle", "head=90"}).out);
  // A full turn must print the same bytes as no turn, so no rounding remainder or minus zero may
  // reach the text.
  EXPECT_EQ(RunFigure({"--angle", "head=360"}).out, RunFigure({"--angle", "head=0"}).out);
}

}  // namespace
}  // namespace pawnsmith
