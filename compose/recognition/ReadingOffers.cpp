// The instructions an attachment's slot offers: the catalogue's, none where the catalogue has
// one, and one read from the line's transform, made when the reading reaches the slot.
#include "compose/recognition/ReaderState.h"

#include <cmath>

#include "catalogue/read/PlacementInstructions.h"
#include "compose/recognition/DerivedInstructions.h"
#include "figure/SlotTable.h"
#include "ldraw/PartFileName.h"

namespace pawnsmith::reading {

namespace {
// Steps on either side of a turn that is nudged, and the excess of a placement that fails.
constexpr int kNudgeSteps = 10;
// The excess (squares of halves of the last decimal beyond rounding) worth nudging at most.
constexpr Extended kMostNudged = 100;
constexpr Extended kNoNudge = 1e30L;
// Positions are written with two decimals and matrix cells with three; a nudge aims inside the
// rounding interval, clear of its edges.
constexpr Extended kHalfPositionDecimal = 0.005L;
constexpr Extended kHalfCellDecimal = 0.0005L;
constexpr Extended kExcessMargin = 0.8L;

// How far a slot's numbers lie outside the reach of the numbers read, each measured against
// half its last written decimal (with the margin): 0 where every number writes as read.
Extended LineExcess(const TDATMatrix& placement, const TDATMatrix& read) {
  Extended sum = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const Extended half = c == 3 ? kHalfPositionDecimal : kHalfCellDecimal;
      const Extended over = std::fabs(placement(r, c) - read(r, c)) - kExcessMargin * half;
      if (over > 0) sum += (over / half) * (over / half);
    }
  return sum;
}

}  // namespace

std::vector<Offer> Reader::Offers(int slot) {
  std::vector<Offer> offers;
  const std::string key(PartKey(Line(slot).File));
  if (slot == SlotHatAccessory) {
    offers.push_back({"", "", Source::Catalogue});
    if (catalogue_) {
      const std::string hat(PartKey(probe_.SetUp().Parts[SlotHat]));
      const std::string carries = hat.empty() ? "" : HeadgearAttachment(*catalogue_, hat);
      offers.back().Text = AccessoryInstruction(*catalogue_, key);
      offers.back().HatText = carries;
      // With a catalogue, an accessory sits only on a headgear whose entry carries one.
      if (carries.empty() || carries == "Y") offers.clear();
    }
  } else {
    const std::string entry = !catalogue_ ? ""
                              : slot == SlotNeckwear ? NeckwearInstruction(*catalogue_, key)
                                                     : ToolInstruction(*catalogue_, key);
    offers.push_back({entry, "", Source::Catalogue});
    if (!entry.empty()) offers.push_back({"", "", Source::None});
  }
  // A derived offer is made when it is reached, from the slots above as placed then.
  if (derived_ < mostDerived_) {
    const auto index = static_cast<std::size_t>(slot);
    if (misfit_[index])
      offers.insert(offers.begin(), {"", "", Source::Derived});
    else if (deriving_)
      offers.push_back({"", "", Source::Derived});
  }
  return offers;
}

void Reader::Use(int slot, const Offer& offer) {
  ProbeSetUp setUp = probe_.SetUp();
  setUp.Instructions[static_cast<std::size_t>(slot)] = offer.Text;
  if (slot == SlotHatAccessory) setUp.Instructions[SlotHat] = offer.HatText;
  probe_.Change(setUp);
  source_[static_cast<std::size_t>(slot)] = offer.From;
}

// An instruction read from the line's transform: the tool's or the neckwear's turns and moves
// from where it lands without one, the accessory's strings from where it sits unturned.
std::string Reader::DerivedOffer(int slot) {
  ProbeSetUp bare = probe_.SetUp();
  const auto index = static_cast<std::size_t>(slot);
  const PoseAngles kept = pose_;
  if (SlotHasAngleBox(slot)) SetPoseAngle(slot, 0);
  std::string derived;
  if (slot == SlotHatAccessory) {
    bare.Instructions[index] = std::string(kAccessoryAtOrigin);
    bare.Instructions[SlotHat] = std::string(kAccessoryAtOrigin);
    probe_.Change(bare);
    if (const TDATMatrix* atOrigin = probe_.Place(slot, pose_))
      if (const auto strings = DerivedAccessoryStrings(*atOrigin, MatrixOf(Line(slot))))
        derived = strings->Accessory + '\n' + strings->Headgear;
  } else {
    bare.Instructions[index].clear();
    probe_.Change(bare);
    if (const TDATMatrix* m = probe_.Place(slot, pose_)) {
      const TDATMatrix placed = *m;
      TurnedInstruction turned;
      if (slot == SlotNeckwear) {
        const int headSlot = Has(SlotHead) ? SlotHead : SlotHat;
        const TDATMatrix* head = Has(headSlot) ? probe_.Place(headSlot, pose_) : nullptr;
        const TDATMatrix headRead = Has(headSlot) ? MatrixOf(Line(headSlot)) : TDATMatrix::Identity();
        turned = DerivedNeckwear(placed, MatrixOf(Line(slot)), head ? &headRead : nullptr, head ? *head : placed);
      } else {
        turned = DerivedTool(lines_.OldParts, placed, MatrixOf(Line(slot)));
      }
      derived = NudgedTurns(slot, turned);
    }
  }
  pose_ = kept;
  return derived;
}

// The turns read from a written matrix, nudged until the line writes as read where they do not
// at once: a written matrix is not quite a turn, so the nearest turn may round otherwise.
std::string Reader::NudgedTurns(int slot, TurnedInstruction turned) {
  ProbeSetUp work = probe_.SetUp();
  const auto index = static_cast<std::size_t>(slot);
  const TDATMatrix read = MatrixOf(Line(slot));
  const auto excess = [&] {
    work.Instructions[index] = turned.Text();
    probe_.Change(work);
    const TDATMatrix* m = probe_.Place(slot, pose_);
    return m ? LineExcess(*m, read) : kNoNudge;
  };
  Extended best = excess();
  // A line far off is not a matter of rounding: the angles above it are wrong.
  if (best > kMostNudged) return turned.Text();
  for (const Extended reach : {0.1L, 0.01L, 0.001L}) {
    for (Extended& turn : turned.Turns) {
      if (best == 0 || Spent()) return turned.Text();
      const Extended start = turn;
      Extended bestTurn = start;
      for (int step = -kNudgeSteps; step <= kNudgeSteps; ++step) {
        turn = start + step * reach / kNudgeSteps;
        const Extended e = excess();
        if (e < best) {
          best = e;
          bestTurn = turn;
        }
      }
      turn = bestTurn;
    }
  }
  return turned.Text();
}

}  // namespace pawnsmith::reading
