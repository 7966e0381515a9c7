// The part lists' pictures, headless with a drawing fake: a list opens at once and its
// pictures come in idle steps, the shown entries first; the cache on disk spares the next
// opening every drawing; each picture shows its whole part in the slot's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "preview/ColorMaterials.h"
#include "preview/PartThumbnails.h"
#include "ldraw/LDrawBaseFolder.h"
#include "tests/dialog/DialogFixture.h"
#include "toolkit/headless/HeadlessApplication.h"
#include "toolkit/headless/HeadlessUser.h"
#include "scene/offscreen/PictureRenderer.h"
#include "toolkit/ui/Form.h"

namespace pawnsmith {
namespace {

namespace fs = std::filesystem;

// Stands between an entry's shown text and the name of its part file without the ".dat". The box
// is given the same character in SetUp.
constexpr char kSeparator = '\x95';

// Draws a picture filled with the colour of the main material of the scene's part, and notes
// how far from the frame's centre the part's farthest point lands (in normalised device
// coordinates: 1 is the frame's edge).
class FakeRenderer : public offscreen::PictureRenderer {
public:
  ui::Thumbnail Draw(const scene::Scene& scene, const scene::Camera& camera, ui::ColorRef, int width,
                     int height) override {
    ++Draws;
    // Points are row vectors here, so the view matrix stands on the left and is applied first.
    const scene::Matrix4 toClip = camera.ViewMatrix() * camera.ProjectionMatrix(width, height);
    float farthest = 0;
    const std::vector<const scene::Material*> materials = scene.ResolveMaterials();
    ui::Thumbnail picture{width, height, {}};
    scene.ForEachGroup([&](const scene::DummyCube& group, const scene::Matrix4& world) {
      for (const scene::Vec3& p : group.Polygons().Points()) {
        const scene::Vec3 at = TransformPoint(p, world);
        // The fourth component of 1 makes the translation in the matrix count.
        const float v[4] = {at.X, at.Y, at.Z, 1};
        float clip[4] = {};
        for (int column = 0; column < 4; ++column)
          for (int row = 0; row < 4; ++row) clip[column] += v[row] * toClip(row, column);
        // Dividing by clip[3] gives the position in the frame: 8 with a clip[3] of 10 lands at
        // 0.8. The absolute value treats left and right, top and bottom alike, and depth plays no
        // part in the framing.
        farthest = std::max({farthest, std::fabs(clip[0] / clip[3]), std::fabs(clip[1] / clip[3])});
        EXPECT_GT(clip[3], scene::Camera::kNearPlane) << "a point behind the near plane";
      }
      if (group.Polygons().Count() > 0 && !group.Polygons().MainColorPolygons().empty()) {
        // The first polygon in the main colour stands for the whole part. The triangle of colour 4
        // that MakeParts adds is passed over, so the fill follows the slot's colour and not a
        // colour fixed in the part.
        const auto& record = group.Polygons().Records()[group.Polygons().MainColorPolygons()[0]];
        const scene::Material* material = materials[record.Material];
        const auto& c = material->Front.Diffuse;
        for (int i = 0; i < width * height; ++i)
          for (float channel : {c.Red, c.Green, c.Blue, 1.0f})
            picture.Rgba.push_back(static_cast<std::uint8_t>(std::lround(channel * 255)));
      }
    });
    Farthest.push_back(farthest);
    // A scene without a main-colour polygon still yields a picture of the full size, with every
    // byte zero, so its data matches its width and height.
    if (picture.Rgba.empty()) picture.Rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return picture;
  }
  // Writes the mark, the two sizes as decimal text with a space after each, then the raw pixel
  // bytes. A 2 by 1 picture starts "FAKEPNG 2 1 " and goes on with 8 bytes.
  std::string EncodePng(const ui::Thumbnail& picture) override {
    return kMagic + std::to_string(picture.Width) + " " + std::to_string(picture.Height) + " " +
           std::string(picture.Rgba.begin(), picture.Rgba.end());
  }
  std::optional<ui::Thumbnail> DecodePng(std::string_view bytes) override {
    // Anything without the mark counts as no picture, which is how the damaged-file test gets its
    // entry drawn again.
    if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    ui::Thumbnail picture;
    std::size_t at = kMagic.size();
    // Reads the digits up to the next space and leaves the position just past it. The pixels may
    // hold space bytes too, so they must not be read this way.
    auto number = [&] {
      const std::size_t end = bytes.find(' ', at);
      const int value = std::stoi(std::string(bytes.substr(at, end - at)));
      at = end + 1;
      return value;
    };
    // Each call moves the position on, so the width must be read before the height, and both
    // before the pixels.
    picture.Width = number();
    picture.Height = number();
    picture.Rgba.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    return picture;
  }

  int Draws = 0;
  std::vector<float> Farthest;
  inline static const std::string kMagic = "FAKEPNG ";
};

// Starting at 1000 gives the numbers equal length, so sorting by text keeps them in numeric order:
// 1002 comes before 1010, whereas "10" would come before "2". Entry(3) is "Part 1003", the
// separator, "p3".
std::string Entry(int i) { return "Part " + std::to_string(1000 + i) + kSeparator + "p" + std::to_string(i); }

// Holds a headless form with one part list, a small part library and a cache folder, both
// temporary. Tests change slotColor or the files between openings and count the drawings that
// follow.
class PartThumbnailsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The base folder is shared by the whole process, so it is kept here and put back in TearDown
    // for the tests that come after.
    previousBase_ = LDrawBaseFolder();
    SetLDrawBaseFolder(library.Path().string() + "\\");
    library.WritePartsList("");
    CreateColorMaterials(materials.Materials());
    box.SetNameValueSeparator(kSeparator);
    box.SetTag(SlotTorso);
  }
  void TearDown() override { SetLDrawBaseFolder(previousBase_); }

  // count parts, each one triangle of colour 16 and one of colour 4, filled into the box.
  void MakeParts(int count) {
    // "None" sorts before "Part", so it stays at index 0 and part i is found at index i + 1.
    std::vector<std::string> items{"None"};
    for (int i = 0; i < count; ++i) {
      // The width repeats after seven parts, so p0 and p7 have the same text. The tests still
      // expect one drawing per entry.
      library.WritePart("p" + std::to_string(i) + ".dat",
                        "0 Part\n3 16 0 0 0 " + std::to_string(10 + i % 7) + " 0 0 0 10 0\n3 4 0 0 0 0 0 5 5 0 0\n");
      items.push_back(Entry(i));
    }
    box.SetItems(items);
  }

  // Makes the object under test and lets it watch the box, as a new run of the program would on
  // the same cache folder. A null renderer means the fixture's fake, so a test that wants no
  // renderer must construct PartThumbnails itself. Another renderer must outlive the returned
  // object, so tests declare it first.
  std::unique_ptr<PartThumbnails> Activation(offscreen::PictureRenderer* renderer = nullptr) {
    auto thumbnails = std::make_unique<PartThumbnails>(app, renderer ? renderer : &fake, files, materials.Materials(),
                                                       (cache.Path() / "pawnsmith").string(),
                                                       [this](int) { return slotColor; });
    thumbnails->Watch(box);
    return thumbnails;
  }

  int Ready() const {
    int ready = 0;
    for (int i = 0; i < box.ItemCount(); ++i) ready += box.ItemPictureState(i) == ui::PictureState::Ready;
    return ready;
  }

  ui::HeadlessApplication app;
  ui::ApplicationScope scope{app};
  ui::Form form{"frmTest", app};
  ui::ComboBox& box = form.Add<ui::ComboBox>("cboTorso");
  ui::HeadlessUser user{app, form};
  test::FixtureLDrawLibrary library;
  test::TempFolder cache;
  scene::Scene materials;
  PartFileCache files;
  FakeRenderer fake;
  std::int32_t slotColor = 4;

private:
  std::string previousBase_;
};

TEST_F(PartThumbnailsTest, ALongListOpensAtOnceAndIdleStepsFillIt) {
  constexpr int kEntries = 600;
  MakeParts(kEntries);
  auto thumbnails = Activation();
  user.OpenList("cboTorso");
  EXPECT_EQ(fake.Draws, 0) << "opening the list drew";
  EXPECT_EQ(Ready(), 0);
  EXPECT_EQ(box.ItemPictureState(0), ui::PictureState::None) << "None has no part";
  for (int i = 1; i <= kEntries; ++i) ASSERT_EQ(box.ItemPictureState(i), ui::PictureState::Pending) << i;
  // Exactly the steps of one picture: one entry is ready and the others still wait.
  app.RunIdle(PartThumbnails::kStepsPerPicture);
  EXPECT_EQ(fake.Draws, 1);
  EXPECT_EQ(Ready(), 1);
  // Without a count, idle work runs until none is left.
  app.RunIdle();
  EXPECT_EQ(fake.Draws, kEntries);
  EXPECT_EQ(Ready(), kEntries);
  EXPECT_FALSE(app.HasIdleWork());
}

TEST_F(PartThumbnailsTest, TheShownEntriesComeFirstThenTheRestInListOrder) {
  constexpr int kEntries = 40, kSelected = 20;
  MakeParts(kEntries);
  // A selection in the middle tells "shown first" apart from plain list order.
  box.SetItemIndex(kSelected);
  auto thumbnails = Activation();
  user.OpenList("cboTorso");
  std::vector<int> order;
  while (app.HasIdleWork()) {
    // Single steps reveal the order: after each one, the entries that have newly become ready are
    // added at the end.
    app.RunIdle(1);
    for (int i = 0; i < box.ItemCount(); ++i)
      if (box.ItemPictureState(i) == ui::PictureState::Ready && std::find(order.begin(), order.end(), i) == order.end())
        order.push_back(i);
  }
  std::vector<int> expected;
  // The open list shows the selected entry in its top row, so the visible rows start at 20 and run
  // on for kShownRows entries.
  for (int i = kSelected; i < kSelected + ui::HeadlessUser::kShownRows; ++i) expected.push_back(i);
  // Starts at 1 because "None" has no picture to wait for.
  for (int i = 1; i < box.ItemCount(); ++i)
    if (i < kSelected || i >= kSelected + ui::HeadlessUser::kShownRows) expected.push_back(i);
  EXPECT_EQ(order, expected);
}

TEST_F(PartThumbnailsTest, ASecondOpeningAndANewActivationDrawNothing) {
  constexpr int kEntries = 12;
  MakeParts(kEntries);
  std::vector<ui::Thumbnail> first;
  {
    // The inner block ends the first activation, so what it held in memory is gone before the
    // second one starts.
    auto thumbnails = Activation();
    user.OpenList("cboTorso");
    app.RunIdle();
    ASSERT_EQ(fake.Draws, kEntries);
    user.OpenList("cboTorso");
    app.RunIdle();
    EXPECT_EQ(fake.Draws, kEntries) << "the second opening drew";
    // Copies the pictures, since the box's own are cleared before they are compared.
    for (int i = 1; i <= kEntries; ++i) first.push_back(*box.ItemPicture(i));
  }
  // With the box emptied, the pictures can come back only by reading the cache or drawing.
  box.ClearItemPictures();
  FakeRenderer second;
  auto thumbnails = Activation(&second);
  user.OpenList("cboTorso");
  app.RunIdle();
  EXPECT_EQ(second.Draws, 0) << "the cache on disk was not used";
  EXPECT_EQ(thumbnails->CacheReads(), kEntries);
  for (int i = 1; i <= kEntries; ++i) EXPECT_EQ(*box.ItemPicture(i), first[static_cast<std::size_t>(i - 1)]) << i;
}

TEST_F(PartThumbnailsTest, AChangedPartFileAloneIsDrawnAgain) {
  MakeParts(5);
  // The activation is a temporary that lives to the end of the whole statement, so it is still
  // there while the idle steps run and is gone on the next line.
  Activation(), user.OpenList("cboTorso"), app.RunIdle();
  ASSERT_EQ(fake.Draws, 5);
  // The new text differs in length as well as in content. The box keeps its old pictures here, and
  // the changed part must be drawn all the same.
  library.WritePart("p3.dat", "0 Part, longer now\n3 16 0 0 0 40 0 0 0 40 0\n");
  FakeRenderer second;
  auto thumbnails = Activation(&second);
  user.OpenList("cboTorso");
  app.RunIdle();
  // The four unchanged parts cost no drawing.
  EXPECT_EQ(second.Draws, 1);
}

TEST_F(PartThumbnailsTest, AnotherSlotColourIsDrawnAgainInThatColour) {
  MakeParts(3);
  auto thumbnails = Activation();
  auto pixel = [&](int entry) {
    const ui::Thumbnail* picture = box.ItemPicture(entry);
    // An empty result makes the comparison fail when there is no picture, instead of reading
    // through a null pointer.
    return picture ? std::vector<std::uint8_t>(picture->Rgba.begin(), picture->Rgba.begin() + 3)
                   : std::vector<std::uint8_t>{};
  };
  user.OpenList("cboTorso");
  app.RunIdle();
  const auto red = pixel(1);
  slotColor = 1;
  user.OpenList("cboTorso");
  app.RunIdle();
  // Three entries in two colours: pictures in the first colour do not serve for the second.
  EXPECT_EQ(fake.Draws, 6);
  const auto& blue = materials.Materials().Find(ColorMaterialName(1))->Front.Diffuse;
  EXPECT_EQ(pixel(1), (std::vector<std::uint8_t>{static_cast<std::uint8_t>(std::lround(blue.Red * 255)),
                                                 static_cast<std::uint8_t>(std::lround(blue.Green * 255)),
                                                 static_cast<std::uint8_t>(std::lround(blue.Blue * 255))}));
  EXPECT_NE(pixel(1), red);
}

struct FramingCase {
  const char* What;
  const char* Lines;
};

// The widths run from 0.5 to 1800 units, and one part lies 500 units off on each axis. A camera at
// a fixed distance or aimed at the origin could not frame them all.
const FramingCase kFramings[] = {
    {"a tiny part", "3 16 0 0 0 0.5 0 0 0 0.5 0\n"},
    {"a huge part", "3 16 -900 0 0 900 0 0 0 -700 300\n"},
    {"a part far from the origin", "4 16 500 500 500 520 500 500 520 530 500 500 530 510\n"},
    {"a flat part seen edge on", "4 16 -20 0 -20 20 0 -20 20 0 20 -20 0 20\n"},
};

// Every point of the part lands inside the frame, and the part fills most of it.
// What the closed box shows follows the slot at once: its selected entry goes ahead of a whole
// list queued before, in the slot's new colour, and no picture in the old colour comes after it.
TEST_F(PartThumbnailsTest, TheClosedBoxsPictureFollowsTheSlotsColourAtOnce) {
  constexpr int kEntries = 30, kSelected = 25;
  MakeParts(kEntries);
  box.SetItemIndex(kSelected);
  auto thumbnails = Activation();
  user.OpenList("cboTorso");
  // One step starts on the list without finishing the selected entry, so the colour changes while
  // its job is under way.
  app.RunIdle(1);
  ASSERT_EQ(box.ItemPictureState(kSelected), ui::PictureState::Pending);
  // The red byte is enough to tell the colours apart: colour 1 has a red of 0 in the built-in
  // table.
  const auto colourOf = [&](int index) { return box.ItemPicture(index)->Rgba[0]; };

  slotColor = 1;
  thumbnails->ShowSelected(box);
  // Counted after ShowSelected, so the difference below covers the idle steps alone.
  const int drawn = fake.Draws;
  app.RunIdle(PartThumbnails::kStepsPerPicture);
  // The selected entry is finished within the steps of one picture, although the list's other
  // entries were queued before it.
  EXPECT_EQ(fake.Draws, drawn + 1);
  ASSERT_NE(box.ItemPicture(kSelected), nullptr);
  const std::uint8_t blue = colourOf(kSelected);
  app.RunIdle();
  EXPECT_EQ(colourOf(kSelected), blue) << "a job of the old colour drew over it";
  EXPECT_NE(colourOf(1), blue) << "the list was asked for in the old colour";
  // The list's other entries, asked for in the old colour, come in the new one when it opens.
  const int before = fake.Draws;
  user.OpenList("cboTorso");
  app.RunIdle();
  // 29 of the 30: the selected entry already has its picture in the new colour.
  EXPECT_EQ(fake.Draws - before, kEntries - 1);
  for (int i = 1; i <= kEntries; ++i) EXPECT_EQ(colourOf(i), blue) << i;
}

// Once the dialog is shown, every box's selected entry is drawn in idle time, before any list
// opens; one already there is not drawn again.
TEST_F(PartThumbnailsTest, EveryBoxsSelectedEntryComesWithoutItsListOpening) {
  MakeParts(5);
  // Entry 3 here and entry 2 in the other box name different parts, so two drawings are needed and
  // neither can stand in for the other.
  box.SetItemIndex(3);
  ui::ComboBox& other = form.Add<ui::ComboBox>("cboHips");
  other.SetNameValueSeparator(kSeparator);
  other.SetTag(SlotHips);
  other.SetItems(box.Items());
  other.SetItemIndex(2);
  ui::ComboBox& none = form.Add<ui::ComboBox>("cboHat");
  none.SetItems({"None"});
  none.SetItemIndex(0);
  auto thumbnails = Activation();
  // Activation watches the torso box alone, so the other two are added by hand before
  // ShowAllSelected.
  thumbnails->Watch(other);
  thumbnails->Watch(none);
  thumbnails->ShowAllSelected();
  EXPECT_EQ(fake.Draws, 0) << "drawn in idle time";
  EXPECT_EQ(box.ItemPictureState(3), ui::PictureState::Pending);
  app.RunIdle();
  EXPECT_EQ(fake.Draws, 2);
  EXPECT_EQ(box.ItemPictureState(3), ui::PictureState::Ready);
  EXPECT_EQ(other.ItemPictureState(2), ui::PictureState::Ready);
  // A selected entry without a part is left out, which is why three boxes cost two drawings.
  EXPECT_EQ(none.ItemPictureState(0), ui::PictureState::None);
  thumbnails->ShowAllSelected();
  EXPECT_FALSE(app.HasIdleWork());
}

TEST_F(PartThumbnailsTest, APictureFramesItsWholePart) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < std::size(kFramings); ++i) {
    library.WritePart("f" + std::to_string(i) + ".dat", kFramings[i].Lines);
    items.push_back(std::string(kFramings[i].What) + kSeparator + "f" + std::to_string(i));
  }
  // Farthest is filled in drawing order, so the entries must keep the order of kFramings for the
  // indexes to match.
  box.SetSorted(false);
  box.SetItems(items);
  auto thumbnails = Activation();
  user.OpenList("cboTorso");
  app.RunIdle();
  ASSERT_EQ(fake.Farthest.size(), std::size(kFramings));
  for (std::size_t i = 0; i < std::size(kFramings); ++i) {
    // Above 1 a point would fall outside the frame; below 0.8 the part would look too small in it.
    EXPECT_LE(fake.Farthest[i], 1.0f) << kFramings[i].What;
    EXPECT_GE(fake.Farthest[i], 0.8f) << kFramings[i].What;
  }
}

TEST_F(PartThumbnailsTest, ADamagedCacheFileIsDrawnAgainAndReplaced) {
  MakeParts(1);
  Activation(), user.OpenList("cboTorso"), app.RunIdle();
  const fs::path folder = cache.Path() / "pawnsmith";
  // One part leaves one file, so the first file found below must be that part's picture.
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  const fs::path file = fs::directory_iterator(folder)->path();
  test::WriteTextFile(file, "not a picture");
  // Otherwise the picture still in the box could hide what happens to the file.
  box.ClearItemPictures();
  FakeRenderer second;
  auto thumbnails = Activation(&second);
  user.OpenList("cboTorso");
  app.RunIdle();
  EXPECT_EQ(second.Draws, 1);
  // The new drawing must have been written over the bad text, so that the next opening can read
  // it.
  EXPECT_EQ(test::ReadTextFile(file).substr(0, FakeRenderer::kMagic.size()), FakeRenderer::kMagic);
}

TEST_F(PartThumbnailsTest, ACacheFolderThatCannotBeMadeStillGivesPicturesSilently) {
  MakeParts(2);
  // A file already has the folder's name, so creating the folder fails and nothing can be stored.
  test::WriteTextFile(cache.Path() / "pawnsmith", "a file where the folder would go");
  auto thumbnails = Activation();
  user.OpenList("cboTorso");
  app.RunIdle();
  EXPECT_EQ(Ready(), 2);
  EXPECT_TRUE(app.Messages().empty());
}

TEST_F(PartThumbnailsTest, EntriesWithoutADrawablePartShowNoPicture) {
  library.WritePart("empty.dat", "0 Only a title\n");
  library.WritePart("broken.dat", "3 16 0 0 0 one 0 0 0 1 0\n");
  // Four ways to have nothing to draw: no separator and so no part, a part without a file, a file
  // without polygons, and a coordinate that is not a number.
  box.SetItems({"None", std::string("Missing") + kSeparator + "nowhere", std::string("Empty") + kSeparator + "empty",
                std::string("Broken") + kSeparator + "broken"});
  auto thumbnails = Activation();
  user.OpenList("cboTorso");
  app.RunIdle();
  for (int i = 0; i < box.ItemCount(); ++i) EXPECT_EQ(box.ItemPictureState(i), ui::PictureState::None) << box.Item(i);
  // Failed entries are not queued again, or idle work would never end.
  EXPECT_FALSE(app.HasIdleWork());
  EXPECT_TRUE(app.Messages().empty()) << test::MessagesText(app);
}

TEST_F(PartThumbnailsTest, WithoutARendererNoPictureIsAskedFor) {
  MakeParts(3);
  // Built directly because Activation would put the fake in place of the null renderer.
  PartThumbnails thumbnails(app, nullptr, files, materials.Materials(), cache.Path().string(), [](int) { return 4; });
  thumbnails.Watch(box);
  user.OpenList("cboTorso");
  EXPECT_FALSE(app.HasIdleWork());
  EXPECT_EQ(box.ItemPictureState(1), ui::PictureState::None);
}

// Inherits the encoding and decoding and replaces the drawing alone.
class FailingRenderer : public FakeRenderer {
public:
  ui::Thumbnail Draw(const scene::Scene&, const scene::Camera&, ui::ColorRef, int, int) override {
    // Counted before the throw, so the test can see how often drawing was tried.
    ++Draws;
    throw Error("No offscreen OpenGL context could be made for the list pictures");
  }
};

TEST_F(PartThumbnailsTest, ARendererThatCannotDrawIsReportedOnceAndTheListsGoOnWithout) {
  MakeParts(5);
  FailingRenderer failing;
  auto thumbnails = Activation(&failing);
  user.OpenList("cboTorso");
  app.RunIdle();
  ASSERT_EQ(app.Messages().size(), 1u);
  EXPECT_EQ(app.Messages()[0].Text, "No offscreen OpenGL context could be made for the list pictures");
  // Five entries were waiting, but the first failure drops the rest, so the user gets one message
  // and not five.
  EXPECT_EQ(failing.Draws, 1);
  for (int i = 0; i < box.ItemCount(); ++i) EXPECT_EQ(box.ItemPictureState(i), ui::PictureState::None) << i;
  user.OpenList("cboTorso");
  EXPECT_FALSE(app.HasIdleWork()) << "pictures were asked for again";
}

// Points the user's cache folder at a folder of the test's own while it lives.
class CacheHome {
public:
  explicit CacheHome(const fs::path& folder) {
    // The old value is copied before Set, because changing the variable may invalidate the pointer
    // getenv returned. A variable that was not set leaves previous_ empty.
    if (const char* value = std::getenv(kVariable)) previous_ = value;
    Set(folder.string().c_str());
  }
  ~CacheHome() { Set(previous_ ? previous_->c_str() : ""); }
  // A copy would restore the variable a second time, and perhaps too early, when it is destroyed.
  CacheHome(const CacheHome&) = delete;
  CacheHome& operator=(const CacheHome&) = delete;

private:
#ifdef _WIN32
  static constexpr const char* kVariable = "LOCALAPPDATA";
  static void Set(const char* value) { _putenv_s(kVariable, value); }
#else
  static constexpr const char* kVariable = "XDG_CACHE_HOME";
  static void Set(const char* value) { setenv(kVariable, value, 1); }
#endif
  std::optional<std::string> previous_;
};

// The dialog's own lists take part: the torso list's pictures come in the torso's colour.
class DialogPicturesTest : public test::DialogTest {};

TEST_F(DialogPicturesTest, TheTorsoListGetsPicturesInTheTorsoColour) {
  FakeRenderer fake;
  // The fake and the cache folder must be in place before Open, so that the dialog does not start
  // with a real renderer or the user's own cache.
  offscreen::PictureRendererScope renderer(fake);
  test::TempFolder cacheFolder;
  CacheHome home(cacheFolder.Path());
  Open();
  ui::ComboBox& torsos = User().Get<ui::ComboBox>("cboTorso");
  User().OpenList("cboTorso");
  EXPECT_EQ(fake.Draws, 0);
  app.RunIdle(4);
  ASSERT_GT(fake.Draws, 0);
  const int selected = torsos.ItemIndex();
  ASSERT_GE(selected, 0);
  const ui::Thumbnail* picture = torsos.ItemPicture(selected);
  ASSERT_NE(picture, nullptr) << "the selected entry is shown, and so comes first";
  // The expected colour is looked up from the dialog's current slot, so the test does not depend
  // on which colour the dialog starts with.
  const auto& color = dialog->GLMaterialLibrary1.Find(ColorMaterialName(dialog->DATMinifig1.Slot(SlotTorso).Color))
                          ->Front.Diffuse;
  EXPECT_EQ(picture->Rgba[0], static_cast<std::uint8_t>(std::lround(color.Red * 255)));
}

// In the dialog: once it is shown every part list's closed box gets its picture in idle time, and
// a colour picked for a slot redraws the closed box's picture in that colour at the next step.
TEST_F(DialogPicturesTest, ClosedBoxesShowTheirPicturesAndFollowTheirSlotsColour) {
  FakeRenderer fake;
  offscreen::PictureRendererScope renderer(fake);
  test::TempFolder cacheFolder;
  CacheHome home(cacheFolder.Path());
  Open();
  const auto pictureColour = [&](const char* box) -> int {
    ui::ComboBox& list = User().Get<ui::ComboBox>(box);
    const ui::Thumbnail* picture = list.ItemIndex() < 0 ? nullptr : list.ItemPicture(list.ItemIndex());
    // -1 stands for no picture, since a real byte lies between 0 and 255.
    return picture ? picture->Rgba[0] : -1;
  };
  const auto materialRed = [&](std::int32_t color) {
    return static_cast<int>(std::lround(dialog->GLMaterialLibrary1.Find(ColorMaterialName(color))->Front.Diffuse.Red * 255));
  };
  // Set before ShowModal, which does not return until the dialog closes, so the checks on the
  // shown dialog have to run from inside it.
  app.SetDriver([&](ui::HeadlessUser& user) {
    EXPECT_EQ(fake.Draws, 0) << "drawn before the dialog showed";
    app.RunIdle();
    for (const char* box : {"cboTorso", "cboHips", "cboLLeg", "cboRLeg", "cboHead"})
      EXPECT_NE(pictureColour(box), -1) << box << " shows no picture";
    EXPECT_EQ(pictureColour("cboTorso"), materialRed(dialog->DATMinifig1.Slot(SlotTorso).Color));
    user.SelectEntry("cboTorsoC", "White");
    // The steps of a single picture must do, so the closed box's new picture cannot wait behind
    // other work.
    app.RunIdle(PartThumbnails::kStepsPerPicture);
    EXPECT_EQ(pictureColour("cboTorso"), materialRed(15));
    // Closes the dialog so that ShowModal below can return.
    user.Click("btnCancel");
  });
  dialog->ShowModal();
  EXPECT_TRUE(app.Messages().empty()) << test::MessagesText(app);
}

}  // namespace
}  // namespace pawnsmith
