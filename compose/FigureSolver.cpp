// Solving a figure's choices from its lines, step by step along the figure's chains: the legs,
// the hips (everything above the legs turns with them), each arm, the neckwear and the head
// group. A step with several instructions to offer tries them in turn and goes
// back to the next one when a later step cannot give its line back.
#include "compose/FigureSolver.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <vector>

#include "compose/AngleSearch.h"
#include "compose/DerivedInstructions.h"
#include "compose/FigureTrial.h"
#include "config/PlacementInstructions.h"
#include "ldraw/LineTokens.h"

namespace pawnsmith {

namespace {

// The brackets a step's angles are fitted again in, together with those it refines.
constexpr std::array<std::int64_t, 6> kRefineReaches{50000, 5000, 500, 50000, 5000, 500};
constexpr std::array<std::int64_t, 3> kExcessReaches{500, 200, 50};
// Steps on either side of a turn that is nudged.
constexpr std::int64_t kNudgeSteps = 50;
// How far apart the moves of an angle fitted before lie (in angle units).
constexpr std::int64_t kRefineProbe = 20;
constexpr std::int64_t kRefineProbes = 25;
constexpr std::int64_t kOwnProbe = 200;
constexpr std::int64_t kOwnProbes = 3;

// Walking the values of an angle fitted before that keep its lines: the first step, how far
// at most, and how close the edge is found.
constexpr std::int64_t kEdgeStep = 25;
constexpr std::int64_t kEdgeReach = 20000;
constexpr std::int64_t kEdgeResolution = 5;
// How many values of that interval are tried, and how the step's own angle is fitted for each.
constexpr std::int64_t kIntervalSamples = 40;
constexpr std::int64_t kOwnReach = 60000;
constexpr std::int64_t kOwnExcessReach = 500;
constexpr std::int64_t kOwnNearStep = 10;
constexpr std::int64_t kOwnNear = 10;

// The error of a composition that failed: worse than any fit.
constexpr Extended kNoFit = 1e30L;

// Whether two lines place their parts at the same written position (tokens 2 to 4).
bool SamePosition(std::string_view a, std::string_view b) {
  const LineTokens ta = TokenizeLine(a), tb = TokenizeLine(b);
  if (ta.Count < 5 || tb.Count < 5) return false;
  for (int i = 2; i <= 4; ++i)
    if (ta.At(i) != tb.At(i)) return false;
  return true;
}

struct Step {
  std::vector<int> Angles;  // the angle boxes this step fits (none, one or two)
  std::vector<int> Lines;   // the slots whose lines must come back
  int Attachment = -1;      // the slot whose instruction the step chooses, or -1
  // Slots further along the chain whose positions the step's angles alone decide: they pin
  // the angles closer than the step's own lines do, on a longer lever.
  std::vector<int> Positions = {};
  // Angles fitted before whose lines do not pin them as closely as this step's line does: they
  // are fitted again together with the step's own, against every line that came back so far.
  std::vector<int> Refine = {};
};

class Solver {
public:
  Solver(const SlotLines& lines, const IniFile* catalogue)
      : lines_(lines), catalogue_(catalogue) {}

  SolveOutcome Run() {
    for (int slot = 0; slot < FigureSlotCount; ++slot)
      if (Has(slot)) expected_[static_cast<std::size_t>(slot)] = lines_.Text[static_cast<std::size_t>(slot)];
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
      choices_.Parts[index] = Has(slot) && !IsAttachment(slot) ? PartOf(slot) : "";
      if (Has(slot)) choices_.Colors[index] = lines_.Element[index]->Color;
    }
  }

  // Attachments join the figure at their own step: until then an instruction of theirs that
  // does not fit could only spoil the steps before.
  static bool IsAttachment(int slot) {
    return slot == SlotHatAccessory || slot == SlotNeckwear || slot == SlotLeftTool ||
           slot == SlotRightTool;
  }
  std::string PartOf(int slot) const {
    return lines_.Element[static_cast<std::size_t>(slot)]->FullFileName();
  }

  void BuildSteps() {
    const auto present = [&](std::initializer_list<int> slots) {
      std::vector<int> out;
      for (int slot : slots)
        if (Has(slot)) out.push_back(slot);
      return out;
    };
    // The legs follow nothing else, so a wrong reading of the lines after the arms fails at once.
    for (const auto& [leg, foot] : {std::pair{SlotLeftLeg, SlotLeftFootwear},
                                   std::pair{SlotRightLeg, SlotRightFootwear}}) {
      if (Has(leg)) steps_.push_back({{leg}, {leg}, -1, present({foot})});
      if (Has(foot))
        steps_.push_back(Has(leg) ? Step{{foot}, {foot}, -1, {}, {leg}}
                                  : Step{{leg, foot}, {foot}, -1});
    }
    // The new arms' positions follow the hips alone (the old ones turn about a shoulder point
    // off their origin).
    steps_.push_back({{SlotHips}, present({SlotHips, SlotTorso}), -1,
                      lines_.OldParts ? std::vector<int>{} : std::vector<int>{SlotLeftArm, SlotRightArm}});
    if (lines_.OldParts && !Has(SlotHips) && !Has(SlotTorso)) steps_.back() = {{SlotHips, SlotLeftArm}, {SlotLeftArm}, -1};
    for (const auto& [arm, hand, tool] : {std::tuple{SlotLeftArm, SlotLeftHand, SlotLeftTool},
                                          std::tuple{SlotRightArm, SlotRightHand, SlotRightTool}}) {
      // The new hand turns about its own origin, so its position follows the arm alone.
      steps_.push_back({{arm}, {arm}, -1, lines_.OldParts ? std::vector<int>{} : std::vector<int>{hand},
                        {SlotHips}});
      steps_.push_back({{hand}, {hand}, -1, {},
                        {arm, SlotHips}});
      if (Has(tool)) steps_.push_back({{tool}, {tool}, tool, {}, {arm, hand}});
    }
    if (Has(SlotNeckwear)) steps_.push_back({{}, {SlotNeckwear}, SlotNeckwear});
    if (Has(SlotHead)) steps_.push_back({{SlotHead}, {SlotHead}, -1, {}, {SlotHips}});
    if (Has(SlotHat)) steps_.push_back({{SlotHat}, {SlotHat}, -1, {}, {SlotHips, SlotHead}});
    if (Has(SlotHatAccessory))
      steps_.push_back({{SlotHatAccessory}, {SlotHatAccessory}, SlotHatAccessory, {},
                        {SlotHat, SlotHead}});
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
    TurnedInstruction turned;
    if (slot == SlotNeckwear) {
      const int headSlot = Has(SlotHead) ? SlotHead : SlotHat;
      turned = DerivedNeckwear(trial, Read(slot), Has(headSlot) ? &Read(headSlot) : nullptr, headSlot);
    } else {
      turned = DerivedTool(choices_, trial, slot, Read(slot));
    }
    const std::string derived = NudgedTurns(bare, slot, turned);
    offers.push_back([index, derived](FigureChoices& c) {
      c.Instructions[index] = derived;
      c.Angles[index] = 0;
    });
    return offers;
  }

  // The turns read from a written matrix, nudged until the line writes as read where they do
  // not at once: a written matrix is not quite a turn, so the nearest turn may round otherwise.
  std::string NudgedTurns(FigureChoices work, int slot, TurnedInstruction turned) {
    const auto index = static_cast<std::size_t>(slot);
    const auto excess = [&] {
      work.Instructions[index] = turned.Text();
      const FigureTrial trial = ComposeTrial(work, catalogue_, false);
      return trial.Composed ? LineExcess(trial.Placement[index], Read(slot)) : kNoFit;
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

  std::string CatalogueEntry(int slot) const {
    const std::string& part = choices_.Parts[static_cast<std::size_t>(slot)];
    const std::string key = part.substr(0, part.rfind('.'));
    return slot == SlotNeckwear ? NeckwearInstruction(*catalogue_, key)
                                : ToolInstruction(*catalogue_, key);
  }

  // Every line that came back so far and the step's own lines and positions.
  bool LinesMatch(const FigureChoices& choices, const Step& step) {
    const FigureTrial trial = ComposeTrial(choices, catalogue_);
    if (!trial.Composed) return false;
    const auto same = [&](int slot) {
      return trial.Line[static_cast<std::size_t>(slot)] == lines_.Text[static_cast<std::size_t>(slot)];
    };
    for (int slot : step.Lines)
      if (!same(slot)) return false;
    for (int slot : accepted_)
      if (!same(slot)) return false;
    for (int slot : step.Positions)
      if (!SamePosition(trial.Line[static_cast<std::size_t>(slot)],
                        lines_.Text[static_cast<std::size_t>(slot)]))
        return false;
    return true;
  }

  // Least squares, or with excess how far the numbers lie outside what writes as read.
  Extended Error(const FigureChoices& choices, const Step& step, bool withAccepted,
                 bool excess = false) {
    const FigureTrial trial = ComposeTrial(choices, catalogue_, false);
    if (!trial.Composed) return kNoFit;
    Extended sum = 0;
    const auto add = [&](int slot) {
      const TDATMatrix& placement = trial.Placement[static_cast<std::size_t>(slot)];
      sum += excess ? LineExcess(placement, Read(slot)) : LineError(placement, Read(slot));
    };
    for (int slot : step.Lines) add(slot);
    if (withAccepted)
      for (int slot : accepted_) add(slot);
    for (int slot : step.Positions)
      sum += PositionError(trial.Placement[static_cast<std::size_t>(slot)], Read(slot));
    return sum;
  }

  bool FitAngles(const Step& step) {
    if (step.Angles.empty()) return LinesMatch(choices_, step);
    FigureChoices work = choices_;
    const auto angle = [&](int slot) -> std::int64_t& {
      return work.Angles[static_cast<std::size_t>(slot)];
    };
    const int own = step.Angles.front();
    if (step.Angles.size() == 1) {
      angle(own) = FitAngle([&](std::int64_t u) { angle(own) = u; return Error(work, step, false); });
    } else {
      const int other = step.Angles.back();
      const auto [a, b] = FitAnglePair([&](std::int64_t u, std::int64_t v) {
        angle(own) = u;
        angle(other) = v;
        return Error(work, step, false);
      });
      angle(own) = a;
      angle(other) = b;
    }
    // The step's angles and those it refines, each in turn, in ever narrower brackets.
    std::vector<int> free = step.Angles;
    free.insert(free.end(), step.Refine.begin(), step.Refine.end());
    for (const std::int64_t reach : kRefineReaches)
      for (int slot : free)
        angle(slot) = RefineAngle([&](std::int64_t u) { angle(slot) = u; return Error(work, step, true); },
                                  angle(slot), reach);
    // The least-squares fit may lie just outside what writes every line as read; the excess
    // is flat zero inside, so a few more turns of the angles move into it.
    const AngleMatch matches = [&](std::int64_t u) {
      angle(own) = u;
      return LinesMatch(work, step);
    };
    if (matches(angle(own))) {
      choices_ = work;
      return true;
    }
    for (const std::int64_t reach : kExcessReaches)
      for (int slot : free)
        angle(slot) = RefineAngle(
            [&](std::int64_t u) { angle(slot) = u; return Error(work, step, true, true); },
            angle(slot), reach);
    std::optional<std::int64_t> found = MatchNear(angle(own), matches);
    // The lines of a longer chain may pin an angle fitted before closer than its fit: each such
    // angle is moved a little too.
    const std::int64_t fit = angle(own);
    for (int slot : step.Refine) {
      if (found) break;
      found = SearchAlongRefined(work, step, own, slot);
    }
    for (int slot : step.Refine) {
      if (found) break;
      const std::int64_t start = angle(slot);
      for (std::int64_t k = 1; k <= kRefineProbes && !found; ++k)
        for (const std::int64_t moved : {start + k * kRefineProbe, start - k * kRefineProbe}) {
          angle(slot) = NormalisedAngle(moved);
          for (std::int64_t j = -kOwnProbes; j <= kOwnProbes && !found; ++j)
            if (matches(NormalisedAngle(fit + j * kOwnProbe))) found = NormalisedAngle(fit + j * kOwnProbe);
          if (found) break;
        }
      if (!found) angle(slot) = start;
    }
    if (!found) return false;
    angle(own) = *found;
    choices_ = work;
    return true;
  }

  // Whether every line that came back so far still does.
  bool AcceptedMatch(const FigureChoices& choices) {
    const FigureTrial trial = ComposeTrial(choices, catalogue_);
    if (!trial.Composed) return false;
    for (int slot : accepted_)
      if (trial.Line[static_cast<std::size_t>(slot)] != lines_.Text[static_cast<std::size_t>(slot)])
        return false;
    return true;
  }

  // The edge of the angles of slot that keep the accepted lines, walking from a value that
  // does in direction (+1 or -1): steps that double until a line breaks, then halved.
  std::int64_t AcceptedEdge(FigureChoices work, int slot, std::int64_t anchor, int direction) {
    std::int64_t& angle = work.Angles[static_cast<std::size_t>(slot)];
    std::int64_t inside = 0, outside = 0;
    for (std::int64_t reach = kEdgeStep;; reach *= 2) {
      angle = NormalisedAngle(anchor + direction * reach);
      if (!AcceptedMatch(work)) {
        outside = reach;
        break;
      }
      inside = reach;
      if (reach >= kEdgeReach) return anchor + direction * inside;
    }
    while (outside - inside > kEdgeResolution) {
      const std::int64_t middle = (inside + outside) / 2;
      angle = NormalisedAngle(anchor + direction * middle);
      (AcceptedMatch(work) ? inside : outside) = middle;
    }
    return anchor + direction * inside;
  }

  // A line further along a chain can pin an angle fitted before closer than that angle's own
  // line: the values of the earlier angle that keep its lines are walked, nearest the joint
  // fit first, and for each the step's own angle is fitted again and tried.
  std::optional<std::int64_t> SearchAlongRefined(FigureChoices& work, const Step& step, int own,
                                                  int slot) {
    const auto index = static_cast<std::size_t>(slot);
    const std::int64_t anchor = choices_.Angles[index];
    FigureChoices probe = choices_;
    probe.Angles[static_cast<std::size_t>(own)] = work.Angles[static_cast<std::size_t>(own)];
    if (!AcceptedMatch(choices_)) return std::nullopt;
    const std::int64_t low = AcceptedEdge(choices_, slot, anchor, -1);
    const std::int64_t high = AcceptedEdge(choices_, slot, anchor, +1);
    // The joint fit, unwrapped next to the anchor and held inside the interval.
    std::int64_t joint = work.Angles[index];
    if (joint - anchor > kFullTurnUnits / 2) joint -= kFullTurnUnits;
    if (anchor - joint > kFullTurnUnits / 2) joint += kFullTurnUnits;
    joint = std::clamp(joint, low, high);
    const std::int64_t stride = std::max<std::int64_t>(kEdgeResolution, (high - low) / kIntervalSamples);
    std::vector<std::int64_t> candidates;
    for (std::int64_t value = low; value <= high; value += stride) candidates.push_back(value);
    std::stable_sort(candidates.begin(), candidates.end(), [&](std::int64_t a, std::int64_t b) {
      return std::llabs(a - joint) < std::llabs(b - joint);
    });
    const std::int64_t ownStart = work.Angles[static_cast<std::size_t>(own)];
    for (const std::int64_t value : candidates) {
      probe.Angles[index] = NormalisedAngle(value);
      std::int64_t& mine = probe.Angles[static_cast<std::size_t>(own)];
      mine = RefineAngle([&](std::int64_t u) { mine = u; return Error(probe, step, false); },
                         ownStart, kOwnReach);
      mine = RefineAngle([&](std::int64_t u) { mine = u; return Error(probe, step, false, true); },
                         mine, kOwnExcessReach);
      const std::int64_t centre = mine;
      for (std::int64_t k = 0; k <= kOwnNear; ++k)
        for (const std::int64_t units : {centre + k * kOwnNearStep, centre - k * kOwnNearStep}) {
          mine = NormalisedAngle(units);
          if (LinesMatch(probe, step)) {
            work = probe;
            return mine;
          }
          if (k == 0) break;
        }
    }
    return std::nullopt;
  }

  // Every angle with the fewest decimals that still gives the whole figure back.
  void ShortenAngles() {
    for (int slot = 0; slot < FigureSlotCount; ++slot) {
      const auto index = static_cast<std::size_t>(slot);
      for (const std::int64_t shorter : ShorterDecimals(choices_.Angles[index])) {
        FigureChoices work = choices_;
        work.Angles[index] = shorter;
        if (ComposeTrial(work, catalogue_).Line == expected_) {
          choices_ = work;
          break;
        }
      }
    }
  }

  bool Solve(std::size_t index) {
    if (index == steps_.size()) return Finish(static_cast<int>(index));
    const Step& step = steps_[index];
    if (step.Attachment >= 0)
      choices_.Parts[static_cast<std::size_t>(step.Attachment)] = PartOf(step.Attachment);
    const FigureChoices before = choices_;
    std::vector<Offer> offers;
    if (step.Attachment >= 0)
      offers = Offers(step.Attachment);
    else
      offers.push_back([](FigureChoices&) {});
    for (const Offer& offer : offers) {
      choices_ = before;
      offer(choices_);
      if (FitAngles(step)) {
        const std::size_t acceptedBefore = accepted_.size();
        accepted_.insert(accepted_.end(), step.Lines.begin(), step.Lines.end());
        if (Solve(index + 1)) return true;
        accepted_.resize(acceptedBefore);
      }
      if (static_cast<int>(index) > furthest_) Fail(static_cast<int>(index), step);
    }
    choices_ = before;
    return false;
  }

  void Fail(int index, const Step& step) {
    furthest_ = index;
    failedSlot_ = step.Lines.empty() ? step.Positions.front() : step.Lines.front();
    why_ = step.Attachment >= 0
               ? "no placement instruction and angle put the part where the line does"
               : "no angle of at most five decimals gives the line back";
  }

  bool Finish(int index) {
    const FigureTrial trial = ComposeTrial(choices_, catalogue_);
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

  const SlotLines& lines_;
  const IniFile* catalogue_;
  FigureChoices choices_;
  std::vector<Step> steps_;
  std::vector<int> accepted_;  // the slots whose lines came back in the steps so far
  std::array<std::string, FigureSlotCount> expected_;  // the lines read, empty for none
  int furthest_ = -1;
  int failedSlot_ = -1;
  std::string why_;
};

}  // namespace

SolveOutcome SolveFigure(const SlotLines& lines, const IniFile* catalogue) {
  return Solver(lines, catalogue).Run();
}

}  // namespace pawnsmith
