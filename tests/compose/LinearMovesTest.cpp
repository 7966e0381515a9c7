// The linear moves that fit several angles at once, against problems whose answer is known
// without them: least squares that a known move solves exactly, the least largest residual of
// numbers that two angles move apart, and moves into slabs checked number by number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compose/recognition/LinearMoves.h"

namespace pawnsmith {
namespace {

Extended Largest(const Numbers& residuals, const Derivatives& derivatives) {
  Extended largest = 0;
  for (std::size_t i = 0; i < residuals.size(); ++i) {
    bool follows = false;
    for (const Numbers& by : derivatives) follows = follows || by[i] != 0;
    if (follows) largest = std::max(largest, std::fabs(residuals[i]));
  }
  return largest;
}

// Residuals that the move undoes exactly: least squares must find it, also where the angles
// move the numbers almost alike (the hips and an arm, a hundredth apart) and the equations
// are close to singular.
TEST(LinearMovesTest, LeastSquaresFindsTheMoveThatUndoesTheResiduals) {
  struct Case {
    std::string Name;
    Derivatives By;
    Numbers Move;
  };
  const std::vector<Case> cases{
      {"one angle", {{1, 2, -0.5}}, {3}},
      {"two angles apart", {{1, 0, 2, 1}, {0, 1, -1, 3}}, {-2, 0.5}},
      {"two angles nearly alike", {{1, 1, 0.5, 2}, {1, 1.01, 0.5, 2.02}}, {40, -39.5}},
      {"three angles", {{1, 0, 0, 1, 1}, {0, 1, 0, 1, -1}, {0, 0, 1, 0.5, 2}}, {1, -2, 0.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Numbers residuals = Moved(Numbers(c.By.front().size(), 0), c.By, c.Move);
    Numbers undone(residuals.size());
    for (std::size_t i = 0; i < residuals.size(); ++i) undone[i] = -residuals[i];
    const auto move = DampedMove(Normal(undone, c.By), 0);
    ASSERT_TRUE(move.has_value());
    // The damping that keeps the equations solvable shifts a move along the direction the
    // numbers barely tell apart by a few millionths; the numbers themselves come back.
    for (std::size_t k = 0; k < c.Move.size(); ++k)
      EXPECT_NEAR(static_cast<double>((*move)[k]), static_cast<double>(c.Move[k]), 1e-4);
    EXPECT_LT(static_cast<double>(Largest(Moved(undone, c.By, *move), c.By)), 1e-6);
  }
  // An angle that moves no number leaves the equations singular only without the floor.
  EXPECT_TRUE(DampedMove(Normal({1, 2}, {{1, 1}, {0, 0}}), 0).has_value());
}

// Every number that follows the angles ends within the aim, also where only a sliver of
// moves does it (two numbers moved almost alike, one of them held close to its edge); where
// no move can, none is given.
TEST(LinearMovesTest, MoveWithinPutsEveryNumberInsideOrSaysItCannot) {
  struct Case {
    std::string Name;
    Numbers Residuals;
    Derivatives By;
    Extended Aim;
    bool Possible;
  };
  const std::vector<Case> cases{
      {"already inside", {0.5, -0.2}, {{1, 1}}, 1, true},
      {"one move", {2, 1.5}, {{1, 1}}, 1, true},
      {"a sliver", {0, 0.5, -3, 7}, {{1, 1, 1, 0}, {1, 1.001, 0, 0}}, 0.99999L, true},
      {"spread too far", {0, 3}, {{1, 1}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto move = MoveWithin(c.Residuals, c.By, Numbers(c.By.size(), 0), c.Aim);
    ASSERT_EQ(move.has_value(), c.Possible);
    if (!move) continue;
    const Numbers after = Moved(c.Residuals, c.By, *move);
    EXPECT_LE(static_cast<double>(Largest(after, c.By)), static_cast<double>(c.Aim) + 1e-5);
  }
}

}  // namespace
}  // namespace pawnsmith
