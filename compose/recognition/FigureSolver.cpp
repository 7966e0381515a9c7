// Solving a figure's choices from its lines, step by step along the figure's chains: the legs,
// the hips (everything above the legs turns with them), each arm, the neckwear and the head
// group. A step with several instructions to offer tries them in turn and goes
// back to the next one when a later step cannot give its line back.
#include "compose/recognition/FigureSolver.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <tuple>

#include "compose/recognition/AngleSearch.h"
#include "compose/recognition/FigureTrial.h"
#include "compose/recognition/SolverState.h"

namespace pawnsmith {

namespace solving {

namespace {

// How far a shorter angle may lie from the one found where the angle moves a line: a line's
// three decimals pin an angle to a few hundredths of a degree.
constexpr std::int64_t kShortenReach = kAngleUnitsPerDegree / 5;

// Whether what an earlier step chose (its instruction, its angles and those it fitted again)
// can move a line that a later step depends on: its own lines and positions, and every line
// that the angles it fits move, since those must keep the lines that came back before. Where
// it cannot, the earlier step's other instructions would fail the later step the same way.
bool Influences(const Step& earlier, const Step& later) {
  std::array<bool, FigureSlotCount> moved{}, needed{};
  const auto add = [](std::array<bool, FigureSlotCount>& into, int slot) {
    const auto more = SlotsMovedBy(slot);
    for (std::size_t s = 0; s < into.size(); ++s) into[s] = into[s] || more[s];
  };
  if (earlier.Attachment >= 0) add(moved, earlier.Attachment);
  for (const auto* list : {&earlier.Angles, &earlier.Refine})
    for (int slot : *list) add(moved, slot);
  for (const auto* list : {&later.Angles, &later.Refine})
    for (int slot : *list) add(needed, slot);
  for (const auto* list : {&later.Lines, &later.Positions})
    for (int slot : *list) needed[static_cast<std::size_t>(slot)] = true;
  for (std::size_t s = 0; s < moved.size(); ++s)
    if (moved[s] && needed[s]) return true;
  return false;
}

}  // namespace

SolveOutcome Solver::Run() {
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Has(slot)) expected_[static_cast<std::size_t>(slot)] = lines_.Text[static_cast<std::size_t>(slot)];
  Start();
  BuildSteps();
  SolveOutcome outcome;
  const bool solved = Solve(0);
  outcome.Compositions = composer_.Count();
  outcome.GaveUp = !solved && composer_.Count() > budget_;
  if (solved) {
    outcome.Choices = choices_;
    outcome.Derived = derived_;
    outcome.DerivedSlot = derivedSlot_;
    return outcome;
  }
  outcome.Slot = failedSlot_;
  outcome.Why = why_;
  outcome.Progress = furthest_;
  // Which steps exist hangs on the hips, torso and legs; the neckwear's offsets on the head.
  for (int slot : {SlotTorso, SlotHips, SlotLeftLeg, SlotLeftFootwear, SlotRightLeg, SlotRightFootwear})
    outcome.Decisive[static_cast<std::size_t>(slot)] = true;
  if (furthest_ >= static_cast<int>(steps_.size())) {
    outcome.Decisive.fill(true);
    return outcome;
  }
  for (int k = 0; k <= furthest_ && k < static_cast<int>(steps_.size()); ++k) {
    const Step& step = steps_[static_cast<std::size_t>(k)];
    for (const auto* list : {&step.Angles, &step.Lines, &step.Positions, &step.Refine})
      for (int slot : *list) outcome.Decisive[static_cast<std::size_t>(slot)] = true;
    if (step.Attachment == SlotNeckwear) outcome.Decisive[SlotHead] = outcome.Decisive[SlotHat] = true;
  }
  return outcome;
}

void Solver::Start() {
  choices_ = DefaultChoices();
  choices_.OldParts = lines_.OldParts;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    choices_.Parts[index] = Has(slot) && !SlotIsAttachment(slot) ? PartOf(slot) : "";
    if (Has(slot)) choices_.Colors[index] = lines_.Element[index]->Color;
  }
}

void Solver::BuildSteps() {
  const auto present = [&](std::initializer_list<int> slots) {
    std::vector<int> out;
    for (int slot : slots)
      if (Has(slot)) out.push_back(slot);
    return out;
  };
  // The legs follow nothing else, so a wrong reading of the lines after the arms fails at once.
  for (const auto& [leg, foot] : {std::pair{SlotLeftLeg, SlotLeftFootwear},
                                 std::pair{SlotRightLeg, SlotRightFootwear}}) {
    // The footwear turns about its own origin, so its position follows the leg's angle alone,
    // also where no leg is worn.
    if (Has(leg) || Has(foot)) steps_.push_back({{leg}, present({leg}), -1, present({foot})});
    if (Has(foot)) steps_.push_back({{foot}, {foot}, -1, {}, {leg}});
  }
  // The new arms' positions follow the hips alone (the old ones turn about a shoulder point
  // off their origin), and so does the head's, or the headgear's in its place, unless a
  // neckwear moves them: on the longest lever, they pin the hips closest.
  std::vector<int> pins =
      lines_.OldParts ? std::vector<int>{} : std::vector<int>{SlotLeftArm, SlotRightArm};
  if (!Has(SlotNeckwear) && (Has(SlotHead) || Has(SlotHat)))
    pins.push_back(Has(SlotHead) ? SlotHead : SlotHat);
  steps_.push_back({{SlotHips}, present({SlotHips, SlotTorso}), -1, pins});
  if (lines_.OldParts && !Has(SlotHips) && !Has(SlotTorso)) steps_.back() = {{SlotHips, SlotLeftArm}, {SlotLeftArm}, -1};
  // Both arms before the hands: the hips may still move for the second arm (the first turning
  // back by as much), which a hand accepted before would forbid.
  for (const int arm : {SlotLeftArm, SlotRightArm}) {
    // The new hand turns about its own origin, so its position follows the arm alone.
    const int hand = arm == SlotLeftArm ? SlotLeftHand : SlotRightHand;
    steps_.push_back({{arm}, {arm}, -1, lines_.OldParts ? std::vector<int>{} : std::vector<int>{hand},
                      {SlotHips}});
  }
  for (const auto& [arm, hand, tool] : {std::tuple{SlotLeftArm, SlotLeftHand, SlotLeftTool},
                                        std::tuple{SlotRightArm, SlotRightHand, SlotRightTool}}) {
    steps_.push_back({{hand}, {hand}, -1, {}, {arm, SlotHips}});
    if (Has(tool)) steps_.push_back({{tool}, {tool}, tool, {}, {arm, hand}});
  }
  // The head's offsets are the neckwear's, and the head (or the headgear in its place) turns
  // about its own origin: the instruction that puts it where its line does is the likeliest.
  if (Has(SlotNeckwear))
    steps_.push_back({{}, {SlotNeckwear}, SlotNeckwear, {}, {},
                      Has(SlotHead) ? std::vector<int>{SlotHead} : present({SlotHat})});
  if (Has(SlotHead)) steps_.push_back({{SlotHead}, {SlotHead}, -1, {}, {SlotHips}});
  if (Has(SlotHat)) steps_.push_back({{SlotHat}, {SlotHat}, -1, {}, {SlotHips, SlotHead}});
  if (Has(SlotHatAccessory))
    steps_.push_back({{SlotHatAccessory}, {SlotHatAccessory}, SlotHatAccessory, {},
                      {SlotHat, SlotHead}});
}

bool Solver::Solve(std::size_t index) {
  if (composer_.Count() > budget_) return false;
  if (index == steps_.size()) return Finish(static_cast<int>(index));
  const Step& step = steps_[index];
  if (step.Attachment >= 0)
    choices_.Parts[static_cast<std::size_t>(step.Attachment)] = PartOf(step.Attachment);
  const FigureChoices before = choices_;
  std::vector<Offer> offers;
  if (step.Attachment >= 0)
    offers = Offers(step.Attachment);
  else
    offers.push_back({[](FigureChoices&) {}});
  // A wrong instruction never gives the line back, however long its angles are searched:
  // with several on offer, each is first fitted quickly, and searched at length only when
  // no quick fit held.
  std::vector<bool> triedAfter(offers.size(), false);
  for (const bool thorough : {offers.size() == 1, true}) {
    for (std::size_t k = 0; k < offers.size(); ++k) {
      if (triedAfter[k]) continue;
      choices_ = before;
      offers[k].Apply(choices_);
      if (FitAngles(step, thorough)) {
        triedAfter[k] = true;
        const std::size_t acceptedBefore = accepted_.size();
        accepted_.insert(accepted_.end(), step.Lines.begin(), step.Lines.end());
        const auto attachment = static_cast<std::size_t>(std::max(step.Attachment, 0));
        const auto useDerived = [&](bool used) {
          if (!offers[k].Derived) return;
          derived_ += used ? 1 : -1;
          derivedSlot_[attachment] = used;
        };
        useDerived(true);
        if (Solve(index + 1)) return true;
        useDerived(false);
        accepted_.resize(acceptedBefore);
        // A later step failed on lines that this step's choice does not move.
        if (failedStep_ < steps_.size() && !Influences(step, steps_[failedStep_])) {
          choices_ = before;
          return false;
        }
      } else {
        failedStep_ = index;
      }
      if (thorough && static_cast<int>(index) > furthest_) Fail(static_cast<int>(index), step);
    }
    if (thorough) break;
  }
  choices_ = before;
  return false;
}

void Solver::Fail(int index, const Step& step) {
  furthest_ = index;
  failedSlot_ = step.Lines.empty() ? step.Positions.front() : step.Lines.front();
  why_ = step.Attachment >= 0
             ? "no placement instruction and angle put the part where the line does"
             : "no angle of at most five decimals gives the line back";
}

bool Solver::Finish(int index) {
  failedStep_ = steps_.size();
  const FigureTrial trial =
      composer_.Compose(choices_) ? composer_.Trial() : FigureTrial{};
  if (trial.Composed && trial.Line == expected_) {
    ShortenAngles();
    return true;
  }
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

// Every angle with the fewest decimals that still gives the whole figure back.
// Values further off cannot give back lines of three decimals that the angle moves.
void Solver::ShortenAngles() {
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    // The lines the angle moves first: a shorter value that fails mostly fails there.
    const auto moved = SlotsMovedBy(slot);
    std::vector<int> order;
    for (const bool first : {true, false})
      for (int s = 0; s < FigureSlotCount; ++s)
        if (moved[static_cast<std::size_t>(s)] == first) order.push_back(s);
    const bool movesALine = std::any_of(order.begin(), order.end(), [&](int s) {
      return moved[static_cast<std::size_t>(s)] && Has(s);
    });
    const std::int64_t value = choices_.Angles[index];
    for (const std::int64_t shorter : ShorterDecimals(value)) {
      std::int64_t apart = std::llabs(shorter - value) % kFullTurnUnits;
      apart = std::min(apart, kFullTurnUnits - apart);
      if (movesALine && apart > kShortenReach) continue;
      FigureChoices work = choices_;
      work.Angles[index] = shorter;
      if (composer_.Compose(work) && SameLines(order)) {
        choices_ = work;
        break;
      }
    }
  }
}

}  // namespace solving

SolveOutcome SolveFigure(const SlotLines& lines, const IniFile* catalogue, long budget,
                         int mostDerived) {
  return solving::Solver(lines, catalogue, budget, mostDerived).Run();
}

}  // namespace pawnsmith
