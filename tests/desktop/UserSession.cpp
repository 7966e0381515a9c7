/*
 * Runs the real dialog headless for the desktop tests and judges pictures of its preview by
 * counting pixels. Each run makes a fresh host folder, an application that holds the scripted user
 * and then the dialog; ShowModal lets the script act, and the result is read from the dialog
 * afterwards. Message texts are appended to that result, so an unexpected message shows up in a
 * comparison of texts. The colour functions turn a figure text into the colour numbers worth
 * looking for and count their pixels, both by the same table of materials.
 */
#include "tests/desktop/UserSession.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <tuple>

#include "preview/ColorMaterials.h"
#include "dialog/MinifigWindow.h"
#include "scene/MaterialLibrary.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"
#include "tests/support/SharedLDraw.h"
#include "tests/support/TestLibrary.h"

namespace pawnsmith::test {

namespace {

scene::ColorRGBA MaterialColor(std::int32_t color) {
  // Built on the first call and kept for the process, so the library's colours are read once. The
  // materials must exist before ApplyLibraryColors can recolour them.
  static const scene::MaterialLibrary library = [] {
    scene::MaterialLibrary l;
    CreateColorMaterials(l);
    // The preview draws the library's own colours.
    ApplyLibraryColors(l, ReadLibraryColors(SharedLDrawLibrary().string() + "/"));
    return l;
  }();
  const scene::Material* m = library.Find(ColorMaterialName(color));
  // A number without a material becomes a light grey. Its channels are equal, so
  // ChromaticLineColors leaves such a number out.
  return m ? m->Front.Diffuse : scene::ColorRGBA{0.8f, 0.8f, 0.8f, 1};
}

}  // namespace

std::filesystem::path BuiltMiniPart() {
  const std::filesystem::path path = std::filesystem::path(PAWNSMITH_PLUGIN_FOLDER) / "MiniPart.ini";
  return std::filesystem::exists(path) ? path : std::filesystem::path();
}

namespace {

// A host folder without settings: the library comes from LDRAWDIR.
ConfigurationSourcesFactory HeadlessSources(const TempFolder& host, const std::filesystem::path& ldraw,
                                            const std::filesystem::path& miniPart) {
  // The paths are captured as strings by value, because the factory may be called after this
  // function's reference parameters are gone.
  return [folder = host.Path().string() + "/", library = ldraw.string(),
          catalogue = miniPart.string()](MessageReporter* messages) {
    ConfigurationSources s;
    s.HostFolder = folder;
    s.MiniPartPath = catalogue;
    s.Environment = [library](const std::string& name) { return name == "LDRAWDIR" ? library : std::string(); };
    s.Messages = messages;
    return s;
  };
}

// The dialog run headless with the figure text at its start and at its end.
std::pair<std::string, std::string> RunHeadless(const std::filesystem::path& ldraw, const std::filesystem::path& miniPart,
                                                const std::function<void(ui::HeadlessUser&)>& act) {
  // Declared first and so destroyed last: the folder and the application must outlive the dialog
  // that uses them.
  TempFolder host;
  ui::HeadlessApplication app(act);
  TfrmMinifig dialog(app, HeadlessSources(host, ldraw, miniPart));
  // A copy taken before ShowModal, since the user's actions change FigureText.
  std::string start = dialog.FigureText;
  dialog.ShowModal();
  std::string figure = dialog.FigureText;
  for (const auto& message : app.Messages()) figure += "\n(message: " + message.Text + ")";
  return {std::move(start), std::move(figure)};
}

}  // namespace

std::string HeadlessDocumentAfter(const std::filesystem::path& ldraw, const std::filesystem::path& miniPart,
                                  const std::string& document, const std::function<void(ui::HeadlessUser&)>& act) {
  TempFolder host;
  ui::HeadlessApplication app(act);
  TfrmMinifig dialog(app, HeadlessSources(host, ldraw, miniPart));
  dialog.UseDocument(document);
  // The user waits for the list to fill.
  while (dialog.ReadingFigures() && app.WaitForPosted() > 0) {
  }
  // The wait above also ends when WaitForPosted returns 0, so a reading that never arrives cannot
  // hang the test; act then meets a list that is still being read.
  dialog.ShowModal();
  std::string after = dialog.DocumentAfterCreate(document);
  for (const auto& message : app.Messages()) after += "\n(message: " + message.Text + ")";
  return after;
}

HeadlessSession ActOutHeadless(const std::filesystem::path& ldraw, const std::filesystem::path& miniPart) {
  HeadlessSession session;
  // The lambda fills the other fields of session by reference while the dialog is shown; the two
  // figure texts are assigned once RunHeadless returns.
  std::tie(session.StartFigureText, session.FigureText) = RunHeadless(ldraw, miniPart, [&](ui::HeadlessUser& user) {
    auto& torso = user.Get<ui::ComboBox>("cboTorso");
    // Relative to the torso the dialog starts with: from index 0 it chooses 1. The list must
    // therefore have an entry after the starting one.
    session.TorsoIndex = torso.ItemIndex() + 1;
    session.TorsoEntry = torso.Item(session.TorsoIndex);
    user.Select("cboTorso", session.TorsoIndex);
    session.ToolEntry = user.Get<ui::ComboBox>("cboRTool").Item(1);
    user.Select("cboRTool", 1);
    user.PressKeys("txtHead", kHeadAngleTyped);
    user.Click("btnCreate");
  });
  return session;
}

std::string HeadlessFigureText(const std::filesystem::path& ldraw, const std::filesystem::path& miniPart,
                               const std::function<void(ui::HeadlessUser&)>& act) {
  return RunHeadless(ldraw, miniPart, act).second;
}

std::vector<std::int32_t> ChromaticLineColors(const std::string& figureText) {
  std::set<std::int32_t> colors;
  std::istringstream lines(figureText);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int type = 0;
    std::int32_t color = 0;
    // Only lines of type 1 count. "1 4 0 0 0 ..." yields colour 4, "3 16 ..." has another type,
    // and blank lines, titles or appended messages fail to parse as two numbers.
    if (!(words >> type >> color) || type != 1) continue;
    const scene::ColorRGBA c = MaterialColor(color);
    const float high = std::max({c.Red, c.Green, c.Blue}), low = std::min({c.Red, c.Green, c.Blue});
    // The spread between channels tells colour from grey: 0.8, 0.1, 0.1 gives 0.7 and counts,
    // while 0.8, 0.8, 0.8 gives 0. Translucent colours are left out, as what lies behind them
    // would alter their hue.
    if (high - low > 0.3f && c.Alpha == 1) colors.insert(color);
  }
  return {colors.begin(), colors.end()};
}

int CountLitPixels(const QImage& image, const QRect& area, std::int32_t ldrawColor) {
  const scene::ColorRGBA c = MaterialColor(ldrawColor);
  const float length = std::sqrt(c.Red * c.Red + c.Green * c.Green + c.Blue * c.Blue);
  int n = 0;
  // QRect's right and bottom are the last pixels inside, hence <=. For kPreviewArea x runs from
  // 608 to 784 and y from 120 to 368.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      const float r = p.redF(), g = p.greenF(), b = p.blueF();
      const float l = std::sqrt(r * r + g * g + b * b);
      // Lighting scales the colour (and clips it at white); the direction of the colour stays.
      if (l * 255 < 40) continue;
      // The cosine of the angle between the two colours as vectors; 0.985 allows about 10 degrees.
      // A half-bright pixel of the same hue gives 1, a grey pixel against pure red about 0.58. The
      // darkness test above also keeps l from being 0 here.
      const float cosine = (r * c.Red + g * c.Green + b * c.Blue) / (l * length);
      if (cosine > 0.985f) ++n;
    }
  return n;
}

int CountNonBackgroundPixels(const QImage& image, const QRect& area) {
  // The top left pixel stands for the background, so the figure must not reach that corner.
  const QColor background = image.pixelColor(area.topLeft());
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      // The differences of the three channels are summed: 13 in each gives 39 and is ignored, 14
      // in each gives 42 and counts.
      if (std::abs(p.red() - background.red()) + std::abs(p.green() - background.green()) +
              std::abs(p.blue() - background.blue()) > 40)
        ++n;
    }
  return n;
}

}  // namespace pawnsmith::test
