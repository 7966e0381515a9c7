#pragma once
// The state of reading one figure's choices from its lines, shared by the files that carry out
// its jobs: the walk along the tree of slots and the choice of each angle (FigureReading.cpp),
// the instructions an attachment offers (ReadingOffers.cpp), and an angle fitted together with
// the angles of the slots it carries, where their lines pin it closer than its own (JointFit.cpp).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compose/recognition/AngleReading.h"
#include "compose/recognition/DerivedInstructions.h"
#include "compose/recognition/FigureProbe.h"
#include "compose/recognition/FigureReading.h"
#include "compose/recognition/LinearMoves.h"

namespace pawnsmith::reading {

// The placement's own moves while it is fitted: turns about its x, y and z axes (radians), then
// moves along the model's axes (units). A turn about its x axis is the same as the same turn of
// the hips and the legs for every slot but the headgear, which turns about the model's up:
// without a headgear, the damping keeps the guess's.
inline constexpr int kPlacementMoves = 6;
inline constexpr Extended kPlacementProbe = 1e-5L;
// The damping of each step of a least-squares fit.
inline constexpr Extended kDamping = 1e-6L;

enum class Source { Kept, Catalogue, None, Derived };

// What an attachment is placed by; for the accessory also the hat's string.
struct Offer {
  std::string Text;
  std::string HatText;
  Source From = Source::Kept;
};

struct Constraint {
  int Slot;
  LineNumbers Which;
};

// The slots that hang straight from the slot in the table.
std::vector<int> Children(int slot);
// A read line's placement as a matrix.
TDATMatrix MatrixOf(const ReadLine& line);
// One unit of the last decimal the figure writes number k with.
Extended UnitOf(int k);

class Reader {
public:
  Reader(const FigureLines& lines, const IniFile* catalogue, long budget, int mostDerived)
      : lines_(lines),
        catalogue_(catalogue),
        budget_(budget),
        mostDerived_(mostDerived),
        placement_(lines.Placements.front()),
        probe_(StartSetUp()) {}

  ReadingOutcome Run();

private:
  bool Has(int slot) const { return lines_.Line[static_cast<std::size_t>(slot)] != nullptr; }
  const ReadLine& Line(int slot) const { return *lines_.Line[static_cast<std::size_t>(slot)]; }
  bool Active(int slot) const;
  ProbeSetUp StartSetUp() const;
  bool Spent() const { return probe_.Placements() > std::min(budget_, walkLimit_); }

  // The walk (FigureReading.cpp).
  bool SolveNode(int slot);
  bool SolveChildren(int slot);
  void SetAngle(int slot, std::int64_t units);
  void SetPoseAngle(int slot, Extended poseDegrees);
  Extended PoseAngle(int slot) const;
  std::vector<Constraint> Constraints(int slot);
  void Collect(int slot, std::vector<Constraint>& into);
  bool PositionIgnoresOwnAngle(int slot) const;
  // Each constraint number as a sinusoid of the slot's angle; empty where a slot fails to place.
  std::vector<NumberTrack> Tracks(int slot, const std::vector<Constraint>& constraints);
  std::vector<std::int64_t> AngleValues(int slot, const std::vector<Constraint>& constraints);
  bool Holds(const std::vector<Constraint>& constraints);
  void Fail(int slot, const std::string& why);
  std::string Mismatch(int slot);
  std::string Misfit(int slot, int number) const;
  FigureChoices Choices() const;
  bool Confirm(const FigureChoices& choices, bool& rewritten);

  // The attachments (ReadingOffers.cpp).
  std::vector<Offer> Offers(int slot);
  void Use(int slot, const Offer& offer);
  std::string DerivedOffer(int slot);
  std::string NudgedTurns(int slot, TurnedInstruction turned);

  // Fitting together (JointFit.cpp): every angle read top down from its own lines, then all of
  // them fitted together to every line (attachments by the catalogue's instruction), into
  // near_ (pose degrees), which the second walk tries values nearest to.
  // False where a body line lies too far from anywhere the angles can put it to be a figure's
  // (misfitLine_ and misfitNumber_ then tell which).
  // placementToo: the figure's placement is fitted as well, turned and moved.
  bool FitAll(bool placementToo = false);
  // The figure's placement (PlacementFit.cpp).
  // The probe's figure placed by the turn and the move.
  void PlaceFigure(const TDATMatrix& turn, const std::array<Extended, 3>& at);
  // Each number of the slot's line as placed now, appended as its distance from the middle of
  // the written number's values, in halves of its last decimal; false where it does not place.
  bool AppendLineOffsets(int slot, Numbers& out);
  // The placement fitted to the lines from the guess, written as a person would have given it,
  // the likeliest first; empty where the lines are too far from a figure's.
  std::vector<FigurePlacement> SettlePlacement();
  // The placement's turn about the figure's x axis, against the hips' angle, from where the
  // head group stands; false where the head stands alike at every such turn (it is then left).
  bool SettleSplit();
  // The placement alone fitted to every line, the angles and instructions held as they are,
  // then moved to where every line writes as read; false where some line fails to place.
  bool RefitPlacement();
  // Whether the lines tell that turn: a neckwear that moves the head and a line of the head group.
  bool SplitShows() const;
  Extended CoarseRead(int slot);
  // How far, by the derivatives of the fit, the angles below and after the slot could still
  // put the lines that fitted from where they write as read (in halves of their last decimals),
  // once the slot takes each pose angle and the angles decided so far are held: 0 without a fit.
  // freeAngles: how many angles below the slot were left to move.
  std::vector<Extended> FitsLeft(int slot, const std::vector<Extended>& poseDegrees, int& freeAngles) const;
  // The values in the order to try them: by decimals, and within a count by FitLeft (or as
  // given without a fit); the values the fit rules out are dropped.
  std::vector<std::int64_t> Ordered(int slot, std::vector<std::int64_t> values);
  // The whole walk, once: false where it failed. Values tried per angle at most.
  bool Walk(int mostValuesTried, long placements);
  // The values of the slot's angle the walk goes back over at most.
  int ValuesTried(int slot) const;
  // The placements the slots below may spend for one value of the slot's angle.
  long SubtreeShare(int slot) const;
  void Reset();
  // Forgets the joint fit, for a reading at another placement.
  void ClearFit();
  // The reading at the placement set: the walks, the joint fit between them, the confirmation;
  // or the first walk alone.
  ReadingOutcome ReadHere(bool firstWalkOnly = false);

  const FigureLines& lines_;
  const IniFile* catalogue_;
  long budget_;
  int mostDerived_;
  FigurePlacement placement_;  // where the figure is read as standing
  FigureProbe probe_;
  // The placement while it is fitted: its turn and its move.
  TDATMatrix placementTurn_ = TDATMatrix::Identity();
  std::array<Extended, 3> placementAt_{};
  // How far beyond rounding a line may lie and still hold (halves of its last decimal): more
  // than none only while a fitted placement is not yet close enough for the lines' rounding.
  Extended slack_ = 0;
  PoseAngles pose_{};
  std::array<std::int64_t, FigureSlotCount> units_{};
  std::array<Source, FigureSlotCount> source_{};
  int derived_ = 0;
  std::array<std::optional<Extended>, FigureSlotCount> near_{};
  // The fit's angles, each number's residual there (in halves of its last decimal) and their
  // derivatives by each angle, and the numbers that fitted; the angles the walk has decided.
  std::vector<int> fitAngles_;
  std::vector<int> fitLines_;  // the slots of the fit's lines, twelve numbers each
  std::vector<std::vector<Extended>> fitDerivatives_;
  std::vector<Extended> fitResiduals_;
  std::vector<bool> fitted_;
  std::array<bool, FigureSlotCount> decided_{};
  int mostValuesTried_ = 0;
  bool fittingAll_ = false;
  // Whether the walk under way offers instructions read from lines: with a catalogue, only once
  // the catalogue's have failed, since a derived instruction also takes up what a wrong angle
  // above it got wrong.
  bool deriving_ = true;
  // The attachments whose lines the joint fit could not put by the catalogue's instruction: an
  // instruction read from the line is offered them first.
  std::array<bool, FigureSlotCount> misfit_{};
  int misfitLine_ = -1;
  int misfitNumber_ = -1;
  Extended misfitBy_ = 0;  // how far beyond rounding, in units of the number  // FitAll is reading the angles, the attachments by the catalogue's
  long walkLimit_ = 0;  // the placements the walk under way may reach
  int progress_ = 0;
  int furthest_ = -1;
  int failedSlot_ = -1;
  std::string why_;
};

}  // namespace pawnsmith::reading
