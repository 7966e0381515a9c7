// Placement instructions of any bytes for a tool, a neckwear or a headgear accessory, then a pose
// with angles the boxes allow: either an error with a message, or a figure text whose every line
// reads back as the same reference, with no number a reader refuses.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Errors.h"
#include "figure/DATMinifig.h"
#include "tests/fuzz/FuzzCheck.h"

namespace pawnsmith {
namespace {

constexpr float MaxBoxAngle = 360;

void CheckFigureText(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    fuzz::Check(end != std::string::npos, "a figure line without CR LF", text);
    const std::string line = text.substr(pos, end - pos);
    TDATSubPart reference;
    try {
      reference.SetLineText(line);
    } catch (const Error& error) {
      fuzz::Fail("a figure line does not read back", line + "\n" + error.what());
    }
    fuzz::Check(reference.GetLineText() == line, "a figure line reads back as another", line);
    pos = end + 2;
  }
}

}  // namespace
}  // namespace pawnsmith

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnsmith;
  FuzzedDataProvider input(data, size);
  TDATMinifig figure;
  figure.UseOldParts = input.ConsumeBool();
  PoseAngles angles;
  for (float* angle : {&angles.HatAccAngle, &angles.HeadAngle, &angles.LHandAngle,
                       &angles.RHandAngle, &angles.LToolAngle, &angles.RToolAngle,
                       &angles.HipsAngle, &angles.LArmAngle})
    *angle = input.ConsumeFloatingPointInRange<float>(-MaxBoxAngle, MaxBoxAngle);
  try {
    // Several choices in a row, as a user makes them; the figure remembers each instruction.
    while (input.remaining_bytes() > 0) {
      const int kind = input.ConsumeIntegralInRange(0, 3);
      const std::string instruction = input.ConsumeRandomLengthString(64);
      const float angle = input.ConsumeFloatingPointInRange<float>(-MaxBoxAngle, MaxBoxAngle);
      switch (kind) {
        case 0: figure.PlaceTool("3959.dat", 'l', angle, instruction); break;
        case 1: figure.PlaceTool("3959.dat", 'r', angle, instruction); break;
        case 2: figure.PlaceNeckwear("3840.dat", instruction); break;
        default:
          figure.PlaceHeadgearAccessory("4498.dat", instruction, angle,
                                        input.ConsumeRandomLengthString(32));
          break;
      }
    }
    std::string text;
    figure.GenerateFigure(text, angles);
    CheckFigureText(text);
  } catch (const Error& error) {
    fuzz::Check(*error.what() != 0, "an error without a message");
  }
  return 0;
}
