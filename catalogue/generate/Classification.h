#pragma once
// Which box of the dialog a library part goes into, decided from its parts.lst description and
// its file's header; or why it is left out.
#include <functional>
#include <string_view>

#include "catalogue/generate/PartHeader.h"

namespace pawnsmith::catalogue {

// In the order the dialog tries the sections of MiniPart.ini.
enum class Family { HatAccessory, Hat, Head, Neck, Torso, Hips, LeftLeg, RightLeg, Shoe, Tool };
inline constexpr int FamilyCount = 10;

enum class LeftOut {
  None,          // the part is classified
  MissingFile,   // parts.lst lists it, the library's parts folder lacks it
  Moved,         // "~Moved to" stub
  Obsolete,      // "~" title
  Alias,         // "=" title or an alias part type
  PhysicalColour,  // "_" title or a physical-colour part type
  Hidden,        // "|" title
  Sticker,
  Assembly,      // doubles a part the figure already wears (torso with arms, hips with legs)
  BodyPart,      // arms, hands and bodies of other builds: the figure wears its own
  AccessoryWithoutData,  // a headgear accessory with no attachment data
  NotMinifig,    // not a minifigure part
  SubPart,       // a piece of another part ("... Trigger", "... Link for Chain", "... - Side Extensions")
  Sprue,         // parts still on their sprue
  Stand,         // stands, seats and boards a figure stands or sits on
  Unformed,      // cloth lying flat, where the library has it formed too
  FitsNoHeadgear,  // a visor whose hinge fits no headgear's
};
inline constexpr int LeftOutCount = 17;

struct Classification {
  LeftOut Reason = LeftOut::NotMinifig;
  Family Box = Family::Tool;  // meaningful when Reason is None
};

// Whether there is attachment data for a headgear accessory of that file name (without
// ".dat"): in the reviewed data, or, when byShape, also in the part's shape.
using AccessoryData = std::function<bool(std::string_view fileName, bool byShape)>;

Classification Classify(std::string_view fileName, std::string_view description,
                        const PartHeader& header, const AccessoryData& hasAccessoryData);

// Whether a title names an accessory that sits on a headgear ("Minifig Helmet Visor ...",
// "Minifig Plume ...").
bool LooksLikeHeadgearAccessory(std::string_view title);

// The section of MiniPart.ini for a family ("Hat Accessories", ...).
std::string_view FamilySection(Family family);
// A few words for the generated file's comments ("moved-to stubs", ...).
std::string_view LeftOutText(LeftOut reason);

}  // namespace pawnsmith::catalogue
