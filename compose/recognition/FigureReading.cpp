// Reading a figure's choices from its lines along the tree of slots (FigureReading.h says how).
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Text1252.h"
#include "compose/recognition/ReaderState.h"
#include "figure/SlotTable.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith::reading {

namespace {

// Angle values of each decimal count tried, and values of one angle a reading goes back over.
constexpr int kValuesPerDecimal = 4;
// After the joint fit, whose derivatives tell which values can still work, more are looked at.
constexpr int kFittedValuesPerDecimal = 40;
// How far from the joint fit the values of an angle that no line follows alone are looked for.
constexpr Extended kUnpinnedReach = 0.05L;
// The first walk goes back over few values and spends little: most figures come back in it;
// the second starts from every angle fitted together, for lines that pin angles jointly.
constexpr int kFirstWalkValues = 2;
constexpr int kFirstWalkLeafValues = 10;
constexpr int kSecondWalkValues = 6;
// In the second walk a slot with few slots below goes back over more of its values: each costs
// little, and a line below may pin the angle to a sliver of the values its own lines allow.
constexpr int kSecondWalkLeafValues = 32;
// What one value of an angle may spend below it in the second walk, per line there.
constexpr long kShareOfLine = 150;
constexpr long kFirstWalkPlacements = 1000;
// A placement read in full, not the last one offered, may spend this part of what is left.
constexpr long kShareOfPlacement = 2;
// The angles at which a number's sinusoid is sampled (pose degrees).
constexpr std::array<float, 3> kSampleAngles{0, 90, 180};
// Positions that move less than this with an angle do not follow it.
constexpr Extended kSamePosition = 1e-9L;

}  // namespace

TDATMatrix MatrixOf(const ReadLine& line) {
  TDATMatrix m = TDATMatrix::Identity();
  const auto& v = line.Values;
  for (int row = 0; row < 3; ++row) {
    m(row, 3) = v[static_cast<std::size_t>(row)];
    for (int column = 0; column < 3; ++column)
      m(row, column) = v[static_cast<std::size_t>(kPositionNumbers + row * 3 + column)];
  }
  return m;
}

Extended UnitOf(int k) { return DecimalsOfNumber(k) == kPositionDecimals ? 0.01L : 0.001L; }

std::vector<int> Children(int slot) {
  std::vector<int> children;
  for (const SlotFacts& facts : kSlotTable)
    if (facts.Parent == slot) children.push_back(facts.Slot);
  return children;
}

bool Reader::Active(int slot) const {
  for (int other = 0; other < FigureSlotCount; ++other)
    if (Has(other) && SlotHangsFrom(other, slot)) return true;
  return false;
}

ProbeSetUp Reader::StartSetUp() const {
  ProbeSetUp setUp;
  setUp.OldParts = lines_.OldParts;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Has(slot) && SlotHasPartList(slot)) setUp.Parts[static_cast<std::size_t>(slot)] = Line(slot).File;
  setUp.Placement = placement_;
  return setUp;
}

void Reader::SetAngle(int slot, std::int64_t units) {
  const SlotFacts& facts = Facts(slot);
  units_[static_cast<std::size_t>(slot)] = units;
  const Extended degrees = AngleDegrees(units);
  SetPoseAngle(slot, facts.PoseNegated ? -degrees : degrees);
}

void Reader::SetPoseAngle(int slot, Extended poseDegrees) { pose_.*Facts(slot).PoseAngle = static_cast<float>(poseDegrees); }

Extended Reader::PoseAngle(int slot) const { return pose_.*Facts(slot).PoseAngle; }

// The lines whose numbers the slot's angle alone decides, with the ancestors' choices made:
// the slot's own line, the lines of slots below it that have no choice of their own, and the
// positions of slots below it that their own angle does not move.
std::vector<Constraint> Reader::Constraints(int slot) {
  std::vector<Constraint> constraints;
  if (Has(slot)) constraints.push_back({slot, LineNumbers::All});
  for (const int child : Children(slot)) Collect(child, constraints);
  return constraints;
}

void Reader::Collect(int slot, std::vector<Constraint>& into) {
  // An attachment's instruction is chosen at its own slot, later; the joint fit places it by the
  // catalogue's before that.
  if (SlotIsAttachment(slot) && Has(slot) && !(fittingAll_ && !probe_.SetUp().Instructions[static_cast<std::size_t>(slot)].empty()))
    return;
  if (SlotHasAngleBox(slot)) {
    if (Has(slot) && PositionIgnoresOwnAngle(slot)) into.push_back({slot, LineNumbers::Position});
    return;
  }
  if (Has(slot)) into.push_back({slot, LineNumbers::All});
  for (const int child : Children(slot)) Collect(child, into);
}

// Whether the slot's place follows its own angle, for each arm variant: known from the pose
// itself, once, by placing the slot of a plain figure at two angles. Only the body's slots ask
// (the attachments' places follow their instructions); their parts do not change it.
bool Reader::PositionIgnoresOwnAngle(int slot) const {
  static const auto ignores = [] {
    std::array<std::array<bool, FigureSlotCount>, 2> table{};
    for (const bool oldParts : {false, true}) {
      ProbeSetUp setUp;
      setUp.OldParts = oldParts;
      FigureProbe probe(setUp);
      for (int s = 0; s < FigureSlotCount; ++s) {
        if (!SlotHasAngleBox(s) || SlotIsAttachment(s)) continue;
        std::array<TDATMatrix, 2> at;
        for (int k = 0; k < 2; ++k) {
          PoseAngles pose;
          pose.*Facts(s).PoseAngle = k == 0 ? 0.0f : 90.0f;
          at[static_cast<std::size_t>(k)] = *probe.Place(s, pose);
        }
        bool same = true;
        for (int c = 0; c < 3; ++c) same = same && std::fabs(at[0](c, 3) - at[1](c, 3)) < kSamePosition;
        table[oldParts ? 1 : 0][static_cast<std::size_t>(s)] = same;
      }
    }
    return table;
  }();
  return ignores[lines_.OldParts ? 1 : 0][static_cast<std::size_t>(slot)];
}

bool Reader::Holds(const std::vector<Constraint>& constraints) {
  for (const Constraint& c : constraints) {
    const TDATMatrix* m = probe_.Place(c.Slot, pose_);
    if (!m) return false;
    if (slack_ > 0 ? !WritesNear(*m, Line(c.Slot), c.Which, slack_) : !WritesAsRead(*m, Line(c.Slot), c.Which))
      return false;
  }
  return true;
}

std::vector<NumberTrack> Reader::Tracks(int slot, const std::vector<Constraint>& constraints) {
  // Each number at the three sample angles.
  const Extended kept = PoseAngle(slot);
  std::vector<std::array<Extended, 3>> samples;
  for (std::size_t s = 0; s < kSampleAngles.size(); ++s) {
    SetPoseAngle(slot, kSampleAngles[s]);
    std::size_t n = 0;
    for (const Constraint& c : constraints) {
      const TDATMatrix* m = probe_.Place(c.Slot, pose_);
      if (!m) {
        SetPoseAngle(slot, kept);
        return {};
      }
      const auto numbers = PlacementNumbers(*m);
      const int count = c.Which == LineNumbers::All ? kLineNumbers : kPositionNumbers;
      for (int k = 0; k < count; ++k, ++n) {
        if (samples.size() <= n) samples.emplace_back();
        samples[n][s] = numbers[static_cast<std::size_t>(k)];
      }
    }
  }
  SetPoseAngle(slot, kept);
  std::vector<NumberTrack> tracks;
  std::size_t n = 0;
  for (const Constraint& c : constraints) {
    const int count = c.Which == LineNumbers::All ? kLineNumbers : kPositionNumbers;
    for (int k = 0; k < count; ++k, ++n) {
      const Extended unit = UnitOf(k);
      const Extended q = Line(c.Slot).Written[static_cast<std::size_t>(k)];
      const Extended reach = (1 + slack_) / 2;
      tracks.push_back(TrackFromSamples(samples[n][0], samples[n][1], samples[n][2], (q - reach) * unit,
                                        (q + reach) * unit, 1 / (unit * unit)));
    }
  }
  return tracks;
}

std::vector<std::int64_t> Reader::AngleValues(int slot, const std::vector<Constraint>& constraints) {
  const SlotFacts& facts = Facts(slot);
  const Extended sign = facts.PoseNegated ? -1 : 1;
  const auto& fitted = near_[static_cast<std::size_t>(slot)];
  if (constraints.empty()) {
    // No line follows the angle alone: 0 where nothing tells otherwise, else the values
    // around the angle fitted with all the lines.
    if (!fitted) return {0};
    return PlausibleUnits(sign * *fitted - kUnpinnedReach, sign * *fitted + kUnpinnedReach, sign * *fitted,
                          kFittedValuesPerDecimal);
  }
  const std::vector<NumberTrack> tracks = Tracks(slot, constraints);
  if (tracks.empty()) return {};
  // Lines that do not follow the angle (a headgear's place, for a head without a line) leave
  // it to the slots below: 0, as a person leaves a box they do not need.
  if (std::all_of(tracks.begin(), tracks.end(), [](const NumberTrack& t) { return !Swings(t); })) return {0};
  const auto range = ReadAngleRange(tracks);
  if (!range) return {};
  // Where every angle was fitted together, the values are tried nearest to that fit: the lines
  // below pin the angle closer where they follow it on a longer lever.
  const Extended near = near_[static_cast<std::size_t>(slot)].value_or(range->Fit);
  // The box turns the other way round where the pose negates it.
  const Extended low = std::min(sign * range->Low, sign * range->High);
  const Extended high = std::max(sign * range->Low, sign * range->High);
  return PlausibleUnits(low, high, sign * near, fitAngles_.empty() ? kValuesPerDecimal : kFittedValuesPerDecimal);
}

bool Reader::SolveNode(int slot) {
  if (Spent()) return false;
  const auto index = static_cast<std::size_t>(slot);
  if (!Active(slot)) {
    if (SlotHasAngleBox(slot)) SetAngle(slot, 0);
    return true;
  }
  std::vector<Offer> offers{{"", "", Source::Kept}};
  if (SlotIsAttachment(slot) && Has(slot)) offers = Offers(slot);
  const int progress = ++progress_;
  for (Offer offer : offers) {
    if (offer.From == Source::Derived) {
      const std::string derived = DerivedOffer(slot);
      if (derived.empty()) continue;
      const std::size_t cut = derived.find('\n');
      offer.Text = derived.substr(0, cut);
      if (cut != std::string::npos) offer.HatText = derived.substr(cut + 1);
    }
    if (offer.From != Source::Kept) Use(slot, offer);
    const bool derivedHere = offer.From == Source::Derived;
    derived_ += derivedHere ? 1 : 0;
    if (SlotHasAngleBox(slot)) {
      const std::vector<Constraint> constraints = Constraints(slot);
      int tried = 0;
      for (const std::int64_t units : Ordered(slot, AngleValues(slot, constraints))) {
        if (Spent()) break;
        SetAngle(slot, units);
        if (!Holds(constraints)) continue;
        if (++tried > ValuesTried(slot)) break;
        decided_[index] = true;
        // The slots below get a share of the walk for this value: a wrong value above them
        // fails them all, and their search must not spend what the next value needs.
        const long limit = walkLimit_;
        walkLimit_ = std::min(limit, probe_.Placements() + SubtreeShare(slot));
        const bool solved = SolveChildren(slot);
        walkLimit_ = limit;
        if (solved) return true;
        decided_[index] = false;
      }
    } else if (!Has(slot) || Holds({{slot, LineNumbers::All}})) {
      if (SolveChildren(slot)) return true;
    }
    derived_ -= derivedHere ? 1 : 0;
  }
  if (progress > furthest_) {
    Fail(slot, SlotIsAttachment(slot) && Has(slot)
                   ? "no placement instruction and angle put the part where the line does"
                   : Mismatch(slot));
    furthest_ = progress;
  }
  return false;
}

bool Reader::SolveChildren(int slot) {
  for (const int child : Children(slot))
    if (!SolveNode(child)) return false;
  return true;
}

void Reader::Fail(int slot, const std::string& why) {
  failedSlot_ = Has(slot) ? slot : -1;
  why_ = why;
  if (!Has(slot))
    for (int other = 0; other < FigureSlotCount; ++other)
      if (Has(other) && SlotHangsFrom(other, slot)) {
        failedSlot_ = other;
        break;
      }
}

// What keeps a slot's line from coming back, at the angle its numbers fit best.
std::string Reader::Mismatch(int slot) {
  if (!Has(slot)) return "the lines that hang from it lie beyond rounding from where the figure can put them";
  const TDATMatrix* m = probe_.Place(slot, pose_);
  if (!m) return "its instruction does not place it";
  const auto placed = PlacementNumbers(*m);
  const ReadLine& line = Line(slot);
  Extended positionOff = 0, cellOff = 0;
  for (int k = 0; k < kLineNumbers; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const Extended off = std::fabs(placed[i] - line.Values[i]) - UnitOf(k) / 2;
    Extended& worst = k < kPositionNumbers ? positionOff : cellOff;
    worst = std::max(worst, off);
  }
  if (positionOff >= cellOff && positionOff > 0)
    return "its position lies " + FormatNumber(positionOff, 3) + " beyond rounding from where the figure can put it";
  if (cellOff > 0) return "its matrix lies " + FormatNumber(cellOff, 4) + " beyond rounding from any turn the figure gives it";
  return "the lines that hang from it lie beyond rounding from where the figure can put them";
}

// What a line that no angles can give back shows, for a person to mend it.
std::string Reader::Misfit(int, int number) const {
  const bool position = number < kPositionNumbers;
  return std::string("its ") + (position ? "position" : "matrix") + " lies " +
         FormatNumber(misfitBy_, position ? 3 : 4) + " beyond rounding from where the figure can put it";
}

FigureChoices Reader::Choices() const {
  FigureChoices choices = DefaultChoices();
  choices.OldParts = lines_.OldParts;
  const ProbeSetUp& setUp = probe_.SetUp();
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (SlotHasPartList(slot)) choices.Parts[index] = Has(slot) ? Line(slot).File : "";
    if (Has(slot)) choices.Colors[index] = Line(slot).Color;
    if (SlotHasAngleBox(slot)) choices.Angles[index] = units_[index];
    choices.Instructions[index] = std::nullopt;
  }
  for (const int slot : {SlotLeftTool, SlotRightTool, SlotNeckwear, SlotHatAccessory}) {
    const auto index = static_cast<std::size_t>(slot);
    if (!Has(slot)) continue;
    switch (source_[index]) {
      case Source::None: choices.Instructions[index] = std::string(); break;
      case Source::Derived:
        choices.Instructions[index] = setUp.Instructions[index];
        if (slot == SlotHatAccessory) choices.Instructions[SlotHat] = setUp.Instructions[SlotHat];
        break;
      default: break;
    }
  }
  choices.Placement = setUp.Placement;
  return choices;
}

bool Reader::Confirm(const FigureChoices& choices, bool& rewritten) {
  std::string text;
  try {
    text = ChoicesText(choices, catalogue_);
  } catch (const std::exception& error) {
    failedSlot_ = -1;
    why_ = std::string("the figure read from the lines cannot be composed: ") + error.what();
    return false;
  }
  rewritten = false;
  std::size_t at = 0;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    if (!Has(slot)) continue;
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return false;
    const std::string_view composed(text.data() + at, end - at);
    at = end + 2;
    ReadLine again;
    LineStream(composed).Next(again);
    const ReadLine& line = Line(slot);
    // A line other programs wrote may differ in its blanks, the case of its file name and the
    // decimals of its numbers; what the numbers round to at ours must be the same.
    const char* differs = nullptr;
    if (!again.Reference || !EqualsNoCase(again.File, line.File))
      differs = "its part is not the one the figure composed again puts there";
    else if (again.Color != line.Color)
      differs = "its colour is not the one the figure composed again gives it";
    else if (again.Written != line.Written)
      differs = "its numbers are not the ones the figure composed again gives it, beyond rounding";
    if (differs) {
      failedSlot_ = slot;
      why_ = differs;
      return false;
    }
    if (composed != line.Content) rewritten = true;
  }
  return at == text.size();
}

long Reader::SubtreeShare(int slot) const {
  if (mostValuesTried_ <= kFirstWalkValues) return walkLimit_;
  int below = 0;
  for (int other = 0; other < FigureSlotCount; ++other)
    if (other != slot && Has(other) && SlotHangsFrom(other, slot)) ++below;
  return kShareOfLine * (1 + below);
}

int Reader::ValuesTried(int slot) const {
  int below = 0;
  for (int other = 0; other < FigureSlotCount; ++other)
    if (other != slot && Has(other) && SlotHangsFrom(other, slot)) ++below;
  const int leafValues = mostValuesTried_ <= kFirstWalkValues ? kFirstWalkLeafValues : kSecondWalkLeafValues;
  return std::max(mostValuesTried_, leafValues / (1 + below));
}

bool Reader::Walk(int mostValuesTried, long placements) {
  mostValuesTried_ = mostValuesTried;
  walkLimit_ = probe_.Placements() + placements;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Facts(slot).Parent == kNoParentSlot && !SolveNode(slot)) return false;
  return true;
}

void Reader::Reset() {
  probe_.Change(StartSetUp());
  decided_ = {};
  pose_ = {};
  units_ = {};
  source_ = {};
  derived_ = 0;
}

void Reader::ClearFit() {
  near_ = {};
  fitAngles_.clear();
  fitLines_.clear();
  fitDerivatives_.clear();
  fitResiduals_.clear();
  fitted_.clear();
  misfit_ = {};
  misfitLine_ = misfitNumber_ = -1;
  misfitBy_ = 0;
}

ReadingOutcome Reader::Run() {
  if (!lines_.FitPlacement && lines_.Placements.size() == 1) return ReadHere();
  const std::vector<FigurePlacement> placements = lines_.FitPlacement ? SettlePlacement() : lines_.Placements;
  ReadingOutcome outcome;
  if (placements.empty()) {
    outcome.Misfit = misfitLine_ >= 0;
    outcome.Slot = misfitLine_;
    outcome.Why = misfitLine_ >= 0 ? Misfit(misfitLine_, misfitNumber_) : "no placement puts the figure on its lines";
    outcome.Progress = furthest_;
    outcome.Decisive.fill(true);
    outcome.Placements = probe_.Placements();
    outcome.GaveUp = probe_.Placements() > budget_;
    return outcome;
  }
  // Most figures come back in the first walk at the right placement, and at a wrong one it
  // fails fast: every placement is read so first; then each in full, each but the last
  // spending at most a share of what is left, since at a wrong one that fails slowly.
  const long budget = budget_;
  for (const bool firstWalkOnly : {true, false}) {
    if (firstWalkOnly && placements.size() == 1) continue;
    for (std::size_t k = 0; k < placements.size(); ++k) {
      const long left = budget - probe_.Placements();
      const bool last = k + 1 == placements.size();
      budget_ = probe_.Placements() + (firstWalkOnly || last ? left : left / kShareOfPlacement);
      placement_ = placements[k];
      ClearFit();
      Reset();
      outcome = ReadHere(firstWalkOnly);
      if (outcome.Choices || probe_.Placements() >= budget) break;
    }
    if (outcome.Choices || probe_.Placements() >= budget) break;
  }
  budget_ = budget;
  outcome.GaveUp = !outcome.Choices && probe_.Placements() > budget_;
  if (lines_.FitPlacement) outcome.Settled = placements;
  return outcome;
}

ReadingOutcome Reader::ReadHere(bool firstWalkOnly) {
  ReadingOutcome outcome;
  deriving_ = catalogue_ == nullptr;
  bool solved = Walk(kFirstWalkValues, kFirstWalkPlacements);
  if (!solved && !firstWalkOnly && probe_.Placements() < budget_) {
    Reset();
    walkLimit_ = budget_;
    if (FitAll()) {
      Reset();
      solved = Walk(kSecondWalkValues, budget_);
      if (!solved && !deriving_ && mostDerived_ > 0 && probe_.Placements() < budget_) {
        Reset();
        deriving_ = true;
        solved = Walk(kSecondWalkValues, budget_);
      }
    } else {
      failedSlot_ = misfitLine_;
      why_ = Misfit(misfitLine_, misfitNumber_);
      outcome.Misfit = true;
    }
  }
  outcome.Placements = probe_.Placements();
  outcome.GaveUp = !solved && probe_.Placements() > budget_;
  if (solved) {
    const FigureChoices choices = Choices();
    if (Confirm(choices, outcome.Rewritten)) {
      outcome.Choices = choices;
      outcome.Derived = derived_;
      for (int slot = 0; slot < FigureSlotCount; ++slot)
        outcome.DerivedSlot[static_cast<std::size_t>(slot)] = source_[static_cast<std::size_t>(slot)] == Source::Derived;
      return outcome;
    }
    furthest_ = progress_ + 1;
  }
  outcome.Slot = failedSlot_;
  outcome.Why = why_;
  outcome.Progress = furthest_;
  // The failing line and the lines of the slots it hangs from, and the hips and torso, which
  // every reading of the rest leaves it: another reading with the same lines there fails alike.
  if (failedSlot_ < 0) {
    outcome.Decisive.fill(true);
  } else {
    for (int slot = 0; slot < FigureSlotCount; ++slot)
      outcome.Decisive[static_cast<std::size_t>(slot)] =
          SlotHangsFrom(failedSlot_, slot) || slot == SlotHips || slot == SlotTorso;
  }
  return outcome;
}

}  // namespace pawnsmith::reading

namespace pawnsmith {

ReadingOutcome ReadFigure(const FigureLines& lines, const IniFile* catalogue, long budget, int mostDerived) {
  return reading::Reader(lines, catalogue, budget, mostDerived).Run();
}

}  // namespace pawnsmith
