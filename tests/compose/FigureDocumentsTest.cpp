// Documents as users keep them, read back: figures moved and turned into their scene, lines that
// other programs wrote again in their own way, figures in the sections of multi-part documents
// and figures written as submodels, several to a document among other models' lines. Every
// figure is found where it stands, and what "Create" writes for it is what composing it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "compose/editor/FigureInPlace.h"
#include "compose/editor/FigureSubmodel.h"
#include "compose/recognition/FigureRecognition.h"
#include "figure/SlotTable.h"
#include "ldraw/LineTokens.h"
#include "ldraw/ModelSections.h"
#include "ldraw/NumberText.h"
#include "tests/compose/SeededFigures.h"

namespace pawnsmith {
namespace {

constexpr std::string_view kOtherModel =
    "0 Untitled\r\n0 Name: castle.ldr\r\n1 4 10 -24 30 1 0 0 0 1 0 0 0 1 3001.dat\r\n";
constexpr std::string_view kOtherLines = "1 71 -40 0 20 0 0 1 0 1 0 -1 0 0 3062b.dat\r\n0 STEP\r\n";

// Quarter turns that lay a figure down or stand it on its head, turned about the vertical axis
// by a quarter turn more or less: cells of 0 and 1 only.
constexpr std::array<std::array<Extended, 9>, 6> kQuarterTurns{{
    {1, 0, 0, 0, 0, -1, 0, 1, 0},   // on its back
    {1, 0, 0, 0, 0, 1, 0, -1, 0},   // on its front
    {0, -1, 0, 1, 0, 0, 0, 0, 1},   // on its side
    {0, 0, 1, 1, 0, 0, 0, 1, 0},    // on its side, turned
    {1, 0, 0, 0, -1, 0, 0, 0, -1},  // on its head
    {0, 0, -1, 0, 1, 0, 1, 0, 0},   // upright, a quarter turn
}};

enum class Placing { Moved, Turned, LaidDown };

// A placement of the kind, with the few decimals people type.
FigurePlacement DrawPlacement(SplitMix& random, Placing kind) {
  FigurePlacement p;
  for (Extended& c : p.At) c = (static_cast<Extended>(random.Below(200001)) - 100000) / 100;
  if (kind == Placing::Turned) {
    const std::int64_t scale = kAngleUnitsPerDegree / (random.Below(2) == 0 ? 1 : 100);
    const std::int64_t units = static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(kFullTurnUnits / scale))) * scale;
    if (units != 0) p.Turn = AngleDegrees(units);
  } else if (kind == Placing::LaidDown) {
    p.Rotation = kQuarterTurns[random.Below(kQuarterTurns.size())];
  }
  return p;
}

enum class Rewrite { SingleBlanks, LowerCase, LineFeeds, MoreDecimals };

// The figure's lines as another program writes them again.
std::string Rewritten(std::string_view lines, Rewrite how, SplitMix& random) {
  std::string out;
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::size_t end = lines.find("\r\n", at);
    std::string line(lines.substr(at, end - at));
    at = end + 2;
    switch (how) {
      case Rewrite::SingleBlanks:
        for (std::size_t k; (k = line.find("  ")) != std::string::npos;) line.erase(k, 1);
        break;
      case Rewrite::LowerCase: {
        const std::size_t name = line.rfind(' ') + 1;
        std::transform(line.begin() + static_cast<std::ptrdiff_t>(name), line.end(), line.begin() + static_cast<std::ptrdiff_t>(name),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        break;
      }
      case Rewrite::LineFeeds: break;
      case Rewrite::MoreDecimals: {
        // Each number nudged well within the rounding of the decimals ours has, written with six.
        const LineTokens tokens = TokenizeLine(line);
        std::string again = std::string(tokens.Tokens[0]) + " " + std::string(tokens.Tokens[1]);
        for (int k = 0; k < 12; ++k) {
          Extended value = 0;
          TryParseFloat(tokens.Tokens[static_cast<std::size_t>(2 + k)], value);
          const Extended nudge = (k < 3 ? 3e-4L : 3e-5L) * (random.Below(2) == 0 ? 1 : -1);
          again += " ";
          AppendNumber(again, value + nudge, 6);
        }
        line = again + " " + std::string(tokens.Tokens[14]);
        break;
      }
    }
    out += line + (how == Rewrite::LineFeeds ? "\n" : "\r\n");
  }
  return out;
}

// A figure put into a document, and what reading it back must give.
struct Expected {
  std::string Composed;  // the figure's text in our own form, where it stands
  std::size_t Begin = 0, End = 0;
  bool Rewritten = false;
  std::string Section;
  bool WholeSection = false;
};

struct Document {
  std::string Text;
  std::vector<Expected> Figures;

  void Add(std::string_view text) { Text += text; }
  // A figure as its lines stand in the document (written is its text as put there).
  void AddFigure(const std::string& composed, const std::string& written, bool rewritten, std::string section = {},
                 bool whole = false) {
    Figures.push_back({composed, Text.size(), Text.size() + written.size(), rewritten, std::move(section), whole});
    Text += written;
  }
};

FigureChoices Drawn(SplitMix& random, std::optional<Placing> placing) {
  FigureChoices choices = DrawFigure(random);
  if (placing) choices.Placement = DrawPlacement(random, *placing);
  return choices;
}

// Three kinds of document: plain ones with figures moved, turned and laid down, and some
// rewritten; multi-part ones with figures in sections of their own and sections of several;
// and plain ones made multi-part by writing figures as submodels.
Document DrawDocument(std::uint64_t seed) {
  SplitMix random(seed);
  Document d;
  switch (seed % 3) {
    case 0: {
      d.Add(kOtherModel);
      for (const Placing placing : {Placing::Moved, Placing::Turned, Placing::LaidDown}) {
        const std::string text = ChoicesText(Drawn(random, placing), &Catalogue());
        d.AddFigure(text, text, false);
        d.Add(kOtherLines);
      }
      const Rewrite how = static_cast<Rewrite>(random.Below(4));
      const std::string text = ChoicesText(Drawn(random, Placing::Turned), &Catalogue());
      d.AddFigure(text, Rewritten(text, how, random), how != Rewrite::LineFeeds);
      break;
    }
    case 1: {
      d.Add("0 FILE main.ldr\r\n");
      d.Add(kOtherModel);
      const std::string loose = ChoicesText(Drawn(random, Placing::Turned), &Catalogue());
      d.AddFigure(loose, loose, false, "main.ldr", false);
      d.Add(kOtherLines);
      d.Add("0 NOFILE\r\n0 FILE knight.ldr\r\n0 knight\r\n0 Name: knight.ldr\r\n");
      const std::string alone = ChoicesText(Drawn(random, std::nullopt), &Catalogue());
      d.AddFigure(alone, alone, false, "knight.ldr", true);
      d.Add("0 FILE guards.ldr\r\n");  // a section that ends at the next one
      for (int k = 0; k < 2; ++k) {
        const std::string text = ChoicesText(Drawn(random, Placing::Moved), &Catalogue());
        d.AddFigure(text, text, false, "guards.ldr", false);
        d.Add(kOtherLines);
      }
      d.Add("0 NOFILE\r\n");
      break;
    }
    default: {
      d.Add(kOtherModel);
      std::string text(kOtherModel);
      std::vector<std::pair<std::string, FigureChoices>> submodels;
      for (const std::string name : {"rider", "squire.ldr"}) {
        FigureChoices choices = Drawn(random, Placing::Turned);
        const FigurePlacement placement = choices.Placement;
        choices.Placement = {};
        text = WriteFigureSubmodel(text, name, ChoicesText(choices, &Catalogue()), placement);
        submodels.emplace_back(SubmodelFileName(name), choices);
      }
      d = Document{};
      // The figures stand at the origin of their sections, each alone in its own.
      for (const auto& [file, choices] : submodels) {
        const std::string lines = ChoicesText(choices, &Catalogue());
        const std::size_t at = text.find(lines);
        d.Figures.push_back({lines, at, at + lines.size(), false, file, true});
      }
      d.Text = text;
      break;
    }
  }
  return d;
}

TEST(FigureDocumentsTest, SeededDocumentsComeBack) {
  for (std::uint64_t seed = 1; seed <= 36; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Document d = DrawDocument(seed);
    const FigureSearch search = FindFigures(d.Text, &Catalogue());
    for (const UnrecognisedRun& miss : search.NearMisses)
      ADD_FAILURE() << "lines " << miss.FirstLine << "-" << miss.LastLine << ": line " << miss.Line << " (slot "
                    << miss.Slot << "): " << miss.Why;
    ASSERT_EQ(search.Figures.size(), d.Figures.size());
    for (std::size_t k = 0; k < d.Figures.size(); ++k) {
      SCOPED_TRACE("figure " + std::to_string(k + 1));
      const RecognisedFigure& found = search.Figures[k];
      const Expected& want = d.Figures[k];
      EXPECT_EQ(found.FirstByte, want.Begin);
      EXPECT_EQ(found.EndByte, want.End);
      EXPECT_EQ(found.Rewritten, want.Rewritten);
      EXPECT_EQ(found.Section, want.Section);
      EXPECT_EQ(found.WholeSection, want.WholeSection);
      // "Create" writes the figure in our own form, where it stood.
      EXPECT_EQ(ChoicesText(found.Choices, &Catalogue()), want.Composed);
    }
  }
}

// A figure written where it stands reads back with that placement, and writing it again gives
// the same bytes.
TEST(FigureDocumentsTest, APlacedFigureReadsBackByteForByte) {
  for (const Placing placing : {Placing::Moved, Placing::Turned, Placing::LaidDown}) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " placing " + std::to_string(static_cast<int>(placing)));
      SplitMix random(seed * 7 + static_cast<std::uint64_t>(placing));
      const std::string text = ChoicesText(Drawn(random, placing), &Catalogue());
      const FigureSearch search = FindFigures(text, &Catalogue());
      ASSERT_EQ(search.Figures.size(), 1u);
      EXPECT_EQ(ChoicesText(search.Figures[0].Choices, &Catalogue()), text);
      EXPECT_FALSE(search.Figures[0].Choices.Placement.IsIdentity());
    }
  }
}

// A figure laid down whose left hand holds a mop turned end over end (x,180): its readings
// once ran out of placements before the tool's line came back.
TEST(FigureDocumentsTest, ALaidDownFigureWithATurnedToolComesBack) {
  const std::string text =
    "1 405 -163.95 -980.41 276.9 0.135 -0.99 0.032 -0.233 0 0.973 -0.963 -0.139 -0.231  13787.DAT\r\n"
    "1 498 -187.72 -980.41 273.56 0 -0.99 -0.139 1 0 0 0 -0.139 0.99  973P8A.DAT\r\n"
    "1 359 -196.63 -964.86 272.31 0.17 0.954 0.245 0.985 -0.17 -0.019 0.024 0.245 -0.969  981.DAT\r\n"
    "1 217 -180.32 -962.94 286.32 -0.37 -0.782 -0.501 -0.924 0.368 0.107 0.101 0.503 -0.858  983.DAT\r\n"
    "1 54 -175.81 -963.83 294.74 0.343 0.883 0.321 0.131 -0.383 0.914 0.93 -0.272 -0.248  24085.DAT\r\n"
    "1 337 -195.64 -995.96 272.45 -0.17 -0.919 0.355 0.985 -0.15 0.084 -0.024 0.364 0.931  982.DAT\r\n"
    "1 177 -215.37 -1004.48 270.41 -0.063 0.429 0.901 -0.865 -0.473 0.165 0.497 -0.769 0.401  983.DAT\r\n"
    "1 463 -219.41 -980.41 269.11 0 -0.99 -0.139 1 0 0 0 -0.139 0.99  3815BP8I.DAT\r\n"
    "1 47 -244.42 -969.41 292.19 -0.504 -0.5 -0.704 -0.813 0 0.582 -0.291 0.866 -0.407  6120.DAT\r\n"
    "1 6 -231.29 -980.41 267.44 0 0.105 -0.995 1 0 0 0 -0.995 -0.105  20461P09.DAT\r\n"
    "1 22 -229.36 -991.41 239.49 0.863 0.105 -0.495 0.497 0 0.867 0.091 -0.995 -0.052  11187A.DAT\r\n";
  const FigureSearch search = FindFigures(text, &Catalogue());
  ASSERT_EQ(search.Figures.size(), 1u);
  EXPECT_EQ(ChoicesText(search.Figures[0].Choices, &Catalogue()), text);
}

// Editing a figure that is a submodel of its own changes that section alone.
TEST(FigureDocumentsTest, EditingASubmodelChangesItsSectionAlone) {
  SplitMix random(5);
  FigureChoices choices = DrawFigure(random);
  FigurePlacement placement;
  placement.At = {40, -24, 120};
  placement.Turn = 90;
  std::string text = std::string(kOtherModel);
  text = WriteFigureSubmodel(text, "rider", ChoicesText(choices, &Catalogue()), placement);
  text += "0 FILE horse.ldr\r\n1 0 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n";
  const FigureSearch search = FindFigures(text, &Catalogue());
  ASSERT_EQ(search.Figures.size(), 1u);
  const RecognisedFigure& found = search.Figures[0];
  ASSERT_TRUE(found.WholeSection);
  EXPECT_EQ(found.Section, "rider.ldr");
  FigureChoices edited = found.Choices;
  edited.Colors[SlotTorso] = 4;
  const std::string after = ReplaceFigureLines(text, found.FirstByte, found.EndByte, ChoicesText(edited, &Catalogue()));
  const std::vector<ModelSection> before = ModelSections(text), now = ModelSections(after);
  ASSERT_EQ(before.size(), now.size());
  const ModelSection& rider = *SectionNamed(before, "rider.ldr");
  EXPECT_EQ(after.substr(0, rider.FirstByte), text.substr(0, rider.FirstByte));
  EXPECT_EQ(after.substr(after.size() - (text.size() - rider.EndByte)), text.substr(rider.EndByte));
  EXPECT_NE(after, text);
}

}  // namespace
}  // namespace pawnsmith

namespace pawnsmith {
namespace {

// A figure with one number typed over is no figure: the run is reported with the line that
// differs and what differs in it, not an angle.
TEST(FigureDocumentsTest, ANearMissSaysWhichLineDiffersAndHow) {
  struct Case {
    std::string Name;
    int Line;    // 1-based line of the figure's text
    int Number;  // 0 to 11: x y z, then the matrix by rows
    Extended By;
    std::string Says;
  };
  // The default figure's lines: head, torso, left arm, left hand, right arm, right hand, hips,
  // legs. A line around the arms and hands that does not come back is left out of the figure;
  // the arms and hands make one.
  const std::vector<Case> cases{
      {"an arm moved aside", 3, 0, 0.5L, "its position lies"},
      {"a hand's matrix typed over", 4, 4, 0.2L, "its matrix lies"},
      {"a hand lifted", 6, 1, -1.25L, "its position lies"},
  };
  FigureChoices choices = DefaultChoices();
  choices.Angles[SlotRightArm] = 30 * kAngleUnitsPerDegree;
  const std::string text = ChoicesText(choices, &Catalogue());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string document;
    std::size_t at = 0;
    for (int line = 1; at < text.size(); ++line) {
      const std::size_t end = text.find("\r\n", at);
      std::string content = text.substr(at, end - at);
      at = end + 2;
      if (line == c.Line) {
        const LineTokens tokens = TokenizeLine(content);
        std::string again = std::string(tokens.Tokens[0]) + " " + std::string(tokens.Tokens[1]);
        for (int k = 0; k < 12; ++k) {
          Extended value = 0;
          TryParseFloat(tokens.Tokens[static_cast<std::size_t>(2 + k)], value);
          again += " ";
          AppendNumber(again, k == c.Number ? value + c.By : value, 3);
        }
        content = again + "  " + std::string(tokens.Tokens[14]);
      }
      document += content + "\r\n";
    }
    const FigureSearch search = FindFigures(document, &Catalogue());
    EXPECT_TRUE(search.Figures.empty());
    ASSERT_EQ(search.NearMisses.size(), 1u);
    EXPECT_EQ(search.NearMisses[0].Line, c.Line);
    EXPECT_NE(search.NearMisses[0].Why.find(c.Says), std::string::npos) << search.NearMisses[0].Why;
  }
}

}  // namespace
}  // namespace pawnsmith

namespace pawnsmith {
namespace {

// A reading told to stop ends at the next line, with what it found so far.
TEST(FigureDocumentsTest, AReadingToldToStopEndsAtOnce) {
  const std::string figure = ChoicesText(DefaultChoices(), &Catalogue());
  std::string text;
  for (int k = 0; k < 50; ++k) text += figure + "0 STEP\r\n";
  std::atomic<bool> stop{false};
  EXPECT_EQ(FindFigures(text, &Catalogue(), &stop).Figures.size(), 50u);
  stop = true;
  const FigureSearch stopped = FindFigures(text, &Catalogue(), &stop);
  EXPECT_TRUE(stopped.Figures.empty());
  EXPECT_TRUE(stopped.NearMisses.empty());
}

}  // namespace
}  // namespace pawnsmith
