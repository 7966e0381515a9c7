// Drawing figures for the recognition tests.
#include "tests/compose/SeededFigures.h"

#include <vector>

#include "figure/SlotTable.h"
#include "platform/files/Files.h"

namespace pawnsmith {

const IniFile& Catalogue() {
  // Read and parsed at the first call and kept until the program ends, so references to it stay
  // valid and later calls cost nothing.
  static const IniFile catalogue =
      IniFile::FromText(files::ReadWholeFile(PAWNSMITH_SHIPPED_MINIPART));
  return catalogue;
}

std::string DrawPart(SplitMix& random, std::string_view section, bool mayBeEmpty) {
  // The number of draws varies: a slot that may not be empty skips this one, an empty result uses
  // one, and a part from such a slot uses two. What is drawn afterwards from the same generator
  // shifts accordingly.
  if (mayBeEmpty && random.Below(4) == 0) return "";
  std::vector<std::string> keys;
  for (const IniLine& line : Catalogue().SectionLines(section))
    if (line.IsEntry) keys.push_back(line.Key);
  // The catalogue's keys have no extension, the choices do. The section must hold at least one
  // entry, as there is no key to pick from an empty list.
  return keys[random.Below(keys.size())] + ".DAT";
}

std::int64_t DrawAngle(SplitMix& random) {
  constexpr std::int64_t scales[] = {kAngleUnitsPerDegree, kAngleUnitsPerDegree / 10,
                                     kAngleUnitsPerDegree / 100, kAngleUnitsPerDegree / 1000};
  // The precision is drawn first, then a multiple of it below a full turn. With tenths of a degree
  // there are 3600 steps, giving 0.0 to 359.9; the full turn itself is not drawn.
  const std::int64_t scale = scales[random.Below(4)];
  return static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(kFullTurnUnits / scale))) * scale;
}

FigureChoices DrawFigure(SplitMix& random) {
  // All slots share one generator, so the order of the draws belongs to the result. Adding,
  // removing or moving one gives other figures for the same seed from that point on.
  FigureChoices c = DefaultChoices();
  c.OldParts = random.Below(3) == 0;
  c.Parts[SlotHat] = DrawPart(random, "Hats", true);
  c.Parts[SlotHead] = DrawPart(random, "Heads", true);
  c.Parts[SlotNeckwear] = DrawPart(random, "Necks", true);
  c.Parts[SlotTorso] = DrawPart(random, "Torsos", true);
  c.Parts[SlotLeftTool] = DrawPart(random, "Tools", true);
  c.Parts[SlotRightTool] = DrawPart(random, "Tools", true);
  c.Parts[SlotHips] = DrawPart(random, "Hips", true);
  c.Parts[SlotLeftLeg] = DrawPart(random, "Left Legs", true);
  c.Parts[SlotRightLeg] = DrawPart(random, "Right Legs", true);
  c.Parts[SlotLeftFootwear] = DrawPart(random, "Shoes", true);
  c.Parts[SlotRightFootwear] = DrawPart(random, "Shoes", true);
  // An accessory of the family the headgear carries.
  const std::string hat = c.Parts[SlotHat].substr(0, c.Parts[SlotHat].find('.'));
  // "Y" marks a headgear that takes no accessory, and also stands in for an empty slot or a
  // headgear the catalogue lacks. Otherwise the first letter names the family: "v,-22,-9" takes
  // the accessories whose value starts with v.
  const std::string carries = hat.empty() ? "Y" : Catalogue().ReadString("Hats", hat, "Y");
  // The draw happens only when the headgear takes accessories, so a plain one uses up nothing
  // here.
  if (carries != "Y" && random.Below(2) == 0) {
    std::vector<std::string> family;
    for (const IniLine& line : Catalogue().SectionLines("Hat Accessories"))
      if (line.IsEntry && !line.Value.empty() && line.Value[0] == carries[0]) family.push_back(line.Key);
    if (!family.empty()) c.Parts[SlotHatAccessory] = family[random.Below(family.size())] + ".DAT";
  }
  // The hip accessory, which DrawNewSlots fills, draws nothing here: each seed gives the
  // figures it gave before the slot came.
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    if (slot == SlotHipAccessory) continue;
    // Any number from 0 to 511, whether or not the catalogue lists it as a colour. It is drawn for
    // empty slots as well, so this loop uses the generator without regard to the parts.
    c.Colors[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(random.Below(512));
    // Neckwear and torso keep the angle of the default figure.
    if (slot != SlotNeckwear && slot != SlotTorso)
      c.Angles[static_cast<std::size_t>(slot)] = DrawAngle(random);
  }
  return c;
}void DrawNewSlots(SplitMix& random, FigureChoices& c) {
  // Arms and hands are never left empty, unlike the hip accessory. DrawFigure leaves the parts of
  // these slots as the default figure has them, so calling this after it replaces no part drawn
  // there.
  c.Parts[SlotLeftArm] = DrawPart(random, "Left Arms", false);
  c.Parts[SlotRightArm] = DrawPart(random, "Right Arms", false);
  c.Parts[SlotLeftHand] = DrawPart(random, "Hands", false);
  c.Parts[SlotRightHand] = DrawPart(random, "Hands", false);
  c.Parts[SlotHipAccessory] = DrawPart(random, "Hip Accessories", true);
  // Drawn even when the accessory came out empty, which keeps the number of draws here independent
  // of that.
  c.Colors[SlotHipAccessory] = static_cast<std::int32_t>(random.Below(512));
}

bool IsArmOrHand(int slot) {
  return slot == SlotLeftArm || slot == SlotLeftHand || slot == SlotRightArm || slot == SlotRightHand;
}

}  // namespace pawnsmith
