#pragma once
// The session both end-to-end tests act out on the real dialog, as a user would: choose the
// torso after the one the dialog starts with, choose the first right-hand tool, type 30 into the
// head's angle box, press "Create". What it must give is what the dialog's model gives for the
// same actions headless; what the preview must show is the figure's colours.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pawnsmith::ui {
class HeadlessUser;
}

namespace pawnsmith::test {

inline constexpr const char* kHeadAngleTyped = "30";
// The preview in the dialog's client area.
inline const QRect kPreviewArea{608, 120, 177, 249};

struct HeadlessSession {
  std::string FigureText;  // what "Create" hands over
  int TorsoIndex = -1;     // the torso entry chosen
  std::string TorsoEntry;
  std::string ToolEntry;
  std::string StartFigureText;  // the figure before any change
};

// Runs the dialog headless on the library and catalogue, acting out the session.
HeadlessSession ActOutHeadless(const std::filesystem::path& ldraw, const std::filesystem::path& miniPart);

// Runs the dialog headless on the library and catalogue while act plays the user, who ends with
// "Create": the figure text handed over, followed by the text of any message box shown.
std::string HeadlessFigureText(const std::filesystem::path& ldraw, const std::filesystem::path& miniPart,
                               const std::function<void(ui::HeadlessUser&)>& act);

// The same with the host's document offered to the dialog: the document "Create" hands back.
std::string HeadlessDocumentAfter(const std::filesystem::path& ldraw, const std::filesystem::path& miniPart,
                                  const std::string& document, const std::function<void(ui::HeadlessUser&)>& act);

// The distinct colour numbers of the figure's lines whose preview material is clearly coloured
// (not grey), which the preview must show.
std::vector<std::int32_t> ChromaticLineColors(const std::string& figureText);

// Pixels of the area that show the colour lit: its hue, at a brightness above the ambient light's.
int CountLitPixels(const QImage& image, const QRect& area, std::int32_t ldrawColor);

// Pixels of the area that differ clearly from the colour at its top left corner.
int CountNonBackgroundPixels(const QImage& image, const QRect& area);

// The catalogue beside the built plug-in, or an empty path when there is none.
std::filesystem::path BuiltMiniPart();

}  // namespace pawnsmith::test
