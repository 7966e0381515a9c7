#pragma once
// A figure set up as a reading of lines has it (parts, arm variant, the instructions of the
// attachments and the hat, where the figure stands), whose slots are placed one at a time by the
// pose's own operations: what the figure would write for a slot, for a fraction of a whole
// composition.
#include <array>
#include <memory>
#include <string>

#include "compose/recognition/ReadLines.h"
#include "figure/DATMinifig.h"
#include "figure/FigurePlacement.h"

namespace pawnsmith {

struct ProbeSetUp {
  bool OldParts = false;
  std::array<std::string, FigureSlotCount> Parts;  // file names; empty for none
  // What the tools, the neckwear and the accessory are placed by, and the hat's attachment
  // string; empty for none.
  std::array<std::string, FigureSlotCount> Instructions;
  FigurePlacement Placement;

  bool operator==(const ProbeSetUp&) const = default;
};

class FigureProbe {
public:
  explicit FigureProbe(const ProbeSetUp& setUp) { Change(setUp); }

  const ProbeSetUp& SetUp() const { return setUp_; }
  // Sets the figure up anew where the set-up differs.
  void Change(const ProbeSetUp& setUp);

  // The slot placed with the pose, as the figure's line would carry it; nullptr where the
  // slot's instructions fail or place it beyond what a line can hold.
  const TDATMatrix* Place(int slot, const PoseAngles& pose);
  // The placements made so far: what a reading has spent.
  long Placements() const { return placements_; }

private:
  ProbeSetUp setUp_;
  std::unique_ptr<TDATMinifig> figure_;
  long placements_ = 0;
};

// Which numbers of a line to hold a placement against: all twelve, or the position alone.
enum class LineNumbers { All, Position };

// Whether the placement writes those numbers as the line reads (at our decimals).
bool WritesAsRead(const TDATMatrix& placement, const ReadLine& line, LineNumbers numbers = LineNumbers::All);

// Whether it writes them within slack (halves of each number's last decimal) beyond rounding.
bool WritesNear(const TDATMatrix& placement, const ReadLine& line, LineNumbers numbers, Extended slack);

// The first number (0 to 11) that does not, or -1.
int FirstDifferingNumber(const TDATMatrix& placement, const ReadLine& line);

}  // namespace pawnsmith
