// The dialog, driven as a user would, and pawnsmith figure, given the same choices on its
// command line, hand over the same figure text byte for byte.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/read/PartCatalogue.h"
#include "base/Text1252.h"
#include "tests/app/CommandRunner.h"
#include "tests/dialog/DialogFixture.h"

namespace pawnsmith::test {
namespace {

// A second headgear that carries the 'v' accessories, at its own hinge point, so that it shows
// which headgear's string an accessory was placed by.
constexpr std::string_view kHeadgearLine = "2446=v,-22,-9\r\n";
// The same letter v as 2446, so both take the same accessories, but other numbers: an accessory
// placed by -20,-8 stands elsewhere than one placed by -22,-9, and the figure text shows which was
// used.
constexpr std::string_view kSecondHeadgearLine = "3833=v,-20,-8\r\n";

std::string CatalogueText() {
  std::string text = kTestMiniPart;
  const std::size_t at = text.find(kHeadgearLine);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // text. The test below it is therefore needed: inserting at npos plus a length would wrap round
  // to a wrong place.
  EXPECT_NE(at, std::string::npos) << "the dialog's test catalogue lost its headgear 2446";
  // The line searched for includes its CRLF, so the new entry starts on a line of its own directly
  // after 2446, in the same section.
  if (at != std::string::npos) text.insert(at + kHeadgearLine.size(), kSecondHeadgearLine);
  return text;
}

// One thing the user does in the dialog.
struct Step {
  // The kind decides how Value is read and which gesture Do makes; for None the Value stays empty
  // and is not looked at.
  enum Kind { Part, None, Angle, Colour } What;
  const char* Control;
  const char* Value;  // a part's file name, an angle box's keys, a colour's name
};
Step PartIn(const char* box, const char* file) { return {Step::Part, box, file}; }
Step NoneIn(const char* box) { return {Step::None, box, ""}; }
Step AngleIn(const char* box, const char* keys) { return {Step::Angle, box, keys}; }
Step ColourIn(const char* box, const char* name) { return {Step::Colour, box, name}; }

// Steps are a history played in order, while Options describe only the figure they end with.
// Anything the dialog remembers from an earlier step therefore has to be spelled out among the
// options, as the --instruction entries do.
struct SameFigureCase {
  const char* Name;
  bool OldParts;  // the dialog keeps new arms; its editor stands for the host's setting
  std::vector<Step> Steps;
  std::vector<std::string> Options;  // of pawnsmith figure, besides --config
};

class SameFigureTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the code
    // would go on to use a host that may not have been prepared.
    if (IsSkipped()) return;
    // Written before a test opens the dialog. The command is later pointed at this same file, so
    // both sides work from one catalogue with the second headgear in it.
    host.WriteMiniPart(CatalogueText());
  }

  void Do(const Step& step) {
    switch (step.What) {
      case Step::Part: return ChoosePart(step.Control, step.Value);
      // The first entry of a part box is its "None".
      case Step::None: return User().Select(step.Control, 0);
      case Step::Angle: User().ReplaceText(step.Control, step.Value); return;
      case Step::Colour: return User().SelectEntry(step.Control, step.Value);
    }
  }

  // The list shows descriptions, so each entry is turned back into its file name and the match is
  // then selected by its index, as a click would. Entries that yield no file name are passed over.
  void ChoosePart(std::string_view box, std::string_view file) {
    const auto& combo = dialog->Get<ui::ComboBox>(box);
    for (int i = 0; i < combo.ItemCount(); ++i) {
      const auto name = PartEntryFileName(combo.Item(i));
      if (name && EqualsNoCase(*name, file)) return User().Select(box, i);
    }
    // FAIL returns from this method only. The failure is recorded, but the test carries on with
    // its next step.
    FAIL() << box << " offers no part " << file;
  }
};

TEST_F(SameFigureTest, TheDialogAndTheCommandGiveTheSameText) {
  // Each case names only what differs from the start figure. An empty value, as in left-tool=,
  // stands for "None". Where a headgear is changed after its accessory, the order of the steps
  // decides the result: 2446, 2447, then 3624 leaves no accessory, so the command gets hat=3624
  // alone, while 2446, 2447, 3833, then 6119 places the last accessory by the string of 3833,
  // which is what the command arrives at from the two parts.
  const std::vector<SameFigureCase> cases = {
      {"StartFigure", false, {}, {}},
      {"AccessoryTurnedOnItsHeadgear", false,
       {PartIn("cboHat", "2446"), PartIn("cboHatAcc", "2447"), AngleIn("txtHatAcc", "30"),
        AngleIn("txtHat", "12.5"), AngleIn("txtHead", "350")},
       {"--part", "hat=2446", "--part", "hat-accessory=2447", "--angle", "hat-accessory=30",
        "--angle", "hat=12.5", "--angle", "head=350"}},
      {"AccessoryOfTheOtherKind", false,
       {PartIn("cboHat", "3844"), PartIn("cboHatAcc", "44740"), AngleIn("txtHatAcc", "90")},
       {"--part", "hat=3844", "--part", "hat-accessory=44740", "--angle", "hat-accessory=90"}},
      {"ToolsInBothHands", false,
       {PartIn("cboLTool", "3899"), PartIn("cboRTool", "95330"), AngleIn("txtLTool", "20"),
        AngleIn("txtRTool", "33.3"), AngleIn("txtLHand", "10"), AngleIn("txtRHand", "350"),
        AngleIn("txtLarm", "45"), AngleIn("txtRArm", "300.5")},
       {"--part", "left-tool=3899", "--part", "right-tool=95330", "--angle", "left-tool=20",
        "--angle", "right-tool=33.3", "--angle", "left-hand=10", "--angle", "right-hand=350",
        "--angle", "left-arm=45", "--angle", "right-arm=300.5"}},
      {"OneToolMirroredInBothHands", false,
       {PartIn("cboLTool", "30374"), PartIn("cboRTool", "30374"), AngleIn("txtRTool", "15")},
       {"--part", "left-tool=30374", "--part", "right-tool=30374", "--angle", "right-tool=15"}},
      {"NeckwearLiftsTheHead", false,
       {PartIn("cboNeck", "3838"), AngleIn("txtHead", "20"), AngleIn("txtHips", "15")},
       {"--part", "neckwear=3838", "--angle", "head=20", "--angle", "hips=15"}},
      {"NeckwearMovedItself", false, {PartIn("cboNeck", "2526")}, {"--part", "neckwear=2526"}},
      {"OldArms", true,
       {PartIn("cboLTool", "3899"), PartIn("cboRTool", "30374"), AngleIn("txtLHand", "30"),
        AngleIn("txtRHand", "40"), AngleIn("txtLarm", "50"), AngleIn("txtRTool", "60")},
       {"--old-parts", "--part", "left-tool=3899", "--part", "right-tool=30374", "--angle",
        "left-hand=30", "--angle", "right-hand=40", "--angle", "left-arm=50", "--angle",
        "right-tool=60"}},
      {"NoneEmptiesItsSlot", false,
       {PartIn("cboLTool", "3899"), NoneIn("cboLTool"), PartIn("cboNeck", "3838"), NoneIn("cboNeck"),
        PartIn("cboLFoot", "10190"), NoneIn("cboLFoot")},
       {"--part", "left-tool=", "--part", "neckwear=", "--part", "left-footwear="}},
      {"ANewHeadgearTakesTheAccessoryOff", false,
       {PartIn("cboHat", "2446"), PartIn("cboHatAcc", "2447"), PartIn("cboHat", "3624")},
       {"--part", "hat=3624"}},
      // "None" for the headgear keeps the string the figure remembers, and the accessory row.
      {"NoHeadgearKeepsItsString", false,
       {PartIn("cboHat", "2446"), PartIn("cboHatAcc", "2447"), NoneIn("cboHat"),
        PartIn("cboHatAcc", "6119")},
       {"--part", "hat=", "--part", "hat-accessory=6119", "--instruction", "hat=v,-22,-9"}},
      // Choosing 3833 alone does not change the string: no accessory was placed on it.
      {"TheHeadgearStringChangesOnlyWhenAnAccessoryIsPlaced", false,
       {PartIn("cboHat", "2446"), PartIn("cboHatAcc", "2447"), PartIn("cboHat", "3833"),
        NoneIn("cboHat"), PartIn("cboHatAcc", "6119")},
       {"--part", "hat=", "--part", "hat-accessory=6119", "--instruction", "hat=v,-22,-9"}},
      {"AnAccessoryPlacedTakesTheNewHeadgearsString", false,
       {PartIn("cboHat", "2446"), PartIn("cboHatAcc", "2447"), PartIn("cboHat", "3833"),
        PartIn("cboHatAcc", "6119")},
       {"--part", "hat=3833", "--part", "hat-accessory=6119"}},
      {"BodyPartsColoursAndEveryAngle", false,
       {PartIn("cboTorso", "973p01"), PartIn("cboHead", "3626b"), PartIn("cboLFoot", "10190"),
        PartIn("cboRFoot", "10190"), ColourIn("cboTorsoC", "White"), ColourIn("cboLHandC", "Blue"),
        AngleIn("txtHead", "10.12345"), AngleIn("txtHips", "359.99999"), AngleIn("txtLLeg", "0.00001"),
        AngleIn("txtRLeg", "45.5"), AngleIn("txtLFoot", "90"), AngleIn("txtRFoot", "271.25"),
        AngleIn("txtLarm", "123.456"), AngleIn("txtRArm", "7")},
       {"--part", "torso=973p01", "--part", "head=3626b", "--part", "left-footwear=10190",
        "--part", "right-footwear=10190", "--color", "torso=15", "--color", "left-hand=1",
        "--angle", "head=10.12345", "--angle", "hips=359.99999", "--angle", "left-leg=0.00001",
        "--angle", "right-leg=45.5", "--angle", "left-footwear=90", "--angle",
        "right-footwear=271.25", "--angle", "left-arm=123.456", "--angle", "right-arm=7"}},
  };
  for (const SameFigureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Opened anew for each case, since the options count from the start figure and choices left
    // over from the case before would show up in the text.
    Open();
    // Set before the first step, so that the steps act on the arm set that --old-parts gives the
    // command.
    if (c.OldParts) dialog->Editor.SetOldParts(true);
    for (const Step& step : c.Steps) Do(step);
    User().Click("btnCreate");
    // FigureText is the result only once the dialog has closed with OK, so there is nothing to
    // compare otherwise. A failure here ends the whole test, later cases included.
    ASSERT_EQ(dialog->GetModalResult(), ui::ModalResult::OK);
    EXPECT_TRUE(app.Messages().empty()) << MessagesText(app);

    std::vector<std::string> options{"--config", host.MiniPartPath().string()};
    options.insert(options.end(), c.Options.begin(), c.Options.end());
    const CommandResult command = RunFigure(options);
    EXPECT_EQ(command.code, 0) << command.err;
    // A warning fails the case too, even when the exit code is 0: the options are meant to be
    // accepted without remark.
    EXPECT_EQ(command.err, "");
    EXPECT_EQ(dialog->FigureText, command.out);
    // Two empty texts would be equal as well, so the comparison above proves something only
    // together with this.
    EXPECT_FALSE(command.out.empty());
  }
}

}  // namespace
}  // namespace pawnsmith::test
