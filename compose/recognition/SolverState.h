#pragma once
// The state of solving one figure's choices from its lines, shared by the files that carry out
// its jobs: the steps and their order (FigureSolver.cpp), the instructions an attachment offers
// (SolverOffers.cpp), fitting a step's angles (SolverFit.cpp), walking an angle fitted
// before along a chain (SolverChainSearch.cpp) and fitting every angle along the chains
// together (SolverJointFit.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compose/recognition/DerivedInstructions.h"
#include "compose/recognition/FigureSolver.h"
#include "compose/recognition/FigureTrial.h"
#include "compose/recognition/LinearMoves.h"

namespace pawnsmith::solving {

// The error of a composition that failed: worse than any fit.
inline constexpr Extended kNoFit = 1e30L;

struct Step {
  std::vector<int> Angles;  // the angle boxes this step fits (none, one or two)
  std::vector<int> Lines;   // the slots whose lines must come back
  int Attachment = -1;      // the slot whose instruction the step chooses, or -1
  // Slots further along the chain whose positions the step's angles alone decide: they pin
  // the angles closer than the step's own lines do, on a longer lever.
  std::vector<int> Positions = {};
  // Angles fitted before whose lines do not pin them as closely as this step's line does: they
  // are fitted again together with the step's own, against every line that came back so far.
  std::vector<int> Refine = {};
  // Slots whose positions an instruction on offer is first tried against: those that hold
  // are tried before the others, which the angles fitted so far may not yet place closely.
  std::vector<int> Likely = {};
};

class Solver {
public:
  Solver(const SlotLines& lines, const IniFile* catalogue, long budget, int mostDerived)
      : lines_(lines), catalogue_(catalogue), composer_(catalogue), budget_(budget),
        mostDerived_(mostDerived) {}

  SolveOutcome Run();

private:
  bool Has(int slot) const { return lines_.Element[static_cast<std::size_t>(slot)] != nullptr; }
  const TDATMatrix& Read(int slot) const {
    return lines_.Element[static_cast<std::size_t>(slot)]->Matrix;
  }

  void Start();

  std::string PartOf(int slot) const {
    return lines_.Element[static_cast<std::size_t>(slot)]->FullFileName();
  }

  void BuildSteps();

  // The instructions a step offers, each as the change it makes to the choices.
  struct Offer {
    std::function<void(FigureChoices&)> Apply;
    bool Derived = false;  // read from the line rather than the catalogue's or none
  };
  std::vector<Offer> Offers(int slot);
  std::string NudgedTurns(FigureChoices work, int slot, TurnedInstruction turned);
  std::string CatalogueEntry(int slot) const;
  bool HeadgearCarries(const std::string& headgear) const;

  bool LinesMatch(const FigureChoices& choices, const Step& step);
  Extended Error(const FigureChoices& choices, const Step& step, bool withAccepted,
                 bool excess = false);
  // Without thorough, only the fits that need no search along the chain.
  bool FitAngles(const Step& step, bool thorough);

  bool AcceptedMatch(const FigureChoices& choices);
  // Whether the last composition gives these slots their lines back.
  bool SameLines(const std::vector<int>& slots) const;
  std::int64_t AcceptedEdge(FigureChoices work, int slot, std::int64_t anchor, int direction,
                            int own);
  std::optional<std::int64_t> SearchAlongRefined(FigureChoices& work, const Step& step, int own,
                                                  int slot);
  // The angles FitJointly fits together: every angle that moves the step's lines, and every
  // angle that must follow to keep the lines that came back.
  std::vector<int> JointAngles(const Step& step) const;
  bool JointResiduals(const FigureChoices& choices, const Step& step, Numbers& out);
  bool JointDerivatives(const FigureChoices& choices, const Step& step, const std::vector<int>& angles,
                        Numbers& residuals, Derivatives& derivative);
  // Fits the JointAngles together; the angles it moved where the lines came back (work then
  // holds them), else nullopt and work is left as it was.
  std::optional<std::vector<int>> FitJointly(FigureChoices& work, const Step& step);

  void ShortenAngles();
  bool Solve(std::size_t index);
  void Fail(int index, const Step& step);
  bool Finish(int index);

  const SlotLines& lines_;
  const IniFile* catalogue_;
  TrialComposer composer_;  // every composition of the solve, sharing one editor
  long budget_;
  int mostDerived_;
  int derived_ = 0;  // the derived instructions the choices hold now
  std::array<bool, FigureSlotCount> derivedSlot_{};
  FigureChoices choices_;
  std::vector<Step> steps_;
  std::vector<int> accepted_;  // the slots whose lines came back in the steps so far
  std::array<std::string, FigureSlotCount> expected_;  // the lines read, empty for none
  int furthest_ = -1;
  std::size_t failedStep_ = 0;  // the step whose lines failed last; steps_.size() for the whole
  int failedSlot_ = -1;
  std::string why_;
};

}  // namespace pawnsmith::solving
