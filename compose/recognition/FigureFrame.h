#pragma once
// Where a figure stands, read from its lines. A figure moved and turned as a whole carries its
// placement in every line: the slots that stand straight on the hips or the legs (the torso, the
// hips, the new arms, the legs) tell the turn of the hips' frame and the point the legs turn
// about, within the rounding of their lines. The first guesses of a placement come from that
// frame; the reading then fits the placement to every line and settles on the numbers a person
// would have given it.
#include <array>
#include <optional>
#include <vector>

#include "compose/recognition/ReadLines.h"
#include "figure/FigurePlacement.h"

namespace pawnsmith {

struct FigureFrame {
  TDATMatrix Turn = TDATMatrix::Identity();  // the turn of the slot's frame (rotation only)
  std::array<Extended, 3> Origin{};          // the point the legs turn about
};

// The frame a line of the slot gives where that slot's frame turns only with the figure's
// placement and one angle about its x axis (the torso, the hips, a leg), from the place that
// slot has in a figure standing at the origin; nullopt where the line's matrix is no turn.
std::optional<FigureFrame> FrameFromSlot(int slot, const ReadLine& line, bool oldParts);
// The hips' frame from the pair of new arms, which hang from fixed mounts on the torso.
std::optional<FigureFrame> FrameFromNewArms(const ReadLine& leftArm, const ReadLine& rightArm);

// Whether the frame is that of a figure composed where it stands (turned about x at most),
// within what the new arms' lines tell.
bool IsStandingFrame(const FigureFrame& frame);
// Whether two frames agree within what the new arms' lines tell.
bool NearFrame(const FigureFrame& a, const FigureFrame& b);
// The frame with the legs' line's place as its origin, where the line may be a leg's: the legs
// stand where they turn about, so their line tells that point most closely.
std::optional<FigureFrame> WithLegsOrigin(const FigureFrame& frame, const ReadLine& line);

// First guesses of the placement from a frame: its own turn, and the turn with the same x axis
// whose up is nearest the model's up (a turn about the vertical axis where the figure stands
// upright), each moved to the frame's origin.
std::vector<FigurePlacement> PlacementGuesses(const FigureFrame& frame);

// The placements a person would have written for a fitted one, the likeliest first: a move and
// a turn about the vertical axis with few decimals, a quarter turn, then the whole rotation at
// full precision. turnAboutXKnown: whether the lines told a turn about the figure's x axis
// apart from the same turn of its hips and legs.
std::vector<FigurePlacement> WrittenPlacements(const TDATMatrix& rotation, const std::array<Extended, 3>& at,
                                               bool turnAboutXKnown);

// Whether the nine numbers are a turn a person writes: a quarter turn, or cells of few decimals.
bool IsShortTurn(const std::array<Extended, 9>& rows);

// The placement of a turn and a move, its numbers as they are.
FigurePlacement PlacementOf(const TDATMatrix& turn, const std::array<Extended, 3>& at);

// Two guesses near enough to be fitted to the same placement.
bool SameGuess(const FigurePlacement& a, const FigurePlacement& b);

}  // namespace pawnsmith
