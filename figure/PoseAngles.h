#pragma once
// The fourteen pose angles of a figure, in degrees, in the order GenerateFigure takes them: the
// angle boxes' values narrowed to float (compose/editor/FigureChoices.h tells the three forms
// of an angle apart).

namespace pawnsmith {

struct PoseAngles {
  float HatAccAngle = 0;
  float HatAngle = 0;
  float HeadAngle = 0;
  float LArmAngle = 0;
  float LHandAngle = 0;
  float LToolAngle = 0;
  float RArmAngle = 0;
  float RHandAngle = 0;
  float RToolAngle = 0;
  float HipsAngle = 0;
  float LLegAngle = 0;
  float RLegAngle = 0;
  float LFootAngle = 0;
  float RFootAngle = 0;
};

}  // namespace pawnsmith
