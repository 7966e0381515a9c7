// Solving a figure's choices from its lines, step by step along the figure's chains: the hips
// first (everything above the legs turns with them), then each arm, the neckwear, the head
// group and the legs. A step with several instructions to offer tries them in turn and goes
// back to the next one when a later step cannot give its line back.
#include "compose/FigureSolver.h"

#include <functional>
#include <vector>

#include "compose/AngleSearch.h"
#include "compose/DerivedInstructions.h"
#include "compose/FigureTrial.h"
#include "config/PlacementInstructions.h"

namespace pawnsmith {

namespace {

struct Step {
  std::vector<int> Angles;  // the angle boxes this step fits (none, one or two)
  std::vector<int> Lines;   // the slots whose lines must come back
  int Attachment = -1;      // the slot whose instruction the step chooses, or -1
};

class Solver {
public:
  Solver(const SlotLines& lines, const IniFile* catalogue)
      : lines_(lines), catalogue_(catalogue) {}

  SolveOutcome Run() {
    Start();
    BuildSteps();
    SolveOutcome outcome;
    if (Solve(0)) {
      outcome.Choices = choices_;
      return outcome;
    }
    outcome.Slot = failedSlot_;
    outcome.Why = why_;
    outcome.Progress = furthest_;
    return outcome;
  }

private:
  bool Has(int slot) const { return lines_.Element[static_cast<std::size_t>(slot)] != nullptr; }
  const TDATMatrix& Read(int slot) const {
    return lines_.Element[static_cast<std::size_t>(slot)]->Matrix;
  }

  void Start() {
    choices_ = DefaultChoices();
    choices_.OldParts = lines_.OldParts;
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const auto index = static_cast<std::size_t>(slot);
      choices_.Parts[index] = Has(slot) ? lines_.Element[index]->FullFileName() : "";
      if (Has(slot)) choices_.Colors[index] = lines_.Element[index]->Color;
    }
  }

  void BuildSteps() {
    const auto present = [&](std::initializer_list<int> slots) {
      std::vector<int> out;
      for (int slot : slots)
        if (Has(slot)) out.push_back(slot);
      return out;
    };
    const bool hipsAlone = Has(SlotHips) || Has(SlotTorso);
    if (hipsAlone)
      steps_.push_back({{SlotHips}, present({SlotHips, SlotTorso}), -1});
    else
      steps_.push_back({{SlotHips, SlotLeftArm}, {SlotLeftArm}, -1});
    if (hipsAlone) steps_.push_back({{SlotLeftArm}, {SlotLeftArm}, -1});
    steps_.push_back({{SlotLeftHand}, {SlotLeftHand}, -1});
    if (Has(SlotLeftTool)) steps_.push_back({{SlotLeftTool}, {SlotLeftTool}, SlotLeftTool});
    steps_.push_back({{SlotRightArm}, {SlotRightArm}, -1});
    steps_.push_back({{SlotRightHand}, {SlotRightHand}, -1});
    if (Has(SlotRightTool)) steps_.push_back({{SlotRightTool}, {SlotRightTool}, SlotRightTool});
    if (Has(SlotNeckwear)) steps_.push_back({{}, {SlotNeckwear}, SlotNeckwear});
    if (Has(SlotHead)) steps_.push_back({{SlotHead}, {SlotHead}, -1});
    if (Has(SlotHat)) steps_.push_back({{SlotHat}, {SlotHat}, -1});
    if (Has(SlotHatAccessory))
      steps_.push_back({{SlotHatAccessory}, {SlotHatAccessory}, SlotHatAccessory});
    for (const auto& [leg, foot] : {std::pair{SlotLeftLeg, SlotLeftFootwear},
                                   std::pair{SlotRightLeg, SlotRightFootwear}}) {
      if (Has(leg)) steps_.push_back({{leg}, {leg}, -1});
      if (Has(foot))
        steps_.push_back(Has(leg) ? Step{{foot}, {foot}, -1} : Step{{leg, foot}, {foot}, -1});
    }
  }

  // The instructions a step offers, each as the change it makes to the choices.
  using Offer = std::function<void(FigureChoices&)>;
  std::vector<Offer> Offers(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    std::vector<Offer> offers;
    offers.push_back([index](FigureChoices& c) { c.Instructions[index] = std::nullopt; });
    if (slot == SlotHatAccessory) {
      offers.back() = [](FigureChoices& c) {
        c.Instructions[SlotHatAccessory] = std::nullopt;
        c.Instructions[SlotHat] = std::nullopt;
      };
      FigureChoices atOrigin = choices_;
      atOrigin.Instructions[SlotHatAccessory] = std::string(kAccessoryAtOrigin);
      atOrigin.Instructions[SlotHat] = std::string(kAccessoryAtOrigin);
      atOrigin.Angles[SlotHatAccessory] = 0;
      const FigureTrial trial = ComposeTrial(atOrigin, catalogue_, false);
      if (trial.Composed)
        if (const auto strings = DerivedAccessoryStrings(trial, Read(slot)))
          offers.push_back([s = *strings](FigureChoices& c) {
            c.Instructions[SlotHatAccessory] = s.Accessory;
            c.Instructions[SlotHat] = s.Headgear;
          });
      return offers;
    }
    // The catalogue's entry was tried first; then no instruction, where the entry gave one.
    if (catalogue_ && !CatalogueEntry(slot).empty())
      offers.push_back([index](FigureChoices& c) { c.Instructions[index] = std::string(); });
    FigureChoices bare = choices_;
    bare.Instructions[index] = std::string();
    bare.Angles[index] = 0;
    const FigureTrial trial = ComposeTrial(bare, catalogue_, false);
    if (!trial.Composed) return offers;
    std::string derived;
    if (slot == SlotNeckwear) {
      const int headSlot = Has(SlotHead) ? SlotHead : SlotHat;
      derived = DerivedNeckwearInstruction(trial, Read(slot), Has(headSlot) ? &Read(headSlot) : nullptr,
                                           headSlot);
    } else {
      derived = DerivedToolInstruction(choices_, trial, slot, Read(slot));
    }
    offers.push_back([index, derived](FigureChoices& c) {
      c.Instructions[index] = derived;
      c.Angles[index] = 0;
    });
    return offers;
  }

  std::string CatalogueEntry(int slot) const {
    const std::string& part = choices_.Parts[static_cast<std::size_t>(slot)];
    const std::string key = part.substr(0, part.rfind('.'));
    return slot == SlotNeckwear ? NeckwearInstruction(*catalogue_, key)
                                : ToolInstruction(*catalogue_, key);
  }

  bool LinesMatch(const FigureChoices& choices, const std::vector<int>& slots) {
    const FigureTrial trial = ComposeTrial(choices, catalogue_);
    if (!trial.Composed) return false;
    for (int slot : slots)
      if (trial.Line[static_cast<std::size_t>(slot)] !=
          lines_.Text[static_cast<std::size_t>(slot)])
        return false;
    return true;
  }

  Extended Error(const FigureChoices& choices, const std::vector<int>& slots) {
    const FigureTrial trial = ComposeTrial(choices, catalogue_, false);
    if (!trial.Composed) return 1e30L;
    Extended sum = 0;
    for (int slot : slots) sum += LineError(trial.Placement[static_cast<std::size_t>(slot)], Read(slot));
    return sum;
  }

  bool FitAngles(const Step& step) {
    if (step.Angles.empty()) return LinesMatch(choices_, step.Lines);
    FigureChoices work = choices_;
    const auto set = [&](std::size_t which, std::int64_t units) {
      work.Angles[static_cast<std::size_t>(step.Angles[which])] = units;
    };
    if (step.Angles.size() == 1) {
      const auto found = SearchAngle(
          [&](std::int64_t u) { set(0, u); return Error(work, step.Lines); },
          [&](std::int64_t u) { set(0, u); return LinesMatch(work, step.Lines); });
      if (!found) return false;
      set(0, *found);
    } else {
      const auto found = SearchAnglePair(
          [&](std::int64_t a, std::int64_t b) { set(0, a); set(1, b); return Error(work, step.Lines); },
          [&](std::int64_t a, std::int64_t b) { set(0, a); set(1, b); return LinesMatch(work, step.Lines); });
      if (!found) return false;
      set(0, found->first);
      set(1, found->second);
    }
    choices_ = work;
    return true;
  }

  bool Solve(std::size_t index) {
    if (index == steps_.size()) return Finish(static_cast<int>(index));
    const Step& step = steps_[index];
    const FigureChoices before = choices_;
    std::vector<Offer> offers;
    if (step.Attachment >= 0)
      offers = Offers(step.Attachment);
    else
      offers.push_back([](FigureChoices&) {});
    for (const Offer& offer : offers) {
      choices_ = before;
      offer(choices_);
      if (FitAngles(step) && Solve(index + 1)) return true;
      if (static_cast<int>(index) > furthest_) Fail(static_cast<int>(index), step);
    }
    choices_ = before;
    return false;
  }

  void Fail(int index, const Step& step) {
    furthest_ = index;
    failedSlot_ = step.Lines.front();
    why_ = step.Attachment >= 0
               ? "no placement instruction and angle put the part where the line does"
               : "no angle of at most five decimals gives the line back";
  }

  bool Finish(int index) {
    const FigureTrial trial = ComposeTrial(choices_, catalogue_);
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const auto i = static_cast<std::size_t>(slot);
      if (trial.Composed && trial.Line[i] == lines_.Text[i]) continue;
      if (index >= furthest_) {
        furthest_ = index;
        failedSlot_ = slot;
        why_ = Has(slot) ? "the whole figure composed again does not give the line back"
                         : "the figure composed again has a line there that the run lacks";
      }
      return false;
    }
    return true;
  }

  const SlotLines& lines_;
  const IniFile* catalogue_;
  FigureChoices choices_;
  std::vector<Step> steps_;
  int furthest_ = -1;
  int failedSlot_ = -1;
  std::string why_;
};

}  // namespace

SolveOutcome SolveFigure(const SlotLines& lines, const IniFile* catalogue) {
  return Solver(lines, catalogue).Run();
}

}  // namespace pawnsmith
