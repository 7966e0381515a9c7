// Random figures through the command against an independent calculation of the pose: each
// slot's chain composed from plain rotation matrices in extended precision.
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/CommandRunner.h"
#include "tests/figure/ReferenceMatrix.h"

namespace pawnsmith {
namespace {

using namespace test;

using Values12 = std::array<long double, 12>;

// The fixed transforms, copied from the pose rules as x y z a b c d e f g h i.
const M4 NewLeftHandMount = FromLDraw(Values12{4.99L, 18.673L, -9.612L, 1, 0, 0, 0, 0.707071L, -0.707071L, 0, 0.707071L, 0.707071L});
const M4 NewRightHandMount = FromLDraw(Values12{-4.99L, 18.673L, -9.612L, 1, 0, 0, 0, 0.707071L, -0.707071L, 0, 0.707071L, 0.707071L});
// The arm mounts are not exact mirror images: y is -23 on the left and -24 on the right.
const M4 NewLeftArmMount = FromLDraw(Values12{15.552L, -23, 0, 0.985193L, 0.171448L, 0, -0.171448L, 0.985193L, 0, 0, 0, 1});
const M4 NewRightArmMount = FromLDraw(Values12{-15.552L, -24, 0, 0.985193L, -0.171448L, 0, 0.171448L, 0.985193L, 0, 0, 0, 1});
const M4 OldLeftHandMount = FromLDraw(Values12{23, 22.828L, -12.672L, 0, 0, 1, -0.707L, 0.707L, 0, 0.707L, 0.707L, 0});
const M4 OldRightHandMount = FromLDraw(Values12{-23, 22.828L, -12.672L, 0, 0, 1, -0.707L, 0.707L, 0, 0.707L, 0.707L, 0});
const M4 OldLeftShoulderIn = FromLDraw(Values12{-15.309L, -2.425L, 0, 0.988L, -0.156L, 0, 0.156L, 0.988L, 0, 0, 0, 1});
const M4 OldLeftShoulderOut = FromLDraw(Values12{15.5L, -24, 0, 0.988L, 0.156L, 0, -0.156L, 0.988L, 0, 0, 0, 1});
const M4 OldRightShoulderIn = FromLDraw(Values12{15.309L, -2.425L, 0, 0.988L, 0.156L, 0, -0.156L, 0.988L, 0, 0, 0, 1});
const M4 OldRightShoulderOut = FromLDraw(Values12{-15.5L, -24, 0, 0.988L, -0.156L, 0, 0.156L, 0.988L, 0, 0, 0, 1});
const M4 GripTilt = FromLDraw(Values12{0, 0, 0, 1, 0, 0, 0, 0.968148L, -0.25038L, 0, 0.25038L, 0.968148L});
// New-style tools turn about the point (0, -GripY, -GripZ), and a t keyword is measured from
// there.
constexpr long double GripY = 9.7741L, GripZ = 9.3739L;

constexpr const char* SlotNames[16] = {
    "hat-accessory", "hat",       "head",      "neckwear",   "torso",      "left-arm",
    "left-hand",     "left-tool", "right-arm", "right-hand", "right-tool", "hips",
    "left-leg",      "left-footwear", "right-leg", "right-footwear"};
// Arms and hands (5, 6, 8, 9) are left out: their names are expected to follow from --old-parts
// alone.
constexpr int PartSlots[] = {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14, 15};
constexpr int AngleSlots[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct Number {
  std::string text;
  long double value;
};

struct Keyword {
  std::string word;  // lower case
  std::vector<long double> values;
};

// One random composition: what the command is told, and what the calculation needs of it.
struct RandomFigure {
  std::vector<std::string> arguments;
  bool oldParts = false;
  // No value means no --part option and the default stays; an empty string means the slot was
  // explicitly emptied.
  std::array<std::optional<std::string>, 16> parts;
  std::array<std::vector<Keyword>, 16> keywords;  // tools and neckwear
  bool accessoryF = false;
  // Both are filled together, with three coordinates x y z for the f form and two, y z, for the v
  // form, or both stay empty.
  std::vector<long double> accessoryPoint, hatPoint;
  std::array<std::optional<int>, 16> colors;
  std::array<long double, 16> boxes{};
};

// Draws its choices from one seeded engine, so a seed gives the same figure again with the same
// standard library; the distributions' algorithm is left to the implementation. Adding or moving a
// draw changes the figures that the seeds stand for.
class Generator {
public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }

  // k / 10^decimals written with "." and exactly that many decimals.
  static Number Decimal(long long k, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long long magnitude = k < 0 ? -k : k;
    // The sign comes from k, because the whole part can lose it: k = -5 with two decimals has the
    // whole part 0 and the fraction "5", padded to "05", giving "-0.05".
    std::string text = (k < 0 ? "-" : "") + std::to_string(magnitude / scale);
    if (decimals > 0) {
      std::string fraction = std::to_string(magnitude % scale);
      text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return {text, static_cast<long double>(k) / static_cast<long double>(scale)};
  }

  // Up to range either way, with up to two decimals.
  Number Value(int range) {
    const int decimals = Int(0, 2);
    const int scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
    // For range 20 and one decimal, k runs from -200 to 200, so both ends, -20.0 and 20.0, can
    // occur.
    return Decimal(Int(-range * scale, range * scale), decimals);
  }

  std::string Cased(const std::string& word) {
    std::string cased = word;
    if (Chance(30))
      for (char& c : cased) c = static_cast<char>(c - 'a' + 'A');
    return cased;
  }

  std::string Separator() {
    static const char* separators[] = {",", ", ", " ", " , "};
    return separators[Int(0, 3)];
  }

  // Keywords with their values, as the instruction text and as numbers.
  std::string Instruction(const std::vector<std::string>& pool, std::vector<Keyword>& keywords) {
    std::string text;
    // A count of 0 gives an empty text, so the command also meets an instruction with nothing
    // after the equals sign.
    const int count = Int(0, 4);
    for (int n = 0; n < count; ++n) {
      Keyword keyword{pool[static_cast<std::size_t>(Int(0, static_cast<int>(pool.size()) - 1))], {}};
      // t, th and tn take three numbers, the other words one.
      const bool translation = keyword.word.size() == 1 ? keyword.word == "t" : keyword.word[0] == 't';
      text += (text.empty() ? "" : Separator()) + Cased(keyword.word);
      for (int v = 0; v < (translation ? 3 : 1); ++v) {
        const Number number = Value(translation ? 20 : 360);
        text += Separator() + number.text;
        keyword.values.push_back(number.value);
      }
      keywords.push_back(keyword);
    }
    return text;
  }

  RandomFigure Make() {
    static const char* names[] = {"3626bpa1.dat", "3624", "4485.DAT", "30381", "973p1b",
                                  "3838.dat",     "2599", "6132.Dat", "u9026.ldr"};
    RandomFigure f;
    auto add = [&](std::string option, std::string value) {
      f.arguments.push_back(std::move(option));
      f.arguments.push_back(std::move(value));
    };
    f.oldParts = Chance(30);
    if (f.oldParts) f.arguments.push_back("--old-parts");

    for (int slot : PartSlots) {
      const int roll = Int(1, 100);
      // Out of 100 values, 40 leave the default, 15 empty the slot (41 to 55) and 45 name a part.
      if (roll <= 40) continue;
      f.parts[slot] = roll <= 55 ? "" : names[Int(0, 8)];
      add("--part", std::string(SlotNames[slot]) + "=" + *f.parts[slot]);
      if (f.parts[slot]->empty()) continue;

      if (slot == 7 || slot == 10) {
        if (Chance(80))
          add("--instruction", std::string(SlotNames[slot]) + "=" +
                                   Instruction({"x", "y", "z", "rx", "ry", "rz", "t"}, f.keywords[slot]));
      } else if (slot == 3) {
        if (Chance(80))
          add("--instruction", "neckwear=" + Instruction({"x", "y", "z", "th", "tn"}, f.keywords[slot]));
      } else if (slot == 0) {
        f.accessoryF = Chance(50);
        const int count = f.accessoryF ? 3 : 2;
        std::string own = Cased(f.accessoryF ? "f" : "v");
        // The hat's letter is drawn independently, while its count of numbers follows the
        // accessory's form; Calculate uses only the numbers, so the letter is expected not to
        // matter.
        std::string hat = Cased(std::string(1, "fvq"[Int(0, 2)]));
        for (int i = 0; i < count; ++i) {
          const Number a = Value(10), h = Value(10);
          own += Separator() + a.text;
          hat += Separator() + h.text;
          f.accessoryPoint.push_back(a.value);
          f.hatPoint.push_back(h.value);
        }
        add("--instruction", "hat-accessory=" + own);
        add("--instruction", "hat=" + hat);
      }
    }
    for (int slot = 0; slot < 16; ++slot)
      if (Chance(30)) {
        f.colors[slot] = Int(0, 511);
        add("--color", std::string(SlotNames[slot]) + "=" + std::to_string(*f.colors[slot]));
      }
    for (int slot : AngleSlots)
      if (Chance(60)) {
        const int decimals = Int(0, 5);
        long long scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        // With up to five decimals a box can hold more digits than a 32-bit float keeps, which
        // makes the narrowing in Calculate matter: 359.99999 becomes 360 there.
        const Number box = Decimal(std::uniform_int_distribution<long long>(0, 360 * scale)(rng_), decimals);
        f.boxes[slot] = box.value;
        add("--angle", std::string(SlotNames[slot]) + "=" + box.text);
      }
    return f;
  }

private:
  std::mt19937 rng_;
};

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

struct ExpectedLine {
  int color;
  M4 placement;
  std::string name;
};

// The figure by the rules, slot by slot: each chain composed first-applied-first.
std::vector<ExpectedLine> Calculate(const RandomFigure& f) {
  // The dialog negates all boxes but the left hand's and left tool's, narrowed to 32 bits.
  auto angle = [&](int slot) -> long double {
    const long double box = f.boxes[slot];
    // A box of 30 gives -30 for the right arm (8) and 30 for the left hand (6).
    return static_cast<float>(slot == 6 || slot == 7 ? box : -box);
  };
  const long double hatAcc = angle(0), hat = angle(1), head = angle(2), lArm = angle(5),
                    lHand = angle(6), lTool = angle(7), rArm = angle(8), rHand = angle(9),
                    rTool = angle(10), hips = angle(11), lLeg = angle(12), lFoot = angle(13),
                    rLeg = angle(14), rFoot = angle(15);

  // Starts from the identity and multiplies each step on the left, so keywords act in the order
  // they were written. side is the sign for the rx, ry and rz turns; turn is the tool's own angle,
  // applied after the keywords.
  auto tool = [&](int slot, long double side, long double turn) {
    M4 p = Identity4();
    if (f.oldParts) p = Ry(90) * p;
    for (const Keyword& k : f.keywords[slot]) {
      const long double v = k.values[0];
      if (k.word == "x") p = Rx(-v) * p;
      if (k.word == "y") p = Ry(-v) * p;
      if (k.word == "z") p = Rz(-v) * p;
      // About (side, 0, 0): the left hand (side -1) turns the other way.
      if (k.word == "rx") p = Rx(-side * v) * p;
      if (k.word == "ry") p = Ry(-side * v) * p;
      if (k.word == "rz") p = Rz(-side * v) * p;
      // For new parts y and z are counted from the grip point: t 0 0 0 moves the tool by (0,
      // -9.7741, -9.3739).
      if (k.word == "t")
        p = (f.oldParts ? Translation(v, k.values[1], k.values[2])
                        : Translation(v, k.values[1] - GripY, k.values[2] - GripZ)) * p;
    }
    if (f.oldParts) return Ry(turn) * p;
    // Read from the right: after the keywords, shift the grip point to the origin, turn about y,
    // shift back, then tilt. Tilting before the turn would make the tool turn about another axis.
    return GripTilt * Translation(0, -GripY, -GripZ) * Ry(turn) * Translation(0, GripY, GripZ) * p;
  };

  M4 neck = Identity4(), headOffset = Identity4();
  for (const Keyword& k : f.keywords[3]) {
    const long double v = k.values[0];
    if (k.word == "x") neck = Rx(-v) * neck;
    if (k.word == "y") neck = Ry(-v) * neck;
    if (k.word == "z") neck = Rz(-v) * neck;
    if (k.word == "tn") neck = Translation(v, k.values[1], k.values[2]) * neck;
    if (k.word == "th") headOffset = Translation(v, k.values[1], k.values[2]) * headOffset;
  }

  M4 accessory = Identity4();
  if (!f.accessoryPoint.empty()) {
    const auto& a = f.accessoryPoint;
    const auto& h = f.hatPoint;
    // f turns the accessory about its own y axis and then shifts it by hat point minus accessory
    // point: own x 1 and hat x 3 move it by 2. v turns about the x axis through the accessory
    // point, so that point lands on the hat's point at every angle.
    if (f.accessoryF)
      accessory = Translation(h[0] - a[0], h[1] - a[1], h[2] - a[2]) * Ry(hatAcc);
    else
      accessory = Translation(0, h[0] - a[0], h[1] - a[1]) * Translation(0, a[0], a[1]) * Rx(hatAcc) *
                  Translation(0, -a[0], -a[1]);
  }

  // From the right: the head turns, rises by 68 (LDraw's y points down) and tilts with the hips.
  // headOffset comes last, so it shifts along the figure's axes and is not tilted itself.
  const M4 headChain = headOffset * Rx(hips) * Translation(0, -68, 0) * Ry(head);
  std::array<M4, 16> p;
  p[2] = headChain;
  p[1] = headChain * Ry(hat);
  p[0] = headChain * Ry(hat) * accessory;
  p[3] = Rx(hips) * neck;
  p[4] = Rx(hips) * Translation(0, -44, 0);
  p[11] = Rx(hips) * Translation(0, -12, 0);
  const M4 body = Rx(hips) * Translation(0, -12, 0);
  if (!f.oldParts) {
    p[5] = body * NewLeftArmMount * Rx(lArm);
    // The hand continues the arm's chain, and the tool further down continues the hand's, so each
    // joint carries what hangs on it.
    p[6] = p[5] * NewLeftHandMount * Rz(lHand);
    p[8] = body * NewRightArmMount * Rx(rArm);
    p[9] = p[8] * NewRightHandMount * Rz(rHand);
  } else {
    p[5] = body * OldLeftShoulderOut * Rx(lArm) * OldLeftShoulderIn;
    // The shift by -4 acts before the turn, so the old hand swings about a point off its own
    // origin.
    p[6] = p[5] * OldLeftHandMount * Rx(lHand) * Translation(0, -4, 0);
    p[8] = body * OldRightShoulderOut * Rx(rArm) * OldRightShoulderIn;
    p[9] = p[8] * OldRightHandMount * Rx(rHand) * Translation(0, -4, 0);
  }
  p[7] = p[6] * tool(7, -1, lTool);
  p[10] = p[9] * tool(10, 1, rTool);
  // The hips' angle is absent here, so legs and footwear stay put while the other slots lean.
  p[12] = Rx(lLeg);
  p[13] = Rx(lLeg) * Translation(11, 28, 1) * Ry(lFoot);
  p[14] = Rx(rLeg);
  p[15] = Rx(rLeg) * Translation(-11, 28, 1) * Ry(rFoot);

  // Empty means no line unless a part was given; the arm and hand names at 5, 6, 8 and 9 depend on
  // oldParts and are filled in below.
  const std::array<const char*, 16> defaults{"", "", "3626BP01.DAT", "", "973.DAT", "", "", "",
                                             "", "", "", "970.DAT", "972.DAT", "", "971.DAT", ""};
  std::vector<ExpectedLine> lines;
  for (int slot = 0; slot < 16; ++slot) {
    std::string name = defaults[slot];
    if (slot == 5) name = f.oldParts ? "976.DAT" : "981.DAT";
    if (slot == 6 || slot == 9) name = f.oldParts ? "977.DAT" : "983.DAT";
    if (slot == 8) name = f.oldParts ? "975.DAT" : "982.DAT";
    if (f.parts[slot]) {
      const std::string& part = *f.parts[slot];
      const std::size_t dot = part.rfind('.');
      // The placement operations set the attachments' names again without their extension,
      // so these get ".DAT" whatever they came with.
      const bool setAgain = slot == 0 || slot == 3 || slot == 7 || slot == 10;
      // u9026.ldr becomes U9026.LDR as a hat but U9026.DAT as a hat accessory; 3624 becomes
      // 3624.DAT in either slot.
      const std::string base = dot == std::string::npos ? part : part.substr(0, dot);
      name = part.empty()                           ? ""
             : setAgain || dot == std::string::npos ? UpperAscii(base) + ".DAT"
                                                    : UpperAscii(part);
    }
    if (name.empty()) continue;
    const int color = f.colors[slot].value_or(slot == 2 || slot == 6 || slot == 9 ? 14 : 16);
    lines.push_back({color, p[slot], name});
  }
  return lines;
}

// Keeps empty pieces and always returns at least one, so a text that ends in the separator yields
// a last empty piece. Compare relies on both.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// The first difference between the printed figure and the calculation, or empty.
std::string Compare(const std::string& printed, const std::vector<ExpectedLine>& expected) {
  std::vector<std::string> lines = Split(printed, "\r\n");
  if (lines.back() != "") return "the text does not end in CR LF";
  lines.pop_back();
  if (lines.size() != expected.size())
    return std::to_string(lines.size()) + " lines instead of " + std::to_string(expected.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> tokens = Split(lines[n], " ");
    const ExpectedLine& e = expected[n];
    const std::string where = "line " + std::to_string(n + 1) + " \"" + lines[n] + "\": ";
    // Tokens 0 to 13 are type, colour, three positions and nine matrix cells; the two blanks leave
    // token 14 empty, and the name is token 15.
    if (tokens.size() != 16 || tokens[14] != "") return where + "not 14 numbers, two blanks and a name";
    if (tokens[0] != "1" || tokens[1] != std::to_string(e.color)) return where + "type or colour";
    if (tokens[15] != e.name) return where + "name, expected " + e.name;
    for (int i = 0; i < 12; ++i) {
      const std::string& token = tokens[static_cast<std::size_t>(2 + i)];
      double value = 0;
      // from_chars ignores the locale and takes no leading plus; the end check rejects trailing
      // characters, and "-0" is refused as a spelling.
      const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
      if (error != std::errc() || end != token.data() + token.size() || token == "-0")
        return where + "number " + token;
      const bool position = i < 3;
      // Positions sit in column 3. The matrix cells run row by row: i = 7 gives row (7 - 3) / 3 =
      // 1 and column (7 - 3) % 3 = 1.
      const long double exact = position ? e.placement[i][3] : e.placement[(i - 3) / 3][(i - 3) % 3];
      // One unit of the last written decimal place.
      const double unit = position ? 0.01 : 0.001;
      // The extra 1e-9 absorbs floating-point noise when a difference is right at one unit.
      if (std::fabs(value - static_cast<double>(exact)) > unit + 1e-9)
        return where + "number " + std::to_string(i + 1) + " is " + token + ", expected about " +
               std::to_string(static_cast<double>(exact));
    }
  }
  return "";
}

TEST(FigureCommandModelTest, RandomFiguresAgreeWithTheRules) {
  int withTools = 0, withAccessory = 0, withNeckwear = 0, oldParts = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    Generator generator(seed);
    const RandomFigure figure = generator.Make();
    std::string commandLine = "pawnsmith figure";
    // The quotes keep blanks and empty values together, so the printed line can be pasted into a
    // POSIX shell.
    for (const std::string& argument : figure.arguments) commandLine += " '" + argument + "'";

    const CommandResult result = RunFigure(figure.arguments);
    ASSERT_EQ(result.code, 0) << commandLine << "\n" << result.err;
    EXPECT_EQ(Compare(result.out, Calculate(figure)), "") << "seed " << seed << ": " << commandLine;

    // Counts a figure once when either tool got at least one keyword; a tool with an empty
    // instruction does not count.
    withTools += !figure.keywords[7].empty() || !figure.keywords[10].empty();
    withNeckwear += !figure.keywords[3].empty();
    withAccessory += !figure.accessoryPoint.empty();
    oldParts += figure.oldParts;
  }
  // The draw covers every kind of attachment and both arm variants many times.
  EXPECT_GT(withTools, 50);
  EXPECT_GT(withNeckwear, 30);
  EXPECT_GT(withAccessory, 30);
  EXPECT_GT(oldParts, 50);
}

}  // namespace
}  // namespace pawnsmith
