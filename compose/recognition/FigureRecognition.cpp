// Finding figures in a text. A figure always has both arms and hands, in a row but for a left
// tool between them, so each such row anchors a candidate; the type 1 lines just before and
// after it are given the slots they can hold, and the solver decides which reading gives
// every line back.
#include "compose/recognition/FigureRecognition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <tuple>

#include "base/Errors.h"
#include "compose/recognition/FigureFrame.h"
#include "compose/recognition/FigureReading.h"
#include "compose/recognition/ReadLines.h"
#include "ldraw/PartFileName.h"
#include "base/Text1252.h"
#include "catalogue/read/PartCatalogue.h"
#include "compose/recognition/ArmAnchor.h"
#include "ldraw/LineTokens.h"
#include "ldraw/ModelSections.h"

namespace pawnsmith {

namespace {

// A figure's lines come in slot order: before the arms the headgear accessory, headgear, head,
// neckwear and torso; after the right hand the right tool, hips, legs and footwear.
constexpr std::size_t kMostBefore = SlotLeftArm;
constexpr std::size_t kMostAfter = FigureSlotCount - 1 - SlotRightHand;
template <std::size_t Count>
constexpr std::array<int, Count> SlotsFrom(int first) {
  std::array<int, Count> slots{};
  for (std::size_t i = 0; i < Count; ++i) slots[i] = first + static_cast<int>(i);
  return slots;
}
constexpr std::array<int, kMostBefore> kSlotsBefore = SlotsFrom<kMostBefore>(0);
constexpr std::array<int, kMostAfter> kSlotsAfter = SlotsFrom<kMostAfter>(SlotRightHand + 1);
// Readings tried per anchor at most: enough for every way the lines can be read.
constexpr int kMostReadings = 256;
// Placements guessed per anchor at most: the frames of the arms, the torso and the hips.
constexpr std::size_t kMostGuesses = 4;
// The lines after the right hand that may be a leg's: its tool, the hips, then the legs.
constexpr std::size_t kMostLegLines = 4;
// The slots whose lines stand where the body puts them, whatever their parts.
constexpr std::array<int, 6> kBodySlots{SlotTorso, SlotHips, SlotLeftLeg, SlotRightLeg, SlotLeftFootwear, SlotRightFootwear};
// Single-slot placements spent on an anchor's readings at most (a microsecond or two each), so
// that a run that only looks like a figure costs about what reading a figure does.
constexpr long kMostPlacements = 2500;
// A figure moved and turned is read at several placements, each near what its lines tell; a
// laid-down figure whose tool turns end over end (x,180) can need more than 6,000.
constexpr long kMostPlacementsMoved = 12000;
// Readings whose arm or hand line lies far off, after which the run is given up: the joint
// fit weighs a line that lies far off down, so that it is the one singled out.
constexpr int kMostArmMisfits = 1;
// Written positions are off by at most 0.005 in each coordinate.
constexpr Extended kPositionTolerance = 0.02L;
constexpr Extended kTorsoHeight = 44, kHipsHeight = 12, kNeckHeight = 68;
// How far a neckwear's instruction may move the head group: the catalogue's move it 6 units
// at most; hand-written ones are given room.
constexpr Extended kMostHeadOffset = 20;
constexpr Extended kFootSide = 11;
const Extended kFootReach = std::sqrt(Extended{28 * 28 + 1 * 1});  // (28, 1) from the leg's axis

using Line = ReadLine;
using Run = std::vector<ReadLine>;

// The slots whose lines must sit where the figure puts them, whatever the part.
bool PositionChecked(int slot) {
  return slot == SlotTorso || slot == SlotHips || slot == SlotLeftLeg || slot == SlotRightLeg ||
         slot == SlotLeftFootwear || slot == SlotRightFootwear;
}

// How unlikely a line is in a slot where several give it back: a slot whose position was
// checked is likeliest, then the head every figure starts with, then the headgear; a part
// placed by an instruction could sit anywhere.
int Unlikeliness(int slot) {
  if (PositionChecked(slot)) return 0;
  if (slot == SlotHead) return 1;
  if (slot == SlotHat) return 2;
  return 3;
}

// Where a guess of the placement is rough, positions brought back by it are only near.
constexpr Extended kGuessTolerance = 0.3L;

struct Guess {
  Guess() = default;
  Guess(std::vector<FigurePlacement> placements, bool fitted)
      : Placements(std::move(placements)), Fitted(fitted), Turn(FigureRotation(Placements.front())) {}

  std::vector<FigurePlacement> Placements{FigurePlacement{}};  // read at in turn
  bool Fitted = false;  // the first is a guess, fitted by the reading
  TDATMatrix Turn = TDATMatrix::Identity();  // the first one's
};

// A line's position where the guess's first placement had put it before it moved the figure.
std::array<Extended, 3> Unplaced(const Guess& guess, const Line& line) {
  const FigurePlacement& p = guess.Placements.front();
  std::array<Extended, 3> d{line.Values[0] - p.At[0], line.Values[1] - p.At[1], line.Values[2] - p.At[2]};
  if (p.IsIdentity()) return d;
  std::array<Extended, 3> out{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[static_cast<std::size_t>(c)] += guess.Turn(r, c) * d[static_cast<std::size_t>(r)];
  return out;
}

bool Plausible(int slot, const Line& line, const Guess& guess) {
  const auto [x, y, z] = Unplaced(guess, line);
  const Extended tolerance = guess.Fitted ? kGuessTolerance : kPositionTolerance;
  const Extended across = std::sqrt(y * y + z * z), whole = std::sqrt(x * x + y * y + z * z);
  const auto near = [&](Extended a, Extended b) { return std::fabs(a - b) < tolerance; };
  switch (slot) {
    case SlotTorso: return near(x, 0) && near(whole, kTorsoHeight);
    case SlotHips: return near(x, 0) && near(whole, kHipsHeight);
    case SlotLeftLeg:
    case SlotRightLeg: return near(whole, 0);
    case SlotLeftFootwear: return near(x, kFootSide) && near(across, kFootReach);
    case SlotRightFootwear: return near(x, -kFootSide) && near(across, kFootReach);
    // The head group stands on the neck, moved by the neckwear's offsets at most so far.
    case SlotHead:
    case SlotHat: return std::fabs(whole - kNeckHeight) <= kMostHeadOffset;
    default: return true;
  }
}

// The headgear turns about its own origin and then moves with the head, so both sit at one
// point: a reading that puts them apart cannot come back, and costs a whole solve to find out.
bool HeadgearOnHead(const FigureLines& lines) {
  const Line* head = lines.Line[SlotHead];
  const Line* hat = lines.Line[SlotHat];
  if (!head || !hat) return true;
  for (std::size_t c = 0; c < 3; ++c)
    if (std::fabs(head->Values[c] - hat->Values[c]) >= kPositionTolerance) return false;
  return true;
}

// Every way of giving the lines, in order, rising slots from the list that they can hold.
template <std::size_t N>
void Readings(const std::vector<const Line*>& lines, const std::array<int, N>& slots, const Guess& guess,
              std::size_t line, std::size_t from, std::vector<int>& reading,
              std::vector<std::vector<int>>& out) {
  if (line == lines.size()) {
    out.push_back(reading);
    return;
  }
  for (std::size_t s = from; s + (lines.size() - line) <= N; ++s) {
    if (!Plausible(slots[s], *lines[line], guess)) continue;
    reading.push_back(slots[s]);
    Readings(lines, slots, guess, line + 1, s + 1, reading, out);
    reading.pop_back();
  }
}

// Whether a slot's list offers a line's part: the catalogue's list, or the part the figure
// starts with, which the box always offers. Without a catalogue every part is offered but an
// attachment's, whose instruction could then only be read from the line.
bool Offered(const Line& line, int slot, const IniFile* catalogue) {
  if (!catalogue) return !SlotIsAttachment(slot);
  static const FigureChoices starting = DefaultChoices();
  if (EqualsNoCase(line.File, starting.Parts[static_cast<std::size_t>(slot)])) return true;
  if (HoldsStandardPart(slot, line.File)) return true;
  return catalogue->Find(PartSectionOfSlot(slot), PartKey(line.File)).has_value();
}

// How plausible a reading is, before it is solved: the most lines whose parts their slots
// offer, then the most lines of slots that are no attachment (a line more that no list offers
// is no worse: a part the user added to the library, a head or headgear the lists lack, is
// shown, marked, in its box; an attachment's line that no list offers could be another
// model's, placed by an instruction read from it), then the likeliest slots (hips read as
// hips before hips held as a tool, a head as a head before a headgear or an accessory).
struct Plausibility {
  int Offered = 0;
  int Lines = 0;
  int Unlikely = 0;
  bool operator<(const Plausibility& o) const {
    return std::tuple(-Offered, -Lines, Unlikely) < std::tuple(-o.Offered, -o.Lines, o.Unlikely);
  }
  Plausibility operator+(const Plausibility& o) const {
    return {Offered + o.Offered, Lines + o.Lines, Unlikely + o.Unlikely};
  }
};

struct SideReading {
  std::vector<const Line*> Lines;
  std::vector<int> Slots;
  Plausibility Rank;
};

template <std::size_t N>
std::vector<SideReading> SideReadings(const std::vector<const Line*>& run, bool fromEnd,
                                      const std::array<int, N>& slots, const Guess& guess,
                                      const IniFile* catalogue) {
  std::vector<SideReading> out;
  for (std::size_t n = std::min(run.size(), N) + 1; n-- > 0;) {
    std::vector<const Line*> lines =
        fromEnd ? std::vector<const Line*>(run.end() - static_cast<std::ptrdiff_t>(n), run.end())
                : std::vector<const Line*>(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<std::vector<int>> readings;
    std::vector<int> reading;
    Readings(lines, slots, guess, 0, 0, reading, readings);
    for (auto& r : readings) {
      Plausibility rank;
      for (std::size_t k = 0; k < r.size(); ++k) {
        rank.Lines += SlotIsAttachment(r[k]) ? 0 : 1;
        rank.Offered += Offered(*lines[k], r[k], catalogue) ? 1 : 0;
        rank.Unlikely += Unlikeliness(r[k]);
      }
      out.push_back({lines, std::move(r), rank});
    }
  }
  return out;
}

// Both sides' readings paired, the most plausible first; the pairs are tried in this order.
struct Reading {
  const SideReading* Before;
  const SideReading* After;
  Plausibility Rank;
};

std::vector<Reading> PairedReadings(const std::vector<SideReading>& befores,
                                    const std::vector<SideReading>& afters) {
  std::vector<Reading> out;
  for (const SideReading& after : afters)
    for (const SideReading& before : befores) out.push_back({&before, &after, before.Rank + after.Rank});
  std::stable_sort(out.begin(), out.end(),
                   [](const Reading& a, const Reading& b) { return a.Rank < b.Rank; });
  if (out.size() > static_cast<std::size_t>(kMostReadings)) out.resize(kMostReadings);
  return out;
}

// The figures anchored in a run of reference lines, read as far as the run allows: all of it
// when it has ended, else up to the last anchor whose lines after it have all arrived.
class RunReader {
public:
  RunReader(const IniFile* catalogue, FigureSearch& search) : catalogue_(catalogue), search_(search) {}

  void Add(const Line& line) { run_.push_back(line); }
  // The section the lines added from now on are in.
  void InSection(std::string_view name) { section_ = name; }
  // Reads every anchor it can; with ended, the run is then over.
  void Read(bool ended);

private:
  void ReadAnchor(std::size_t i, const Anchor& anchor);

  const IniFile* catalogue_;
  FigureSearch& search_;
  Run run_;
  std::size_t next_ = 0;     // the next line that may anchor a figure
  std::size_t claimed_ = 0;  // lines before this belong to a figure found or its anchor
  std::string section_;
};

// Whether a line that is no reference line of ours is still an element of its model: a line,
// triangle, quadrilateral or optional line, or a reference line of another form.
bool IsElementLine(std::string_view content) {
  const LineTokens tokens = TokenizeLine(content);
  return tokens.Count > 0 && tokens.Tokens[0].size() == 1 && tokens.Tokens[0][0] >= '1' && tokens.Tokens[0][0] <= '5';
}

void RunReader::Read(bool ended) {
  // An anchor needs up to five lines of its own and up to kMostAfter after it.
  constexpr std::size_t kLookAhead = 5 + kMostAfter;
  while (next_ < run_.size() && (ended || next_ + kLookAhead < run_.size())) {
    const std::size_t i = next_;
    if (const auto anchor = AnchorAt(run_, i, catalogue_)) {
      ReadAnchor(i, *anchor);
    } else {
      ++next_;
    }
  }
  if (ended) {
    run_.clear();
    next_ = claimed_ = 0;
    return;
  }
  // Lines no later anchor can reach are let go, so that a long run costs no more memory.
  const std::size_t dropped = std::max(claimed_, next_ > kMostBefore ? next_ - kMostBefore : 0);
  run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(dropped));
  next_ -= dropped;
  claimed_ = 0;  // every claimed line was let go
}

// Where the figure may stand: composed where it is, when the frame of its hips is the plain
// one; else the placements that frame suggests, to be fitted. The torso's or the hips' line
// tells the frame most closely, where one stands where the arms say it would; the new arms
// alone tell it within a tenth of a degree.
std::vector<Guess> Guesses(const Run& lines, const Anchor& anchor, const std::vector<const Line*>& before,
                           const std::vector<const Line*>& after) {
  std::optional<FigureFrame> arms;
  if (!anchor.Old) arms = FrameFromNewArms(lines[anchor.LeftArm], lines[anchor.RightHand - 1]);
  // The torso comes right before the arms, the hips right after the right hand or its tool.
  std::vector<FigureFrame> body;
  if (!before.empty())
    if (const auto frame = FrameFromSlot(SlotTorso, *before.back(), anchor.Old)) body.push_back(*frame);
  for (std::size_t k = 0; k < std::min<std::size_t>(2, after.size()); ++k)
    if (const auto frame = FrameFromSlot(SlotHips, *after[k], anchor.Old)) body.push_back(*frame);
  // The legs stand where they turn about: a frame whose origin a leg's line stands at is
  // confirmed, and its origin taken from that line.
  const auto confirmed = [&](const FigureFrame& frame) -> std::optional<FigureFrame> {
    for (const Line* line : after)
      if (const auto legs = WithLegsOrigin(frame, *line)) return legs;
    return std::nullopt;
  };
  std::vector<FigureFrame> frames, unconfirmed;
  const auto take = [&](const FigureFrame& frame) {
    if (const auto legs = confirmed(frame))
      frames.push_back(*legs);
    else
      unconfirmed.push_back(frame);
  };
  if (arms) {
    for (const FigureFrame& frame : body)
      if (NearFrame(frame, *arms)) take(frame);
    take(*arms);
  } else {
    for (const FigureFrame& frame : body) take(frame);
    // Old arms tell no frame of their own: a leg's line tells the origin and the x axis.
    if (frames.empty())
      for (std::size_t k = 0; k < std::min<std::size_t>(kMostLegLines, after.size()); ++k)
        if (const auto frame = FrameFromSlot(SlotLeftLeg, *after[k], anchor.Old)) unconfirmed.push_back(*frame);
  }
  // Of the frames no leg confirms, those in which lines stand where more of the body's slots
  // would come first.
  const auto standing = [&](const FigureFrame& frame) {
    const Guess guess{{PlacementGuesses(frame).front()}, true};
    int count = 0;
    for (const int slot : kBodySlots)
      for (const auto* side : {&before, &after})
        if (std::any_of(side->begin(), side->end(), [&](const Line* line) { return Plausible(slot, *line, guess); })) {
          ++count;
          break;
        }
    return count;
  };
  std::vector<std::pair<int, FigureFrame>> scored;
  for (const FigureFrame& frame : unconfirmed) scored.emplace_back(-standing(frame), frame);
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [score, frame] : scored) frames.push_back(frame);
  std::vector<Guess> guesses;
  if (frames.empty() || IsStandingFrame(frames.front())) guesses.push_back(Guess{});
  for (const FigureFrame& frame : frames)
    for (const FigurePlacement& placement : PlacementGuesses(frame))
      if (std::none_of(guesses.begin(), guesses.end(),
                       [&](const Guess& g) { return g.Fitted && SameGuess(g.Placements.front(), placement); }))
        guesses.push_back({{placement}, true});
  // With old arms another body's line may have stood where a torso or hips would.
  if (anchor.Old && (guesses.empty() || guesses.front().Fitted)) guesses.push_back(Guess{});
  if (guesses.size() > kMostGuesses) guesses.resize(kMostGuesses);
  return guesses;
}

bool IsAnchorSlot(int slot) {
  return slot == SlotLeftArm || slot == SlotLeftHand || slot == SlotRightArm || slot == SlotRightHand;
}

// Whether a figure read with a neckwear but no head or headgear leaves a line before it unread
// that may be its head: a neckwear's offsets move the head apart from the hips, so a figure
// turned about its x axis as a whole reads its head only at its own placement.
bool HeadLeftOut(const FigureChoices& choices, const Line* first, const std::vector<const Line*>& before) {
  if (choices.Parts[SlotNeckwear].empty() || !choices.Parts[SlotHead].empty() || !choices.Parts[SlotHat].empty())
    return false;
  const Guess standing{{choices.Placement}, true};
  for (const Line* line : before) {
    if (line == first) return false;
    if (Plausible(SlotHead, *line, standing)) return true;
  }
  return false;
}

void RunReader::ReadAnchor(std::size_t i, const Anchor& anchor) {
  const Run& lines = run_;
  std::vector<const Line*> before, after;
  for (std::size_t b = i; b > claimed_ && before.size() < kMostBefore; --b) before.insert(before.begin(), &lines[b - 1]);
  for (std::size_t a = anchor.RightHand + 1; a < lines.size() && after.size() < kMostAfter && !AnchorAt(lines, a, catalogue_); ++a)
    after.push_back(&lines[a]);

  FigureLines base;
  base.OldParts = anchor.Old;
  std::array<const Line*, FigureSlotCount> bySlot{};
  const auto anchorSlot = [&](int slot, std::size_t at) {
    base.Line[static_cast<std::size_t>(slot)] = &lines[at];
    bySlot[static_cast<std::size_t>(slot)] = &lines[at];
  };
  anchorSlot(SlotLeftArm, i);
  anchorSlot(SlotLeftHand, i + 1);
  if (anchor.LeftTool) anchorSlot(SlotLeftTool, i + 2);
  anchorSlot(SlotRightArm, anchor.RightHand - 1);
  anchorSlot(SlotRightHand, anchor.RightHand);

  ReadingOutcome best;
  best.Progress = -2;
  UnrecognisedRun miss;
  const Line* firstLine = nullptr;
  const Line* lastLine = nullptr;
  int tried = 0;
  std::optional<ReadingOutcome> solved;
  int armMisfits = 0;
  std::deque<Guess> guesses;
  for (Guess& guess : Guesses(lines, anchor, before, after)) guesses.push_back(std::move(guess));
  long budget = !guesses.empty() && guesses.front().Fitted ? kMostPlacementsMoved : kMostPlacements;
  while (!guesses.empty()) {
    const Guess guess = std::move(guesses.front());
    guesses.pop_front();
    if (budget <= 0 || (solved && !HeadLeftOut(*solved->Choices, firstLine, before))) break;
    const std::optional<ReadingOutcome> before_guess = std::move(solved);
    const Line* firstBefore = firstLine;
    const Line* lastBefore = lastLine;
    solved.reset();
    base.Placements = guess.Placements;
    base.FitPlacement = guess.Fitted;
    // Failures and the lines they hung on, so that a reading that repeats them is not tried.
    std::vector<std::pair<std::array<const Line*, FigureSlotCount>, std::array<bool, FigureSlotCount>>> failures;
    const auto befores = SideReadings(before, true, kSlotsBefore, guess, catalogue_);
    const auto afters = SideReadings(after, false, kSlotsAfter, guess, catalogue_);
    // The most plausible reading that gives the lines back: a reading solved only with an
    // instruction read from a line is kept while the readings as plausible are tried again
    // without it (with fewer such instructions), since their parts sit in slots that offer them.
    std::optional<Reading> chosen;
    std::array<const Line*, FigureSlotCount> chosenLine{};
    for (const Reading& reading : PairedReadings(befores, afters)) {
      if (budget <= 0) break;
      if (solved && (reading.Rank.Offered < chosen->Rank.Offered || solved->Derived == 0)) break;
      ++tried;
      FigureLines candidate = base;
      auto slotLine = bySlot;
      for (const SideReading* side : {reading.Before, reading.After})
        for (std::size_t k = 0; k < side->Lines.size(); ++k) {
          candidate.Line[static_cast<std::size_t>(side->Slots[k])] = side->Lines[k];
          slotLine[static_cast<std::size_t>(side->Slots[k])] = side->Lines[k];
        }
      const bool repeats = std::any_of(failures.begin(), failures.end(), [&](const auto& failure) {
        for (std::size_t slot = 0; slot < slotLine.size(); ++slot)
          if (failure.second[slot] && failure.first[slot] != slotLine[slot]) return false;
        return true;
      });
      // Once solved, only a reading that moves a line read with a derived instruction elsewhere
      // can do without that instruction.
      const bool movesDerived = !solved || [&] {
        for (std::size_t slot = 0; slot < slotLine.size(); ++slot)
          if (solved->DerivedSlot[slot] && chosenLine[slot] != slotLine[slot]) return true;
        return false;
      }();
      if (repeats || !movesDerived || !HeadgearOnHead(candidate)) continue;
      const Line* first = reading.Before->Lines.empty() ? &lines[i] : reading.Before->Lines.front();
      const Line* last = reading.After->Lines.empty() ? &lines[anchor.RightHand] : reading.After->Lines.back();
      ReadingOutcome outcome = ReadFigure(candidate, catalogue_, budget, solved ? solved->Derived - 1 : kAnyDerived);
      budget -= outcome.Placements;
      // The body's lines tell the placement whichever way the lines around them are read:
      // once fitted, the other readings read at it without fitting it again.
      // An arm's or a hand's line that lies far from anywhere the figure can put it is in every
      // reading of the run: the readings around it fail alike.
      if (outcome.Misfit && IsAnchorSlot(outcome.Slot)) armMisfits += 1;
      const bool settled = guess.Fitted && !outcome.Choices && !outcome.Settled.empty();
      if (settled) guesses.push_front({outcome.Settled, false});
      if (outcome.Choices) {
        chosen = reading;
        chosenLine = slotLine;
        solved = std::move(outcome);
        firstLine = first;
        lastLine = last;
      } else {
        // Readings tried later may offer fewer instructions read from lines, never more, so
        // what failed here fails there too.
        failures.emplace_back(slotLine, outcome.Decisive);
        if (outcome.Progress > best.Progress) {
          best = outcome;
          const Line* failed = outcome.Slot >= 0 ? slotLine[static_cast<std::size_t>(outcome.Slot)] : nullptr;
          miss = {first->Number, last->Number, failed ? failed->Number : 0, outcome.Slot, outcome.Why, {}};
        }
      }
      if (settled || armMisfits >= kMostArmMisfits) break;
    }
    // The reading at an earlier guess stays where this one reads no more lines.
    if (before_guess && (!solved || lastLine->Number - firstLine->Number <= lastBefore->Number - firstBefore->Number)) {
      solved = before_guess;
      firstLine = firstBefore;
      lastLine = lastBefore;
    }
    if (armMisfits >= kMostArmMisfits) break;
  }
  if (solved) {
    RecognisedFigure figure;
    figure.FirstLine = firstLine->Number;
    figure.LastLine = lastLine->Number;
    figure.FirstByte = firstLine->Begin;
    figure.EndByte = lastLine->End;
    figure.Choices = *solved->Choices;
    figure.Rewritten = solved->Rewritten;
    figure.Section = section_;
    search_.Figures.push_back(std::move(figure));
    // A run's lines are consecutive, so a line's number tells its place in the run.
    claimed_ = static_cast<std::size_t>(lastLine->Number - lines.front().Number) + 1;
  } else {
    if (budget <= 0) miss.Why += " (the search gave up after " + std::to_string(tried) + " readings of the run)";
    miss.Section = section_;
    search_.NearMisses.push_back(miss);
    claimed_ = anchor.RightHand + 1;
  }
  next_ = claimed_;
}

}  // namespace

FigureSearch FindFigures(std::string_view text, const IniFile* catalogue, const std::atomic<bool>* stop) {
  FigureSearch search;
  RunReader run(catalogue, search);
  LineStream stream(text);
  ReadLine line;
  // The first figure of the section being read and the elements it has, to tell the sections
  // whose model is one figure alone.
  std::size_t sectionFirst = 0;
  long elements = 0;
  const auto endSection = [&] {
    if (search.Figures.size() == sectionFirst + 1) {
      RecognisedFigure& figure = search.Figures.back();
      figure.WholeSection = !figure.Section.empty() && elements == figure.LastLine - figure.FirstLine + 1;
    }
    sectionFirst = search.Figures.size();
    elements = 0;
  };
  while (stream.Next(line)) {
    if (stop && stop->load(std::memory_order_relaxed)) return search;
    if (line.Reference) {
      ++elements;
      run.Add(line);
      run.Read(false);
      continue;
    }
    run.Read(true);
    if (const auto name = SectionStart(line.Content)) {
      endSection();
      run.InSection(*name);
    } else if (IsSectionEnd(line.Content)) {
      endSection();
      run.InSection({});
    } else if (IsElementLine(line.Content)) {
      ++elements;
    }
  }
  run.Read(true);
  endSection();
  return search;
}

}  // namespace pawnsmith
