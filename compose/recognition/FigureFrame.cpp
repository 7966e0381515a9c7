// The frame of a figure's hips or legs from its lines, and the placements it suggests.
#include "compose/recognition/FigureFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "compose/editor/FigureChoices.h"
#include "compose/recognition/FigureProbe.h"
#include "figure/SlotTable.h"

namespace pawnsmith {

namespace {

using Vec = std::array<Extended, 3>;

constexpr Extended kDegree = std::numbers::pi_v<Extended> / 180;
// A written matrix is a turn within its rounding, and a little more for hand edits.
constexpr Extended kTurnTolerance = 0.01L;
// A frame this near the identity (but for the hips' own turn about x) is that of a figure where
// it was composed.
constexpr Extended kStandingTurn = 2e-3L;
constexpr Extended kStandingMove = 0.3L;
// Frames from two slots' lines agree within this (the new arms' turn about x is the loosest).
constexpr Extended kNearMove = 0.5L;
constexpr Extended kNearTurn = 0.01L;
// Guesses this near each other fit to the same placement.
constexpr Extended kSameTurn = 1e-3L;
constexpr Extended kSameMove = 0.05L;
// A fitted placement is written with fewer decimals where they lie this near it: its move (in
// units), its turn about the vertical axis (in degrees), and a turn or tilt left over.
constexpr Extended kMoveSnap = 5e-3L;
constexpr Extended kTurnReach = 0.025L;
constexpr int kShortTurnDecimals = 2;
constexpr std::size_t kMostTurns = 8;
constexpr Extended kLevel = 2e-3L;
constexpr Extended kCellSnap = 0.01L;
constexpr int kMostMoveDecimals = 4;
constexpr int kMostTurnDecimals = 5;
constexpr int kShortCellDecimals = 3;
// The decimals of a placement's numbers written in full.
constexpr int kFullDecimals = 9;

Vec Column(const TDATMatrix& m, int c) { return {m(0, c), m(1, c), m(2, c)}; }
Vec Position(const TDATMatrix& m) { return Column(m, 3); }
Vec Position(const ReadLine& line) { return {line.Values[0], line.Values[1], line.Values[2]}; }
Extended Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Scaled(const Vec& a, Extended s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec Plus(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Extended Norm(const Vec& a) { return std::sqrt(Dot(a, a)); }

Vec Times(const TDATMatrix& m, const Vec& v) {
  Vec out{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[static_cast<std::size_t>(r)] += m(r, c) * v[static_cast<std::size_t>(c)];
  return out;
}

TDATMatrix FromColumns(const Vec& x, const Vec& y, const Vec& z) {
  TDATMatrix m = TDATMatrix::Identity();
  for (int r = 0; r < 3; ++r) {
    const auto i = static_cast<std::size_t>(r);
    m(r, 0) = x[i];
    m(r, 1) = y[i];
    m(r, 2) = z[i];
  }
  return m;
}

// The turn whose x axis lies along x and whose y axis lies in the plane of x and y.
std::optional<TDATMatrix> TurnFrom(Vec x, Vec y) {
  const Extended nx = Norm(x);
  if (nx == 0) return std::nullopt;
  x = Scaled(x, 1 / nx);
  y = Minus(y, Scaled(x, Dot(x, y)));
  const Extended ny = Norm(y);
  if (ny == 0) return std::nullopt;
  y = Scaled(y, 1 / ny);
  return FromColumns(x, y, Cross(x, y));
}

TDATMatrix Transposed(const TDATMatrix& m) {
  TDATMatrix t = TDATMatrix::Identity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t(r, c) = m(c, r);
  return t;
}

TDATMatrix RotationOf(const TDATMatrix& m) {
  TDATMatrix r = m;
  for (int k = 0; k < 3; ++k) r(k, 3) = r(3, k) = 0;
  r(3, 3) = 1;
  return r;
}

TDATMatrix MatrixOfLine(const ReadLine& line) {
  TDATMatrix m = TDATMatrix::Identity();
  for (int r = 0; r < 3; ++r) {
    m(r, 3) = line.Values[static_cast<std::size_t>(r)];
    for (int c = 0; c < 3; ++c) m(r, c) = line.Values[static_cast<std::size_t>(kPositionNumbers + r * 3 + c)];
  }
  return m;
}

bool IsTurn(const TDATMatrix& m) {
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      const Extended d = Dot(Column(m, a), Column(m, b)) - (a == b ? 1 : 0);
      if (std::fabs(d) > kTurnTolerance) return false;
    }
  return true;
}

// Where each slot lies in a plain figure at the origin with every angle 0, for each arm variant.
const TDATMatrix& Standing(int slot, bool oldParts) {
  static const auto table = [] {
    std::array<std::array<TDATMatrix, FigureSlotCount>, 2> placed{};
    for (const bool old : {false, true}) {
      ProbeSetUp setUp;
      setUp.OldParts = old;
      FigureProbe probe(setUp);
      for (int s = 0; s < FigureSlotCount; ++s) {
        const TDATMatrix* m = probe.Place(s, PoseAngles{});
        placed[old ? 1 : 0][static_cast<std::size_t>(s)] = m ? *m : TDATMatrix::Identity();
      }
    }
    return placed;
  }();
  return table[oldParts ? 1 : 0][static_cast<std::size_t>(slot)];
}

// A number with the fewest decimals within reach of the value (the value itself at most decimals).
Extended Shortest(Extended value, Extended reach, int mostDecimals) {
  for (int d = 0; d < mostDecimals; ++d) {
    const Extended step = std::pow(10.0L, -d);
    const Extended candidate = std::round(value / step) * step;
    if (std::fabs(candidate - value) <= reach) return candidate;
  }
  const Extended step = std::pow(10.0L, -mostDecimals);
  return std::round(value / step) * step;
}

bool AtMostDecimals(Extended value, int decimals) {
  const Extended scaled = value * std::pow(10.0L, decimals);
  return std::fabs(scaled - std::round(scaled)) < 1e-6L;
}

// Whether the cells make a turn exactly (within the last of nine decimals).
bool IsExactTurn(const TDATMatrix& m) {
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      if (std::fabs(Dot(Column(m, a), Column(m, b)) - (a == b ? 1 : 0)) > 1e-9L) return false;
  return true;
}

// The numbers of at most `decimals` decimals within reach of the value, by decimals and then
// by how near they are; at most `most` of them.
std::vector<Extended> ShortValuesNear(Extended value, Extended reach, int decimals, std::size_t most) {
  std::vector<Extended> out;
  for (int d = 0; d <= decimals && out.size() < most; ++d) {
    const Extended step = std::pow(10.0L, -d);
    std::vector<Extended> near;
    for (Extended k = std::ceil((value - reach) / step); k * step <= value + reach; k += 1) near.push_back(k * step);
    std::sort(near.begin(), near.end(), [&](Extended a, Extended b) { return std::fabs(a - value) < std::fabs(b - value); });
    for (const Extended v : near)
      if (out.size() < most && std::none_of(out.begin(), out.end(), [&](Extended o) { return std::fabs(o - v) < step / 2; }))
        out.push_back(v);
  }
  return out;
}

FigurePlacement WithRotation(const TDATMatrix& turn, const Vec& at, int decimals) {
  FigurePlacement p;
  p.At = at;
  std::array<Extended, 9> rows{};
  const Extended scale = std::pow(10.0L, decimals);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const Extended v = turn(r, c);
      rows[static_cast<std::size_t>(r * 3 + c)] = decimals > 0 ? std::round(v * scale) / scale : v;
    }
  p.Rotation = rows;
  return p;
}

}  // namespace

std::optional<FigureFrame> FrameFromSlot(int slot, const ReadLine& line, bool oldParts) {
  const TDATMatrix m = MatrixOfLine(line);
  if (!IsTurn(m)) return std::nullopt;
  // The line's turn is the frame's times the slot's standing turn.
  const TDATMatrix& standing = Standing(slot, oldParts);
  const TDATMatrix w = MultiplyMatrices(RotationOf(m), Transposed(RotationOf(standing)));
  const auto turn = TurnFrom(Column(w, 0), Column(w, 1));
  if (!turn) return std::nullopt;
  return FigureFrame{*turn, Minus(Position(line), Times(*turn, Position(standing)))};
}

std::optional<FigureFrame> FrameFromNewArms(const ReadLine& leftArm, const ReadLine& rightArm) {
  // An arm's angle turns it about its own x axis, so each arm's x axis and place stay where its
  // mount puts them in the hips' frame: their sum and difference there and in the model give
  // the frame's turn.
  const TDATMatrix left = MatrixOfLine(leftArm), right = MatrixOfLine(rightArm);
  if (!IsTurn(left) || !IsTurn(right)) return std::nullopt;
  const TDATMatrix& standingLeft = Standing(SlotLeftArm, false);
  const TDATMatrix& standingRight = Standing(SlotRightArm, false);
  const auto seen = TurnFrom(Plus(Column(left, 0), Column(right, 0)), Minus(Column(left, 0), Column(right, 0)));
  const auto mounted = TurnFrom(Plus(Column(standingLeft, 0), Column(standingRight, 0)),
                                Minus(Column(standingLeft, 0), Column(standingRight, 0)));
  if (!seen || !mounted) return std::nullopt;
  const TDATMatrix turn = MultiplyMatrices(*seen, Transposed(*mounted));
  const Vec fromLeft = Minus(Position(leftArm), Times(turn, Position(standingLeft)));
  const Vec fromRight = Minus(Position(rightArm), Times(turn, Position(standingRight)));
  return FigureFrame{turn, Scaled(Plus(fromLeft, fromRight), 0.5L)};
}

bool IsStandingFrame(const FigureFrame& frame) {
  const Vec x = Column(frame.Turn, 0);
  return std::fabs(x[0] - 1) < kStandingTurn && std::fabs(x[1]) < kStandingTurn && std::fabs(x[2]) < kStandingTurn &&
         Norm(frame.Origin) < kStandingMove;
}

bool NearFrame(const FigureFrame& a, const FigureFrame& b) {
  // The new arms tell the frame's turn about its x axis least closely.
  for (int r = 0; r < 3; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (std::fabs(a.Origin[i] - b.Origin[i]) > kNearMove) return false;
    if (std::fabs(a.Turn(r, 0) - b.Turn(r, 0)) > kStandingTurn) return false;
    for (int c = 1; c < 3; ++c)
      if (std::fabs(a.Turn(r, c) - b.Turn(r, c)) > kNearTurn) return false;
  }
  return true;
}

std::optional<FigureFrame> WithLegsOrigin(const FigureFrame& frame, const ReadLine& line) {
  // The legs stand where the legs turn about, their x axis the hips'.
  const Vec at = Position(line);
  if (Norm(Minus(at, frame.Origin)) > kNearMove) return std::nullopt;
  const TDATMatrix m = MatrixOfLine(line);
  if (!IsTurn(m) || Norm(Minus(Column(m, 0), Column(frame.Turn, 0))) > kStandingTurn) return std::nullopt;
  return FigureFrame{frame.Turn, at};
}

std::vector<FigurePlacement> PlacementGuesses(const FigureFrame& frame) {
  const TDATMatrix& w = frame.Turn;
  // Turned about its own x axis by b, the frame's y axis is cos b y + sin b z: its height is
  // greatest where tan b is z's height over y's.
  const Extended b = std::atan2(w(1, 2), w(1, 1));
  const Vec y = Plus(Scaled(Column(w, 1), std::cos(b)), Scaled(Column(w, 2), std::sin(b)));
  const TDATMatrix upright = FromColumns(Column(w, 0), y, Cross(Column(w, 0), y));
  std::vector<FigurePlacement> out{WithRotation(upright, frame.Origin, 0)};
  const FigurePlacement own = WithRotation(w, frame.Origin, 0);
  if (!SameGuess(own, out.front())) out.push_back(own);
  return out;
}

bool SameGuess(const FigurePlacement& a, const FigurePlacement& b) {
  const TDATMatrix ra = FigureRotation(a), rb = FigureRotation(b);
  for (int r = 0; r < 3; ++r) {
    if (std::fabs(a.At[static_cast<std::size_t>(r)] - b.At[static_cast<std::size_t>(r)]) > kSameMove) return false;
    for (int c = 0; c < 3; ++c)
      if (std::fabs(ra(r, c) - rb(r, c)) > kSameTurn) return false;
  }
  return true;
}

std::vector<FigurePlacement> WrittenPlacements(const TDATMatrix& rotation, const std::array<Extended, 3>& at,
                                               bool turnAboutXKnown) {
  Vec shortAt{}, fullAt{};
  for (std::size_t c = 0; c < 3; ++c) {
    shortAt[c] = Shortest(at[c], kMoveSnap, kMostMoveDecimals);
    fullAt[c] = Shortest(at[c], 0, kFullDecimals);
    if (shortAt[c] == 0) shortAt[c] = 0;  // no negative zero
    if (fullAt[c] == 0) fullAt[c] = 0;
  }
  std::vector<FigurePlacement> out, later;
  const auto add = [&](std::vector<FigurePlacement>& into, const FigurePlacement& p) {
    if (std::find(out.begin(), out.end(), p) == out.end() && std::find(later.begin(), later.end(), p) == later.end())
      into.push_back(p);
  };
  // Level: the x axis stays level, so that the turn is one about the vertical axis and one
  // about x, which the hips' and the legs' angles take up; where the lines tell the turn about
  // x apart from them (a neckwear moves the head), only if it is none.
  if (std::fabs(rotation(1, 0)) < kLevel) {
    const bool upright = std::fabs(rotation(1, 1) - 1) < kLevel;
    auto& into = !turnAboutXKnown || upright ? out : later;
    // A turn by t (RotateAboutAxis about +y) takes x to (cos t, 0, sin t). The lines tell it
    // within about a hundredth of a degree: the turns near it with few decimals, fewest first.
    const Extended degrees = std::atan2(rotation(2, 0), rotation(0, 0)) / kDegree;
    for (const Extended written : ShortValuesNear(degrees, kTurnReach, kShortTurnDecimals, kMostTurns)) {
      const std::int64_t units = NormalisedAngleUnits(std::llround(written * kAngleUnitsPerDegree));
      FigurePlacement p;
      p.At = shortAt;
      if (units != 0) p.Turn = AngleDegrees(units);
      add(into, p);
    }
  }
  // A quarter turn, or a turn whose cells a person wrote with few decimals.
  TDATMatrix cells = rotation;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) cells(r, c) = Shortest(rotation(r, c), kCellSnap, kShortCellDecimals);
  if (IsExactTurn(cells)) add(out, WithRotation(cells, shortAt, kFullDecimals));
  add(out, WithRotation(rotation, shortAt, kFullDecimals));
  out.insert(out.end(), later.begin(), later.end());
  add(out, WithRotation(rotation, fullAt, kFullDecimals));
  return out;
}

bool IsShortTurn(const std::array<Extended, 9>& rows) {
  return std::all_of(rows.begin(), rows.end(), [](Extended v) { return AtMostDecimals(v, kShortCellDecimals); });
}

FigurePlacement PlacementOf(const TDATMatrix& turn, const std::array<Extended, 3>& at) {
  return WithRotation(turn, at, 0);
}

}  // namespace pawnsmith
