// Figures found again in a document's text: composed figures come back byte for byte, with the
// catalogue's instructions or with instructions written by hand, among lines of other models;
// runs that only look like figures are reported and left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "compose/recognition/FigureRecognition.h"
#include "compose/editor/SplitMix.h"
#include "tests/compose/SeededFigures.h"

namespace pawnsmith {
namespace {

constexpr std::string_view kOtherModelBefore =
    "0 Untitled\r\n0 Name: castle.ldr\r\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\r\n";
constexpr std::string_view kOtherModelAfter = "1 71 -40 0 20 0 0 1 0 1 0 -1 0 0 3062b.dat\r\n0\r\n";

struct Placed {
  std::size_t Begin, End;
  FigureChoices Choices;
};

// Every figure of documents of several, with lines of another model around and between them.
void ExpectSeededFiguresComeBack(const std::vector<std::uint64_t>& seeds, bool newSlots = false) {
  for (const std::uint64_t seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SplitMix random(seed);
    std::string document(kOtherModelBefore);
    std::vector<Placed> placed;
    for (int figure = 0; figure < 3; ++figure) {
      FigureChoices drawn = DrawFigure(random);
      if (newSlots) DrawNewSlots(random, drawn);
      const std::string text = ChoicesText(drawn, &Catalogue());
      placed.push_back({document.size(), document.size() + text.size(), drawn});
      document += text;
      if (figure == 0) document += kOtherModelAfter;
    }
    document += kOtherModelAfter;

    const FigureSearch search = FindFigures(document, &Catalogue());
    for (const UnrecognisedRun& miss : search.NearMisses)
      ADD_FAILURE() << "lines " << miss.FirstLine << "-" << miss.LastLine << ": line " << miss.Line
                    << " (slot " << miss.Slot << "): " << miss.Why;
    EXPECT_EQ(search.Figures.size(), placed.size());
    if (search.Figures.size() != placed.size()) continue;
    for (std::size_t k = 0; k < placed.size(); ++k) {
      const RecognisedFigure& found = search.Figures[k];
      EXPECT_EQ(found.FirstByte, placed[k].Begin);
      EXPECT_EQ(found.EndByte, placed[k].End);
      EXPECT_EQ(ChoicesText(found.Choices, &Catalogue()),
                document.substr(placed[k].Begin, placed[k].End - placed[k].Begin));
      // Each line in the slot it was composed for: a reading that gives the bytes back with
      // a part in another slot (hips held as a tool) would show the user another figure.
      for (int slot = 0; slot < FigureSlotCount; ++slot) {
        const std::string& wanted = placed[k].Choices.Parts[static_cast<std::size_t>(slot)];
        const std::string& read = found.Choices.Parts[static_cast<std::size_t>(slot)];
        // A standard arm or hand is written by the arm set's name, whatever the choices name.
        if (IsArmOrHand(slot) && HoldsStandardPart(slot, wanted)) {
          EXPECT_TRUE(HoldsStandardPart(slot, read)) << "figure " << k << ", slot " << slot << ": " << read;
          continue;
        }
        EXPECT_EQ(read, wanted) << "figure " << k << ", slot " << slot;
      }
    }
  }
}

TEST(FigureRecognitionTest, SeededRandomFiguresComeBackByteForByte) {
  // In 11, 83, 119, 151 and 167 a tool's line, and in 52 and 368 a hand's, comes back only
  // with the hips, the arms and the hands moved together, not with each fitted again alone;
  // in 52 and 368 only a sliver of those angles writes every number as read.
  ExpectSeededFiguresComeBack({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                               52, 63, 71, 83, 85, 109, 119, 142, 151, 159, 164, 167, 168, 368});
}

// Chosen arms and hands (printed arms, a hook, a harpoon ...) and a hip accessory, with the
// old-arms switch on for some: read back in their slots.
TEST(FigureRecognitionTest, SeededFiguresWithArmsHandsAndHipAccessoriesComeBack) {
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) seeds.push_back(seed);
  ExpectSeededFiguresComeBack(seeds, true);
}

// The default parts, which the catalogue does not list, in their own slots at angles drawn.
TEST(FigureRecognitionTest, DefaultPartsAreReadInTheirOwnSlots) {
  for (const std::uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SplitMix random(seed);
    FigureChoices choices = DefaultChoices();
    for (int slot = 0; slot < FigureSlotCount; ++slot)
      if (slot != SlotNeckwear && slot != SlotTorso)
        choices.Angles[static_cast<std::size_t>(slot)] = DrawAngle(random);
    const std::string text = ChoicesText(choices, &Catalogue());
    const FigureSearch search = FindFigures(text, &Catalogue());
    ASSERT_EQ(search.Figures.size(), 1u);
    EXPECT_EQ(ChoicesText(search.Figures[0].Choices, &Catalogue()), text);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      if (IsArmOrHand(slot)) continue;
      EXPECT_EQ(search.Figures[0].Choices.Parts[static_cast<std::size_t>(slot)],
                choices.Parts[static_cast<std::size_t>(slot)])
          << "slot " << slot;
    }
  }
}

// Parts that the catalogue's lists lack (a part the user added to the library) are still read
// in their slots, the boxes show them, marked: within the figure, as its last line where that
// slot needs no instruction, and as its first line, a head or a headgear.
TEST(FigureRecognitionTest, PartsTheListsLackAreReadInTheirSlots) {
  for (const auto& [slot, part] : std::vector<std::pair<int, std::string>>{{SlotTorso, "3003.DAT"},
                                                                           {SlotHips, "3002.DAT"},
                                                                           {SlotRightFootwear, "3004.DAT"},
                                                                           {SlotHead, "3005.DAT"},
                                                                           {SlotHat, "3062B.DAT"}}) {
    SCOPED_TRACE(part + " in slot " + std::to_string(slot));
    FigureChoices choices = DefaultChoices();
    choices.Parts[static_cast<std::size_t>(slot)] = part;
    choices.Angles[SlotHead] = 1250000;
    const std::string text = ChoicesText(choices, &Catalogue());
    const FigureSearch search = FindFigures(text, &Catalogue());
    ASSERT_EQ(search.Figures.size(), 1u);
    EXPECT_EQ(search.Figures[0].EndByte - search.Figures[0].FirstByte, text.size());
    EXPECT_EQ(search.Figures[0].Choices.Parts[static_cast<std::size_t>(slot)], part);
  }
}

// A brick of another model at the origin, just before and just after a figure: no list offers
// it in any slot and only an instruction read from its line could place it (as the headgear's
// accessory, above all), so it stays out of the figure, with a catalogue and without one.
TEST(FigureRecognitionTest, AnotherModelsLineAtTheOriginStaysOutOfTheFigure) {
  constexpr std::string_view kBrick = "1 4 0 0 0 1 0 0 0 1 0 0 0 1  3001.DAT\r\n";
  struct Case {
    std::string Name;
    FigureChoices Choices;
  };
  std::vector<Case> cases{{"the default figure", DefaultChoices()}};
  FigureChoices visor = DefaultChoices();  // a headgear that carries an accessory, without one
  visor.Parts[SlotHat] = "2446.DAT";
  visor.Parts[SlotNeckwear] = "3838.DAT";
  visor.Angles[SlotHead] = 1250000;
  cases.push_back({"a helmet that carries a visor", visor});
  FigureChoices tools = DefaultChoices();  // the brick would follow the right tool
  tools.OldParts = true;
  tools.Parts[SlotLeftTool] = "3899.DAT";
  tools.Parts[SlotRightTool] = "3959.DAT";
  tools.Parts[SlotHips] = "";
  tools.Parts[SlotLeftFootwear] = "2599A.DAT";
  tools.Angles[SlotRightArm] = 3012500;
  cases.push_back({"old arms with tools and no hips", tools});
  FigureChoices handWritten = DefaultChoices();
  handWritten.Parts[SlotRightTool] = "3959.DAT";
  handWritten.Instructions[SlotRightTool] = "x,30,t,1,2,3";
  handWritten.Angles[SlotRightTool] = 90 * kAngleUnitsPerDegree;
  cases.push_back({"a hand-written tool instruction", handWritten});
  for (const Case& c : cases) {
    for (const IniFile* catalogue : {&Catalogue(), static_cast<const IniFile*>(nullptr)}) {
      SCOPED_TRACE(c.Name + (catalogue ? "" : " without a catalogue"));
      const std::string figure = ChoicesText(c.Choices, catalogue);
      const std::string document = std::string(kBrick) + figure + std::string(kBrick);
      const FigureSearch search = FindFigures(document, catalogue);
      for (const UnrecognisedRun& miss : search.NearMisses)
        ADD_FAILURE() << "line " << miss.Line << " (slot " << miss.Slot << "): " << miss.Why;
      ASSERT_EQ(search.Figures.size(), 1u);
      EXPECT_EQ(search.Figures[0].FirstLine, 2);
      EXPECT_EQ(search.Figures[0].FirstByte, kBrick.size());
      EXPECT_EQ(search.Figures[0].EndByte, kBrick.size() + figure.size());
      for (int slot = 0; slot < FigureSlotCount; ++slot) {
        if (IsArmOrHand(slot)) continue;
        EXPECT_EQ(search.Figures[0].Choices.Parts[static_cast<std::size_t>(slot)],
                  c.Choices.Parts[static_cast<std::size_t>(slot)])
            << "slot " << slot;
      }
    }
  }
}

// Instructions the catalogue does not give, on both arm sets: each comes back through an
// instruction read from the line.
TEST(FigureRecognitionTest, HandWrittenInstructionsComeBack) {
  struct Case {
    bool OldParts;
    int Slot;
    std::string Part, Instruction;
    std::int64_t Angle = 0;  // the attachment's own angle box
  };
  // A quarter turn of the tool's angle after "x,30" turns the tool's matrix a quarter turn
  // about its middle axis, where the written cells no longer tell the other two turns apart.
  const std::vector<Case> cases{
      {false, SlotRightTool, "3959.DAT", "x,30,t,1,2,3"},
      {true, SlotRightTool, "3959.DAT", "x,30,t,1,2,3"},
      {false, SlotRightTool, "3959.DAT", "x,30,t,1,2,3", 90 * kAngleUnitsPerDegree},
      {true, SlotRightTool, "3959.DAT", "x,30,t,1,2,3", 90 * kAngleUnitsPerDegree},
      {false, SlotLeftTool, "3959.DAT", "rz,12.5,y,40,t,0,-3,2"},
      {false, SlotLeftTool, "4497.DAT", "y,90,t,0,-2,0", 45 * kAngleUnitsPerDegree},
      {true, SlotLeftTool, "4497.DAT", "z,-20,t,0.5,1,-1"},
      {false, SlotNeckwear, "3838.DAT", "tn,0,-44,0,x,10,th,0,-2,0"},
      {true, SlotNeckwear, "3838.DAT", "tn,1,-43,0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Part + " " + c.Instruction + " at " + std::to_string(c.Angle) +
                 (c.OldParts ? " (old arms)" : ""));
    FigureChoices choices = DefaultChoices();
    choices.OldParts = c.OldParts;
    choices.Parts[static_cast<std::size_t>(c.Slot)] = c.Part;
    choices.Instructions[static_cast<std::size_t>(c.Slot)] = c.Instruction;
    choices.Angles[static_cast<std::size_t>(c.Slot)] = c.Angle;
    choices.Angles[SlotRightArm] = 3150000;
    choices.Angles[SlotLeftHand] = 1234500;
    choices.Angles[SlotHips] = 500000;
    const std::string text = ChoicesText(choices, &Catalogue());
    for (const IniFile* catalogue : {&Catalogue(), static_cast<const IniFile*>(nullptr)}) {
      const FigureSearch search = FindFigures(text, catalogue);
      for (const UnrecognisedRun& miss : search.NearMisses)
        ADD_FAILURE() << "line " << miss.Line << " (slot " << miss.Slot << "): " << miss.Why;
      ASSERT_EQ(search.Figures.size(), 1u);
      EXPECT_EQ(ChoicesText(search.Figures[0].Choices, catalogue), text);
      EXPECT_EQ(search.Figures[0].Choices.OldParts, c.OldParts);
      for (int slot = 0; slot < FigureSlotCount; ++slot) {
        if (IsArmOrHand(slot)) continue;
        EXPECT_EQ(search.Figures[0].Choices.Parts[static_cast<std::size_t>(slot)],
                  choices.Parts[static_cast<std::size_t>(slot)])
            << "slot " << slot << (catalogue ? "" : " without a catalogue");
      }
    }
  }
}

}  // namespace
}  // namespace pawnsmith
