#pragma once
// The figure being composed, whole: the part, colour and angle of every slot, the arm variant,
// and the placement instructions the parts take from the catalogue. The dialog and
// `pawnsmith figure` both compose through it, so the same choices give the same figure text.
//
//   FigureEditor editor;
//   editor.UseCatalogue(miniPart);              // "Tools", "Necks", "Hat Accessories", "Hats"
//   editor.ChoosePart(SlotRightTool, "3959");   // placed by its "Tools" entry
//   editor.SetAngle(SlotRightArm, 45);          // as typed into the angle box
//   std::string text = editor.FigureText();
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/IniFile.h"
#include "figure/DATMinifig.h"
#include "figure/FigurePlacement.h"
#include "ldraw/DATMatrix.h"

namespace pawnsmith {

class FigureEditor {
public:
  // The catalogue whose entries place the tools, neckwear and headgear accessories chosen from
  // now on. It is read at each choice, not copied, so it must outlive the editor (or be
  // replaced). Without one, a part takes only an instruction set for its slot or remembered.
  void UseCatalogue(const IniFile& miniPart) { catalogue_ = &miniPart; }

  // Puts a part into a slot by the slot's rule. fileName is the name a part list holds (no
  // extension) or a file name ("3959.dat"); nullopt is the list entry "None", which empties
  // the slot and keeps the instruction it remembers. A tool, neckwear or accessory is placed
  // at once by its instruction, so a faulty one throws here. A new headgear takes the
  // accessory off; the headgear's attachment string is taken only when an accessory is placed.
  // The arms and hands have no choice: nothing happens for them.
  void ChoosePart(int slot, const std::optional<std::string>& fileName);

  // The instruction the next part chosen for the slot is placed by instead of its catalogue
  // entry; for the headgear slot, the attachment string the next accessory is placed by.
  // nullopt goes back to the catalogue.
  void SetInstruction(int slot, std::optional<std::string> text);
  // The instruction set for the slot; nullopt where the catalogue's entry places its parts.
  const std::optional<std::string>& Instruction(int slot) const { return given_[static_cast<std::size_t>(slot)]; }

  void SetColor(int slot, std::int32_t color);
  // degrees as the slot's angle box holds them (0 to 360); the signs the figure turns by and
  // the narrowing to its float angles are the editor's business.
  void SetAngle(int slot, Extended degrees);
  Extended Angle(int slot) const;
  void SetOldParts(bool useOldParts) { figure_.UseOldParts = useOldParts; }
  // Where the figure stands: its text is turned and moved by it, the figure itself (and so
  // every view of it) stays at the origin.
  void SetPlacement(const FigurePlacement& placement) { placement_ = placement; }
  const FigurePlacement& Placement() const { return placement_; }
  bool OldParts() const { return figure_.UseOldParts; }

  // The fourteen pose angles the figure is computed with.
  PoseAngles Pose() const;
  // Places every slot anew and returns one LDraw line per used slot, each ending in CR LF.
  // A faulty remembered instruction throws, as on every computation while it stays.
  std::string FigureText();
  // The figure's lines where it was composed, before its placement moves it: a submodel's.
  std::string OriginText();
  // Places every slot anew as FigureText does, without writing the text; Figure() then holds
  // the placements. Throws where FigureText does.
  void Place();

  // The figure as placed by the last computation, for those who show it.
  const TDATMinifig& Figure() const { return figure_; }

  // Raised after a choice has been applied to a slot (also one that kept its part), and for
  // the accessory a new headgear takes off, so that a view of the slot can follow. An error
  // it throws ends the choice there.
  std::function<void(int slot)> OnPartChange;

private:
  std::string InstructionFor(int slot, std::string_view fileName) const;
  std::string HeadgearString() const;
  void PartChanged(int slot);

  TDATMinifig figure_;
  const IniFile* catalogue_ = nullptr;
  FigurePlacement placement_;
  std::array<Extended, FigureSlotCount> angles_{};
  std::array<std::optional<std::string>, FigureSlotCount> given_;
};

}  // namespace pawnsmith
