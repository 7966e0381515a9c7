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
#include <cstdio>
#include <cstdlib>

#include "catalogue/read/PlacementInstructions.h"
#include "compose/recognition/LinearMoves.h"
#include "figure/SlotTable.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith::reading {

namespace {

// Steps of the fit, the probe of each derivative (pose degrees) and the damping of each step.
constexpr int kFitSteps = 3;
constexpr Extended kDerivativeProbe = 1e-3L;
constexpr Extended kDamping = 1e-6L;
// A number that fits within this (halves of its last decimal) counts as fitting, and a value
// of an angle is tried only where the others could keep every fitting number within it.
constexpr Extended kFitting = 1.5L;

}  // namespace

void Reader::FitAll() {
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
  // The readings, top down.
  std::vector<int> angles;
  const std::function<void(int)> read = [&](int slot) {
    if (!Active(slot)) return;
    if (SlotHasAngleBox(slot)) {
      angles.push_back(slot);
      if (const auto fit = FitAngle(Tracks(slot, Constraints(slot)))) SetPoseAngle(slot, *fit);
    }
    for (const int child : Children(slot)) read(child);
  };
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Facts(slot).Parent == kNoParentSlot) read(slot);
  if (angles.empty()) return;

  // The lines: all of them but an attachment's without an instruction to place it by.
  std::vector<int> lines;
  for (int slot = 0; slot < FigureSlotCount; ++slot)
    if (Has(slot) && (!SlotIsAttachment(slot) || !probe_.SetUp().Instructions[static_cast<std::size_t>(slot)].empty()))
      lines.push_back(slot);
  // Each number's distance from the middle of its values, in halves of its last decimal.
  const auto measure = [&](int slot, Numbers& out) {
    const TDATMatrix* m = probe_.Place(slot, pose_);
    if (!m) return false;
    const auto values = PlacementNumbers(*m);
    for (int k = 0; k < kLineNumbers; ++k) {
      const auto i = static_cast<std::size_t>(k);
      out.push_back((values[i] - Line(slot).Written[i] * UnitOf(k)) / (UnitOf(k) / 2));
    }
    return true;
  };

  Numbers base;
  Derivatives derivatives;
  for (int step = 0; step <= kFitSteps && !Spent(); ++step) {
    base.clear();
    for (const int slot : lines)
      if (!measure(slot, base)) return;
    derivatives.assign(angles.size(), Numbers(base.size(), 0));
    for (std::size_t a = 0; a < angles.size(); ++a) {
      const Extended at = PoseAngle(angles[a]);
      SetPoseAngle(angles[a], at + kDerivativeProbe);
      // Only the lines of the angle's own slot and those below it move.
      for (std::size_t l = 0; l < lines.size(); ++l) {
        if (!SlotHangsFrom(lines[l], angles[a])) continue;
        Numbers moved;
        if (!measure(lines[l], moved)) return;
        for (std::size_t k = 0; k < moved.size(); ++k) {
          const std::size_t n = l * kLineNumbers + k;
          derivatives[a][n] = (moved[k] - base[n]) / kDerivativeProbe;
        }
      }
      SetPoseAngle(angles[a], at);
    }
    if (step == kFitSteps) break;  // the last round only measures where the fit ended
    const auto move = DampedMove(Normal(base, derivatives), kDamping);
    if (!move) return;
    for (std::size_t a = 0; a < angles.size(); ++a) SetPoseAngle(angles[a], PoseAngle(angles[a]) + (*move)[a]);
  }
  for (const int slot : angles) near_[static_cast<std::size_t>(slot)] = PoseAngle(slot);
  fitAngles_ = angles;
  fitDerivatives_ = derivatives;
  fitResiduals_ = base;
  fitted_.assign(base.size(), false);
  for (std::size_t n = 0; n < base.size(); ++n) fitted_[n] = std::fabs(base[n]) <= kFitting;
}

bool Reader::StillFits(int slot, Extended poseDegrees) const {
  if (fitAngles_.empty()) return true;
  // The residuals with the decided angles (and the slot) moved from the fit, by the derivatives.
  Numbers residuals = fitResiduals_;
  std::vector<std::size_t> free;
  for (std::size_t a = 0; a < fitAngles_.size(); ++a) {
    const int angle = fitAngles_[a];
    const auto index = static_cast<std::size_t>(angle);
    if (angle != slot && !decided_[index]) {
      free.push_back(a);
      continue;
    }
    // The same turn may be written a whole turn apart.
    const Extended moved = std::remainder((angle == slot ? poseDegrees : PoseAngle(angle)) - *near_[index], 360.0L);
    for (std::size_t n = 0; n < residuals.size(); ++n) residuals[n] += fitDerivatives_[a][n] * moved;
  }
  // The free angles' least-squares move over the fitting numbers, then the largest left.
  Derivatives byFree;
  Numbers kept;
  for (std::size_t n = 0; n < residuals.size(); ++n)
    if (fitted_[n]) kept.push_back(residuals[n]);
  for (const std::size_t a : free) {
    Numbers column;
    for (std::size_t n = 0; n < residuals.size(); ++n)
      if (fitted_[n]) column.push_back(fitDerivatives_[a][n]);
    byFree.push_back(std::move(column));
  }
  if (!byFree.empty())
    if (const auto move = DampedMove(Normal(kept, byFree), kDamping)) kept = Moved(kept, byFree, *move);
  Extended worst = 0; std::size_t at = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) if (std::fabs(kept[i]) > worst) { worst = std::fabs(kept[i]); at = i; }
  if (getenv("PS_DEBUG")) fprintf(stderr, "  still slot %d pose %.5f worst %.3f at %zu of %zu free %zu\n", slot, (double)poseDegrees, (double)worst, at, kept.size(), free.size());
  for (const Extended r : kept)
    if (std::fabs(r) > kFitting) return false;
  return true;
}

}  // namespace pawnsmith::reading
