// Composing a figure for comparison with lines read.
#include "compose/recognition/FigureTrial.h"

#include <cmath>

#include "base/Errors.h"

namespace pawnsmith {

namespace {

// Positions are written with two decimals and matrix cells with three.
constexpr Extended kCellWeight = 10;
constexpr Extended kHalfPositionDecimal = 0.005L;
constexpr Extended kHalfCellDecimal = 0.0005L;
// Aims inside the rounding interval, clear of its edges.
constexpr Extended kExcessMargin = 0.8L;

}  // namespace

FigureTrial ComposeTrial(const FigureChoices& choices, const IniFile* catalogue, bool withLines) {
  TrialComposer composer(catalogue);
  if (!composer.Compose(choices)) return FigureTrial{};
  return composer.Trial(withLines);
}

// Colours and angles are left out of the comparison because Compose sets both on every call.
// Without an editor yet, nothing matches.
bool TrialComposer::SameSetUp(const FigureChoices& choices) const {
  return editor_ && choices.OldParts == setUp_.OldParts && choices.Parts == setUp_.Parts &&
         choices.Instructions == setUp_.Instructions;
}

bool TrialComposer::Compose(const FigureChoices& choices) {
  composed_ = false;
  // Counted before anything can fail, so a faulty set-up or a failed placement also uses up the
  // solver's budget.
  ++count_;
  if (!SameSetUp(choices)) {
    // A fresh editor: one set up before remembers the instructions it was given, which an
    // empty instruction would take up again.
    editor_ = std::make_unique<FigureEditor>();
    if (catalogue_) editor_->UseCatalogue(*catalogue_);
    // Kept before the choices are applied, so that a set-up that throws is remembered too: later
    // calls with the same parts and instructions fail at once through faulty_, without applying
    // them again.
    setUp_ = choices;
    faulty_ = false;
    try {
      ApplyChoices(*editor_, choices);
    } catch (const Error&) {
      faulty_ = true;
    }
  }
  if (faulty_) return false;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    editor_->SetColor(slot, choices.Colors[index]);
    editor_->SetAngle(slot, AngleDegrees(choices.Angles[index]));
  }
  // A throw here fails this composition alone. The editor and its set-up stay, so the next call
  // can try other angles on them.
  try {
    editor_->Place();
  } catch (const Error&) {
    return false;
  }
  composed_ = true;
  return true;
}

// Needs an earlier Compose, since there is no editor before it. The reference is good only until
// the next Compose, which may replace the editor.
const TDATMatrix& TrialComposer::Placement(int slot) const {
  return editor_->Figure().Slot(slot).Matrix;
}

std::string TrialComposer::Line(int slot) const {
  const TDATSubPart& element = editor_->Figure().Slot(slot);
  if (!SlotHoldsPart(element)) return "";
  return element.GetLineText();
}

FigureTrial TrialComposer::Trial(bool withLines) const {
  FigureTrial trial;
  if (!composed_) return trial;
  trial.Composed = true;
  for (int slot = 0; slot < FigureSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    trial.Placement[index] = Placement(slot);
    if (withLines) trial.Line[index] = Line(slot);
  }
  return trial;
}

Extended LineError(const TDATMatrix& placement, const TDATMatrix& read) {
  Extended sum = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      // A cell off by 0.001 thus weighs as much as a position off by 0.01: each adds 0.0001.
      const Extended d = (placement(r, c) - read(r, c)) * (c == 3 ? 1 : kCellWeight);
      sum += d * d;
    }
  return sum;
}

Extended LineExcess(const TDATMatrix& placement, const TDATMatrix& read) {
  Extended sum = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const Extended half = c == 3 ? kHalfPositionDecimal : kHalfCellDecimal;
      // A position may be off by 0.004 and a cell by 0.0004 at no cost. A position off by 0.005 is
      // 0.001 over, a fifth of its half decimal, and adds 0.04.
      const Extended over = std::fabs(placement(r, c) - read(r, c)) - kExcessMargin * half;
      if (over > 0) sum += (over / half) * (over / half);
    }
  return sum;
}

Extended PositionError(const TDATMatrix& placement, const TDATMatrix& read) {
  Extended sum = 0;
  for (int r = 0; r < 3; ++r) {
    const Extended d = placement(r, 3) - read(r, 3);
    sum += d * d;
  }
  return sum;
}

}  // namespace pawnsmith
