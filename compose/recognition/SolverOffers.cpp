// The instructions an attachment's step offers: none, the catalogue's, and one read from the
// line's transform with its turns nudged until the line writes as read.
#include "compose/recognition/SolverState.h"

#include "compose/recognition/AngleSearch.h"
#include "compose/recognition/FigureTrial.h"
#include "catalogue/read/PlacementInstructions.h"

namespace pawnsmith::solving {

namespace {

// Steps on either side of a turn that is nudged.
constexpr std::int64_t kNudgeSteps = 50;

}  // namespace

std::vector<Solver::Offer> Solver::Offers(int slot) {
  const auto index = static_cast<std::size_t>(slot);
  std::vector<Offer> offers;
  offers.push_back({[index](FigureChoices& c) { c.Instructions[index] = std::nullopt; }});
  const bool deriving = derived_ < mostDerived_;
  if (slot == SlotHatAccessory) {
    offers.back().Apply = [](FigureChoices& c) {
      c.Instructions[SlotHatAccessory] = std::nullopt;
      c.Instructions[SlotHat] = std::nullopt;
    };
    // With a catalogue, an accessory sits only on a headgear whose entry carries one.
    if (!deriving || (catalogue_ && !HeadgearCarries(choices_.Parts[SlotHat]))) return offers;
    FigureChoices atOrigin = choices_;
    atOrigin.Instructions[SlotHatAccessory] = std::string(kAccessoryAtOrigin);
    atOrigin.Instructions[SlotHat] = std::string(kAccessoryAtOrigin);
    atOrigin.Angles[SlotHatAccessory] = 0;
    const FigureTrial trial = composer_.Compose(atOrigin) ? composer_.Trial(false) : FigureTrial{};
    if (trial.Composed)
      if (const auto strings = DerivedAccessoryStrings(trial, Read(slot)))
        offers.push_back({[s = *strings](FigureChoices& c) {
                            c.Instructions[SlotHatAccessory] = s.Accessory;
                            c.Instructions[SlotHat] = s.Headgear;
                          },
                          true});
    return offers;
  }
  // The catalogue's entry was tried first; then no instruction, where the entry gave one.
  if (catalogue_ && !CatalogueEntry(slot).empty())
    offers.push_back({[index](FigureChoices& c) { c.Instructions[index] = std::string(); }});
  if (!deriving) return offers;
  FigureChoices bare = choices_;
  bare.Instructions[index] = std::string();
  bare.Angles[index] = 0;
  const FigureTrial trial = composer_.Compose(bare) ? composer_.Trial(false) : FigureTrial{};
  if (!trial.Composed) return offers;
  TurnedInstruction turned;
  if (slot == SlotNeckwear) {
    const int headSlot = Has(SlotHead) ? SlotHead : SlotHat;
    turned = DerivedNeckwear(trial, Read(slot), Has(headSlot) ? &Read(headSlot) : nullptr, headSlot);
  } else {
    turned = DerivedTool(choices_, trial, slot, Read(slot));
  }
  const std::string derived = NudgedTurns(bare, slot, turned);
  offers.push_back({[index, derived](FigureChoices& c) {
                      c.Instructions[index] = derived;
                      c.Angles[index] = 0;
                    },
                    true});
  return offers;
}

// The turns read from a written matrix, nudged until the line writes as read where they do
// not at once: a written matrix is not quite a turn, so the nearest turn may round otherwise.
std::string Solver::NudgedTurns(FigureChoices work, int slot, TurnedInstruction turned) {
  const auto index = static_cast<std::size_t>(slot);
  const auto excess = [&] {
    work.Instructions[index] = turned.Text();
    return composer_.Compose(work) ? LineExcess(composer_.Placement(slot), Read(slot)) : kNoFit;
  };
  if (excess() == 0) return turned.Text();
  for (const Extended reach : {0.1L, 0.01L, 0.001L})
    for (Extended& turn : turned.Turns) {
      const Extended start = turn;
      const AngleError along = [&](std::int64_t step) {
        turn = start + static_cast<Extended>(step - kNudgeSteps) * reach / kNudgeSteps;
        return excess();
      };
      const std::int64_t best = RefineAngle(along, kNudgeSteps, kNudgeSteps);
      turn = start + static_cast<Extended>(best - kNudgeSteps) * reach / kNudgeSteps;
    }
  return turned.Text();
}

bool Solver::HeadgearCarries(const std::string& headgear) const {
  if (headgear.empty()) return false;
  const std::string entry = HeadgearAttachment(*catalogue_, headgear);
  return !entry.empty() && entry != "Y";
}

std::string Solver::CatalogueEntry(int slot) const {
  const std::string& part = choices_.Parts[static_cast<std::size_t>(slot)];
  const std::string key = part.substr(0, part.rfind('.'));
  return slot == SlotNeckwear ? NeckwearInstruction(*catalogue_, key)
                              : ToolInstruction(*catalogue_, key);
}

}  // namespace pawnsmith::solving
