// Every angle fitted together. Walking the tree, each angle is read from the lines it alone
// moves, and its values are tried nearest to that reading; where a slot's lines pin the angle of
// a slot above it closer than that slot's own lines do (a tool held far out pins the arm and
// hand that carry it, an old arm turning about its shoulder pins the hips), the nearest values
// of the slot above may all fail below. Fitting every angle at once to every line, by a few
// steps of damped least squares from the readings, gives each angle as closely as all the lines
// tell it, and the second walk tries the values nearest to that.
#include "compose/recognition/ReaderState.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "catalogue/read/PlacementInstructions.h"
#include "compose/recognition/FigureFrame.h"
#include "compose/recognition/LinearMoves.h"
#include "compose/recognition/PlacementAlgebra.h"
#include "figure/SlotTable.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith::reading {

namespace {

// Steps of the fit and the probe of each derivative (pose degrees).
constexpr int kFitSteps = 4;
// The step from which the attachments that came near take part.
constexpr int kAttachmentsJoin = 2;
constexpr Extended kDerivativeProbe = 1e-3L;
// The turns of the coarse round for an angle that no line follows alone.
constexpr int kCoarseSteps = 24;
// A number that fits within this (halves of its last decimal) counts as fitting, and a value
// of an angle is tried only where the others could keep every fitting number within it.
constexpr Extended kFitting = 1.5L;
// A value the fit's derivatives leave further than this from writing every such number as read
// is not tried: the derivatives' least squares spreads what a value could keep within 1.
constexpr Extended kStillFits = 3.0L;
constexpr Extended kStillFitsAlone = 1.2L;
constexpr Extended kStillFitsPerAngle = 0.2L;
// An attachment's line that the fit leaves this far off is not placed by the catalogue's
// instruction.
constexpr Extended kMisfit = 4.0L;
// From this step of the fit on, a line that lies further off than kRobust (halves of its last
// decimal) weighs less.
constexpr int kRobustFrom = 2;
constexpr Extended kRobust = 2.0L;

}  // namespace

// An angle that no line follows alone (the hips of a figure with old arms and neither hips nor
// torso): each turn of a coarse round tried, with the slots right below read at it, and the one
// their lines fit best taken.
Extended Reader::CoarseRead(int slot) {
  std::vector<int> below;
  for (const int child : Children(slot))
    if (SlotHasAngleBox(child) && Has(child) && !SlotIsAttachment(child)) below.push_back(child);
  if (below.empty()) return 0;
  Extended best = 0, bestError = -1;
  for (int step = 0; step < kCoarseSteps; ++step) {
    const Extended at = step * 360.0L / kCoarseSteps;
    SetPoseAngle(slot, at);
    Extended error = 0;
    for (const int child : below) {
      if (const auto fit = FitAngle(Tracks(child, {{child, LineNumbers::All}}))) SetPoseAngle(child, *fit);
      const TDATMatrix* m = probe_.Place(child, pose_);
      if (!m) continue;
      const auto values = PlacementNumbers(*m);
      for (int k = 0; k < kLineNumbers; ++k) {
        const Extended off = (values[static_cast<std::size_t>(k)] - Line(child).Values[static_cast<std::size_t>(k)]) / UnitOf(k);
        error += off * off;
      }
    }
    if (bestError < 0 || error < bestError) {
      bestError = error;
      best = at;
    }
  }
  return best;
}

namespace {

// The weights with each line that lies further off than kRobust weighed down in proportion
// (Huber's), so that one line typed over leaves the others where they fit, and stands out.
Numbers Robust(const Numbers& residuals, const Numbers& weight) {
  Numbers robust = weight;
  for (std::size_t line = 0; line < residuals.size(); line += kLineNumbers) {
    Extended worst = 0;
    for (std::size_t k = line; k < line + kLineNumbers; ++k)
      if (weight[k] > 0) worst = std::max(worst, std::fabs(residuals[k]));
    if (worst <= kRobust) continue;
    for (std::size_t k = line; k < line + kLineNumbers; ++k) robust[k] *= kRobust / worst;
  }
  return robust;
}

}  // namespace

bool Reader::FitAll(bool placementToo) {
  // The attachments by the catalogue's instruction, where it has one: most sit by theirs.
  if (catalogue_) {
    ProbeSetUp setUp = probe_.SetUp();
    for (const int slot : {SlotLeftTool, SlotRightTool, SlotNeckwear})
      if (Has(slot)) {
        const std::string key(PartKey(Line(slot).File));
        setUp.Instructions[static_cast<std::size_t>(slot)] =
            slot == SlotNeckwear ? NeckwearInstruction(*catalogue_, key) : ToolInstruction(*catalogue_, key);
      }
    probe_.Change(setUp);
  }
  // Only the neckwear's head offsets tell a turn of the placement about the figure's x axis from
  // the same turn of the hips and the legs.
  const bool turnAboutX = placementToo && SplitShows() && SettleSplit();
  // The readings, top down.
  fittingAll_ = true;
  std::vector<int> angles;
  const std::function<void(int, bool)> read = [&](int slot, bool first) {
    if (!Active(slot)) return;
    if (SlotHasAngleBox(slot)) {
      if (first) angles.push_back(slot);
      const std::vector<Constraint> constraints = Constraints(slot);
      if (constraints.empty())
        SetPoseAngle(slot, CoarseRead(slot));
      else if (const auto fit = FitAngle(Tracks(slot, constraints)))
        SetPoseAngle(slot, *fit);
    }
    for (const int child : Children(slot)) read(child, first);
  };
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Facts(slot).Parent == kNoParentSlot) read(slot, true);
  fittingAll_ = false;
  if (angles.empty() && !placementToo) return true;

  // The lines: all of them but an attachment's without an instruction to place it by.
  std::vector<int> lines;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Has(slot) && (!SlotIsAttachment(slot) || !probe_.SetUp().Instructions[static_cast<std::size_t>(slot)].empty()))
      lines.push_back(slot);

  // The attachments join the fit only where their lines come near with the catalogue's
  // instruction: a wrong one would pull every angle above it off.
  Numbers weight(lines.size() * kLineNumbers, 1);
  const auto belowAttachment = [&](int slot) {
    for (int s = 0; s < FigureSlotCount; ++s)
      if (SlotIsAttachment(s) && Has(s) && SlotHangsFrom(slot, s)) return true;
    return false;
  };
  for (std::size_t l = 0; l < lines.size(); ++l)
    if (belowAttachment(lines[l]))
      for (std::size_t k = 0; k < kLineNumbers; ++k) weight[l * kLineNumbers + k] = 0;
  // (The neckwear's instruction also places the head group: a wrong one leaves those out too.)
  const auto belowMisfit = [&](int slot) {
    for (int s = 0; s < FigureSlotCount; ++s)
      if (misfit_[static_cast<std::size_t>(s)] && SlotHangsFrom(slot, s)) return true;
    return false;
  };
  const auto admitAttachments = [&](const Numbers& residuals) {
    // An attachment misfits where its line, or a line that hangs from it, lies far off.
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (!SlotIsAttachment(lines[l])) continue;
      Extended worst = 0;
      for (std::size_t below = 0; below < lines.size(); ++below)
        if (SlotHangsFrom(lines[below], lines[l]))
          for (std::size_t k = 0; k < kLineNumbers; ++k)
            worst = std::max(worst, std::fabs(residuals[below * kLineNumbers + k]));
      misfit_[static_cast<std::size_t>(lines[l])] = worst > kMisfit;
    }
    for (std::size_t l = 0; l < lines.size(); ++l)
      for (std::size_t k = 0; k < kLineNumbers; ++k) weight[l * kLineNumbers + k] = belowMisfit(lines[l]) ? 0 : 1;
  };

  Numbers base;
  Derivatives derivatives;
  for (int step = 0; step <= kFitSteps && !Spent(); ++step) {
    // The attachments' lines join where the body now fits: what hangs from them is read
    // again first, from where the fit has put the body.
    if (step == kAttachmentsJoin) {
      fittingAll_ = true;
      for (int slot = 0; slot < FigureSlotCount; ++slot)
        if (SlotIsAttachment(slot) && Has(slot) && !misfit_[static_cast<std::size_t>(slot)]) read(slot, false);
      fittingAll_ = false;
    }
    base.clear();
    for (const int slot : lines)
      if (!AppendLineOffsets(slot, base)) return !placementToo;
    derivatives.assign(angles.size() + (placementToo ? kPlacementMoves : 0), Numbers(base.size(), 0));
    for (std::size_t a = 0; a < angles.size(); ++a) {
      const Extended at = PoseAngle(angles[a]);
      SetPoseAngle(angles[a], at + kDerivativeProbe);
      // Only the lines of the angle's own slot and those below it move.
      for (std::size_t l = 0; l < lines.size(); ++l) {
        if (!SlotHangsFrom(lines[l], angles[a])) continue;
        Numbers moved;
        if (!AppendLineOffsets(lines[l], moved)) return true;
        for (std::size_t k = 0; k < moved.size(); ++k) {
          const std::size_t n = l * kLineNumbers + k;
          derivatives[a][n] = (moved[k] - base[n]) / kDerivativeProbe;
        }
      }
      SetPoseAngle(angles[a], at);
    }
    // The placement moves every line.
    for (int p = 0; placementToo && p < kPlacementMoves; ++p) {
      if (p == 0 && !turnAboutX) continue;
      TDATMatrix turn = placementTurn_;
      std::array<Extended, 3> at = placementAt_;
      if (p < 3)
        turn = TurnedAbout(turn, p, kPlacementProbe);
      else
        at[static_cast<std::size_t>(p - 3)] += kPlacementProbe;
      PlaceFigure(turn, at);
      Numbers moved;
      for (const int slot : lines)
        if (!AppendLineOffsets(slot, moved)) {
          PlaceFigure(placementTurn_, placementAt_);
          return !placementToo;
        }
      Numbers& column = derivatives[angles.size() + static_cast<std::size_t>(p)];
      for (std::size_t n = 0; n < moved.size(); ++n) column[n] = (moved[n] - base[n]) / kPlacementProbe;
    }
    if (placementToo) PlaceFigure(placementTurn_, placementAt_);
    if (step == kAttachmentsJoin) admitAttachments(base);
    if (step == kFitSteps) break;  // the last round only measures where the fit ended
    const auto move = DampedMove(Normal(base, derivatives, step < kRobustFrom ? weight : Robust(base, weight)), kDamping);
    if (!move) return !placementToo;
    for (std::size_t a = 0; a < angles.size(); ++a) SetPoseAngle(angles[a], PoseAngle(angles[a]) + (*move)[a]);
    if (placementToo) {
      const std::size_t first = angles.size();
      for (int axis = 0; axis < 3; ++axis)
        placementTurn_ = TurnedAbout(placementTurn_, axis, (*move)[first + static_cast<std::size_t>(axis)]);
      for (std::size_t c = 0; c < 3; ++c) placementAt_[c] += (*move)[first + 3 + c];
      PlaceFigure(placementTurn_, placementAt_);
    }
  }
  // The budget ran out before the first round measured.
  if (base.size() != lines.size() * kLineNumbers) return !placementToo;
  fitted_.assign(base.size(), false);
  for (std::size_t n = 0; n < base.size(); ++n) fitted_[n] = weight[n] > 0 && std::fabs(base[n]) <= kFitting;
  // A line of the body that no angles put near where it is read is not a figure's line: a
  // number typed over, a part that is something else. Least squares spreads what one line
  // misses over the others, so the line that stays furthest off is the one singled out.
  Extended furthest = kMisfit;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (SlotIsAttachment(lines[l]) || belowMisfit(lines[l])) continue;
    for (std::size_t k = 0; k < kLineNumbers; ++k)
      if (const Extended off = std::fabs(base[l * kLineNumbers + k]); off > furthest) {
        furthest = off;
        misfitLine_ = lines[l];
        misfitNumber_ = static_cast<int>(k);
        misfitBy_ = (off - 1) * UnitOf(static_cast<int>(k)) / 2;
      }
  }
  if (misfitLine_ >= 0) return false;
  for (const int slot : angles) near_[static_cast<std::size_t>(slot)] = PoseAngle(slot);
  fitAngles_ = angles;
  fitLines_ = lines;
  fitDerivatives_ = derivatives;
  fitResiduals_ = base;
  return true;
}

std::vector<Extended> Reader::FitsLeft(int slot, const std::vector<Extended>& poseDegrees, int& freeAngles) const {
  std::vector<Extended> left(poseDegrees.size(), 0);
  if (fitAngles_.empty()) return left;
  // Only the lines below the slot follow its value, and only the angles below it can still
  // move to keep them: the rest of the figure is the same for every value.
  std::vector<std::size_t> numbers;
  for (std::size_t n = 0; n < fitted_.size(); ++n)
    if (fitted_[n] && SlotHangsFrom(fitLines_[n / kLineNumbers], slot)) numbers.push_back(n);
  if (numbers.empty()) return left;
  Numbers base(numbers.size(), 0);
  for (std::size_t i = 0; i < numbers.size(); ++i) base[i] = fitResiduals_[numbers[i]];
  std::vector<std::size_t> free;
  std::size_t own = fitAngles_.size();
  for (std::size_t a = 0; a < fitAngles_.size(); ++a) {
    const int angle = fitAngles_[a];
    const auto index = static_cast<std::size_t>(angle);
    if (angle == slot) {
      own = a;
    } else if (SlotHangsFrom(angle, slot) && !decided_[index]) {
      free.push_back(a);
    } else if (decided_[index]) {
      // The same turn may be written a whole turn apart.
      const Extended moved = std::remainder(PoseAngle(angle) - *near_[index], 360.0L);
      for (std::size_t i = 0; i < numbers.size(); ++i) base[i] += fitDerivatives_[a][numbers[i]] * moved;
    }
  }
  freeAngles = static_cast<int>(free.size());
  if (own == fitAngles_.size()) return left;
  // The free angles' least squares: one set of equations for every value.
  Derivatives byFree;
  for (const std::size_t a : free) {
    Numbers column(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) column[i] = fitDerivatives_[a][numbers[i]];
    byFree.push_back(std::move(column));
  }
  // The residuals are linear in the slot's move, and so is what the free angles' least squares
  // leaves of them: what it leaves of the base and of the slot's own derivatives, once each.
  Numbers byOwn(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) byOwn[i] = fitDerivatives_[own][numbers[i]];
  const auto leftOf = [&](Numbers residuals) {
    if (!byFree.empty())
      if (const auto move = DampedMove(Normal(residuals, byFree), kDamping)) residuals = Moved(residuals, byFree, *move);
    return residuals;
  };
  const Numbers baseLeft = leftOf(base), ownLeft = leftOf(byOwn);
  const auto ownIndex = static_cast<std::size_t>(slot);
  for (std::size_t v = 0; v < poseDegrees.size(); ++v) {
    const Extended moved = std::remainder(poseDegrees[v] - *near_[ownIndex], 360.0L);
    for (std::size_t i = 0; i < numbers.size(); ++i)
      left[v] = std::max(left[v], std::fabs(baseLeft[i] + moved * ownLeft[i]));
  }
  return left;
}

std::vector<std::int64_t> Reader::Ordered(int slot, std::vector<std::int64_t> values) {
  if (fitAngles_.empty()) return values;
  const SlotFacts& facts = Facts(slot);
  struct Scored {
    int Decimals;
    Extended Left;
    std::int64_t Units;
  };
  std::vector<Extended> poses;
  for (const std::int64_t units : values) {
    const Extended degrees = AngleDegrees(units);
    poses.push_back(static_cast<float>(facts.PoseNegated ? -degrees : degrees));
  }
  int freeAngles = 0;
  const std::vector<Extended> left = FitsLeft(slot, poses, freeAngles);
  // Least squares over few free angles tells closely what they can still do; over many it
  // spreads what a value could keep within its rounding, so the bar is lower with fewer.
  const Extended bar = std::min(kStillFits, kStillFitsAlone + kStillFitsPerAngle * freeAngles);
  std::vector<Scored> scored;
  for (std::size_t v = 0; v < values.size(); ++v)
    if (left[v] <= bar) scored.push_back({AngleDecimals(values[v]), left[v], values[v]});
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    return a.Decimals != b.Decimals ? a.Decimals < b.Decimals : a.Left < b.Left;
  });
  values.clear();
  for (const Scored& s : scored) values.push_back(s.Units);
  return values;
}

}  // namespace pawnsmith::reading
