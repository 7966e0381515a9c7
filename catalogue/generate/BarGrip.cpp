// Finding the bar of a hand item and the instruction that lays it into the hand: the bar's
// pieces are joined into straight runs, the longest run is the grip, and the part's bulk tells
// which end is up (a person holds a handle below its head).
#include "catalogue/generate/BarGrip.h"

#include <algorithm>
#include <cmath>

#include "catalogue/generate/Vectors.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith::catalogue {

namespace {

constexpr long double ParallelTolerance = 1e-3L;
constexpr long double OnLineTolerance = 0.05L;
constexpr long double JoinGap = 0.5L;       // pieces this close along the axis are one bar
constexpr long double BulkTolerance = 0.5L; // a centre this near the bar's middle tells nothing
constexpr long double ZeroAngle = 5e-4L;    // degrees below which a turn is left out
constexpr long double HalfTurn = 3.14159265358979323846264338327950288L;

struct Run {
  Vec3 Base;
  Vec3 Direction;  // unit; its first non-zero component positive
  long double Low, High;
};

Vec3 Canonical(Vec3 d) {
  for (long double c : d) {
    if (std::fabs(c) < ParallelTolerance) continue;
    return c < 0 ? Scale(d, -1) : d;
  }
  return d;
}

bool OnLine(const Run& run, const BarPiece& piece, const Vec3& direction) {
  if (Norm(Cross(run.Direction, direction)) > ParallelTolerance) return false;
  const Vec3 offset = Sub(piece.Start, run.Base);
  return Norm(Cross(offset, run.Direction)) < OnLineTolerance;
}

// Every straight run of the pieces, in the order their first pieces are drawn.
std::vector<Run> Runs(const std::vector<BarPiece>& pieces) {
  struct Line {
    Vec3 Base, Direction;
    std::vector<std::pair<long double, long double>> Spans;
  };
  std::vector<Line> lines;
  for (const BarPiece& piece : pieces) {
    const Vec3 direction = Canonical(Unit(Sub(piece.End, piece.Start)));
    Line* line = nullptr;
    for (Line& l : lines)
      if (OnLine(Run{l.Base, l.Direction, 0, 0}, piece, direction)) line = &l;
    if (!line) line = &lines.emplace_back(Line{piece.Start, direction, {}});
    long double a = Dot(Sub(piece.Start, line->Base), line->Direction);
    long double b = Dot(Sub(piece.End, line->Base), line->Direction);
    if (a > b) std::swap(a, b);
    line->Spans.emplace_back(a, b);
  }
  std::vector<Run> runs;
  for (Line& line : lines) {
    std::sort(line.Spans.begin(), line.Spans.end());
    Run current{line.Base, line.Direction, line.Spans[0].first, line.Spans[0].second};
    for (const auto& [low, high] : line.Spans) {
      if (low > current.High + JoinGap) {
        runs.push_back(current);
        current.Low = low;
      }
      current.High = std::max(current.High, high);
    }
    runs.push_back(current);
  }
  return runs;
}

// An angle in radians brought into -pi to pi.
long double Wrapped(long double angle) {
  while (angle > HalfTurn) angle -= 2 * HalfTurn;
  while (angle <= -HalfTurn) angle += 2 * HalfTurn;
  return angle;
}

// The smallest turn that takes the unit vector w onto +Y.
std::array<Vec3, 3> TurnOntoY(const Vec3& w) {
  const Vec3 y{0, 1, 0};
  const Vec3 axis = Cross(w, y);
  const long double s = Norm(axis), c = Dot(w, y);
  if (s < 1e-12L) {
    if (c > 0) return {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    return {Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{0, 0, -1}};  // half a turn about X
  }
  const Vec3 k = Scale(axis, 1 / s);
  std::array<Vec3, 3> r{};
  const long double kx[3][3] = {{0, -k[2], k[1]}, {k[2], 0, -k[0]}, {-k[1], k[0], 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = (i == j ? c : 0) + s * kx[i][j] + (1 - c) * k[i] * k[j];
  return r;
}

}  // namespace

std::string InstructionNumber(long double value, int places) {
  std::string text = FormatNumber(value, places);
  return text == "-0" ? "0" : text;
}

long double Bar::Length() const { return Norm(Sub(End, Start)); }

Bar Reversed(const Bar& bar) { return {bar.End, bar.Start}; }

std::optional<Bar> HeldBar(const PartShape& shape) {
  if (shape.Bars.empty()) return std::nullopt;
  const std::vector<Run> runs = Runs(shape.Bars);
  const Run* longest = &runs[0];
  for (const Run& run : runs)
    if (run.High - run.Low > longest->High - longest->Low + OnLineTolerance) longest = &run;
  const Vec3 low = Add(longest->Base, Scale(longest->Direction, longest->Low));
  const Vec3 high = Add(longest->Base, Scale(longest->Direction, longest->High));
  const long double centre = Dot(Sub(shape.Centre(), longest->Base), longest->Direction);
  const long double middle = (longest->Low + longest->High) / 2;
  if (centre > middle + BulkTolerance) return Bar{low, high};
  if (centre < middle - BulkTolerance) return Bar{high, low};
  // Nothing to tell the ends apart: the library's sense, the lower end (+Y) held.
  return low[1] > high[1] ? Bar{low, high} : Bar{high, low};
}

std::vector<Bar> StraightRuns(const std::vector<BarPiece>& pieces) {
  std::vector<Bar> bars;
  if (pieces.empty()) return bars;
  for (const Run& run : Runs(pieces))
    bars.push_back({Add(run.Base, Scale(run.Direction, run.Low)), Add(run.Base, Scale(run.Direction, run.High))});
  return bars;
}

Turns TurnsOf(const std::array<Vec3, 3>& r) {
  const long double sinB = std::clamp(-r[1][2], -1.0L, 1.0L);
  long double b = std::asin(sinB);
  long double a = 0, c = 0;
  if (std::cos(b) > 1e-9L) {
    a = std::atan2(r[1][0], r[1][1]);
    c = std::atan2(r[0][2], r[2][2]);
  } else {
    c = std::atan2(-r[2][0], r[0][0]);
  }
  // The same turn is also Ry(c - 180) Rx(180 - b) Rz(a - 180).
  const long double alternativeB = (b > 0 ? HalfTurn : -HalfTurn) - b;
  const long double alternativeA = Wrapped(a - HalfTurn), alternativeC = Wrapped(c - HalfTurn);
  if (std::fabs(alternativeA) + std::fabs(alternativeC) < std::fabs(a) + std::fabs(c) - 1e-9L) return {alternativeA, alternativeB, alternativeC};
  return {a, b, c};
}

std::string TurnWords(std::string_view keyword, long double degrees) {
  if (std::fabs(degrees) < ZeroAngle) return {};
  return std::string(keyword) + "," + InstructionNumber(degrees) + ",";
}

std::string GripInstruction(const Bar& bar) {
  const Vec3 intoHand = Unit(Sub(bar.Start, bar.End));
  const std::array<Vec3, 3> r = TurnOntoY(intoHand);
  // Applied as "z", then "x", then "y", each keyword turning by minus its value.
  const Turns turns = TurnsOf(r);
  const long double a = turns.Z, b = turns.X, c = turns.Y;
  const bool long_ = bar.Length() >= GripBottom - GripTop;
  const Vec3 held = long_ ? bar.Start : Scale(Add(bar.Start, bar.End), 0.5L);
  const Vec3 target{0, long_ ? GripBottom : (GripTop + GripBottom) / 2, 0};
  Vec3 turned{};
  for (int i = 0; i < 3; ++i) turned[i] = Dot(r[i], held);
  const Vec3 move = Sub(target, turned);

  std::string text = TurnWords("z", -a * DegreesPerRadian) + TurnWords("x", -b * DegreesPerRadian) +
                     TurnWords("y", -c * DegreesPerRadian);
  text += "t," + InstructionNumber(move[0]) + "," + InstructionNumber(move[1]) + "," + InstructionNumber(move[2]);
  return text;
}

}  // namespace pawnsmith::catalogue
