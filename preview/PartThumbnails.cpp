// The part lists' pictures: queued when a list opens, made a piece per idle step, kept on disk.
#include "preview/PartThumbnails.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "catalogue/read/PartCatalogue.h"
#include "preview/ColorMaterials.h"
#include "preview/FigureScene.h"
#include "preview/ThumbnailKey.h"
#include "ldraw/DATSubPart.h"
#include "ldraw/LDrawBaseFolder.h"
#include "platform/files/Files.h"
#include "platform/files/ReplaceFile.h"
#include "scene/Camera.h"
#include "scene/Framing.h"
#include "scene/LightSource.h"

namespace pawnsmith {

namespace {

// The view: from the front, a little to the part's left and above, as a catalogue shows parts.
constexpr float kYawDegrees = 30;
constexpr float kPitchDegrees = 25;
constexpr float kMargin = 0.07f;  // of each half of the picture, round the part
constexpr float kPi = 3.14159265358979f;

float Radians(float degrees) { return degrees * kPi / 180; }

// Aims the camera from the view's direction at the part, as near as lets all of it in: the part
// fills the frame whatever its shape.
void FramePart(const scene::Scene& scene, scene::DummyCube& target, scene::Camera& camera, int side) {
  const float yaw = Radians(kYawDegrees), pitch = Radians(kPitchDegrees);
  // LDraw's -Y is up: a camera above the part has a negative Y.
  const scene::Vec3 away{std::cos(pitch) * std::sin(yaw), -std::sin(pitch), -std::cos(pitch) * std::cos(yaw)};
  camera.SetPosition(away);
  camera.SetFocalLength(kPreviewFocalLength);
  scene::FrameCamera(scene, camera, target, side, side, kMargin);
}

std::optional<files::StampedFile> FindPart(const std::string& partFile) {
  // Most parts are looked for first where they are not: a batch answers that from the folders'
  // listings.
  files::LookupBatch lookups;
  for (const std::string& path : ReferenceSearchPaths("", partFile))
    if (auto found = files::StampFile(path, lookups)) return found;
  return std::nullopt;
}

}  // namespace

PartThumbnails::PartThumbnails(ui::Application& application, offscreen::PictureRenderer* renderer,
                               PartFileCache& files, const scene::MaterialLibrary& materials,
                               std::string cacheFolder, SlotColor slotColor)
    : application_(application),
      renderer_(renderer),
      preview_(files),
      materials_(materials),
      cacheFolder_(std::move(cacheFolder)),
      slotColor_(std::move(slotColor)) {}

// The part object, and the camera with its light on a target of its own.
struct PartThumbnails::PartView {
  scene::DummyCube& Part;
  scene::DummyCube& Target;
  scene::Camera& Camera;
};

PartThumbnails::~PartThumbnails() {
  if (idleTask_) application_.RemoveIdleTask(idleTask_);
}

void PartThumbnails::Watch(ui::ComboBox& box) {
  if (!renderer_) return;
  box.SetPictureSize(kSide, kSide);
  box.OnListOpened = [this](ui::ComboBox& sender, int first, int rows) { ListOpened(sender, first, rows); };
  watched_.push_back(&box);
}

void PartThumbnails::ShowSelected(ui::ComboBox& box) {
  if (!renderer_ || box.ItemIndex() < 0) return;
  const std::string& entry = box.Item(box.ItemIndex());
  if (!PartEntryFileName(entry)) return;  // "None"
  const std::int32_t color = slotColor_(box.Tag());
  auto& asked = asked_[&box];
  const auto found = asked.find(entry);
  if (found != asked.end() && found->second == color) {
    // Made, or on its way: if it is still queued, it goes first.
    const auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) {
      return job.Box == &box && job.Entry == entry && job.Color == color;
    });
    if (queued == queue_.end()) return;
    queue_.erase(queued);
  }
  asked[entry] = color;
  box.SetItemPicturePending(entry);
  QueueFirst({{&box, entry, color}});
}

void PartThumbnails::ShowAllSelected() {
  // In the boxes' order, each ahead of those after it.
  for (auto box = watched_.rbegin(); box != watched_.rend(); ++box) ShowSelected(**box);
}

void PartThumbnails::ListOpened(ui::ComboBox& box, int firstShownRow, int shownRows) {
  if (!renderer_) return;  // it failed before
  const std::int32_t color = slotColor_(box.Tag());
  auto& asked = asked_[&box];
  std::vector<Job> jobs;
  auto ask = [&](int row) {
    const std::string& entry = box.Item(box.VisibleEntry(row));
    const auto found = asked.find(entry);
    if (found != asked.end() && found->second == color) return;
    if (!PartEntryFileName(entry)) return;  // "None"
    asked[entry] = color;
    box.SetItemPicturePending(entry);
    jobs.push_back({&box, entry, color});
  };
  const int rows = box.VisibleCount();
  const int first = std::clamp(firstShownRow, 0, std::max(rows - 1, 0));
  for (int row = first; row < std::min(first + shownRows, rows); ++row) ask(row);
  for (int row = 0; row < rows; ++row) ask(row);
  // The list just opened goes ahead of what earlier lists left.
  QueueFirst(jobs);
}

void PartThumbnails::QueueFirst(const std::vector<Job>& jobs) {
  if (jobs.empty()) return;
  // A picture not yet drawn waits behind them; one drawn already is kept first, in a step.
  if (making_ && making_->Next != Stage::Keep) {
    queue_.push_front(std::move(making_->Made));
    making_.reset();
  }
  queue_.insert(queue_.begin(), jobs.begin(), jobs.end());
  if (!idleTask_)
    idleTask_ = application_.AddIdleTask([this] {
      bool more = false;
      try {
        more = Step();
      } catch (...) {
        idleTask_ = 0;  // the application drops a task that throws
        throw;
      }
      if (!more) idleTask_ = 0;
      return more;
    });
}

bool PartThumbnails::Step() {
  try {
    // A picture of a colour the slot has left goes at once: the one in the new colour is asked
    // for already.
    if (making_ && making_->Next != Stage::Keep && !StillWanted(making_->Made)) making_.reset();
    if (making_) {
      Advance(*making_);
    } else {
      while (!queue_.empty()) {
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        if (!StillWanted(job)) continue;
        Start(job);
        break;
      }
    }
  } catch (...) {
    // The renderer cannot draw here (no offscreen context): the user hears it once, and the
    // lists go on without pictures.
    if (making_) making_->Made.Box->ClearItemPicture(making_->Made.Entry);
    making_.reset();
    for (const Job& left : queue_) left.Box->ClearItemPicture(left.Entry);
    queue_.clear();
    renderer_ = nullptr;
    throw;
  }
  return making_ || !queue_.empty();
}

bool PartThumbnails::StillWanted(const Job& job) { return asked_[job.Box][job.Entry] == job.Color; }

void PartThumbnails::Start(const Job& job) {
  std::string partFile = FullFileNameOf(*PartEntryFileName(job.Entry));
  const auto part = FindPart(partFile);
  if (!part) {
    job.Box->ClearItemPicture(job.Entry);
    return;
  }
  ThumbnailSource source{*part, std::nullopt, job.Color, kSide, kSide, std::nullopt};
  if (auto list = files::StampFile(LDrawBaseFolder() + "parts.lst")) source.PartsList = list->Stamp;
  if (auto colours = files::StampFile(LDrawBaseFolder() + "LDConfig.ldr")) source.Colours = colours->Stamp;
  std::string cacheFile =
      cacheFolder_.empty() ? std::string() : cacheFolder_ + "/" + ThumbnailFileName(ThumbnailKeyText(source));
  if (!cacheFile.empty()) {
    if (auto bytes = files::ReadFileIfExists(cacheFile)) {
      if (auto picture = renderer_->DecodePng(*bytes)) {
        ++cacheReads_;
        job.Box->SetItemPicture(job.Entry, std::move(*picture));
        return;
      }
    }
  }
  making_ = Making{job, std::move(partFile), std::move(cacheFile), Stage::Load, std::nullopt};
}

void PartThumbnails::Advance(Making& making) {
  switch (making.Next) {
    case Stage::Load:
      if (!LoadIntoView(making.PartFile, making.Made.Color)) {
        making.Made.Box->ClearItemPicture(making.Made.Entry);
        making_.reset();
        return;
      }
      making.Next = Stage::Draw;
      return;
    case Stage::Draw:
      making.Picture = renderer_->Draw(scene_, view_->Camera, kBackground, kSide, kSide);
      ++draws_;
      making.Next = Stage::Keep;
      return;
    case Stage::Keep:
      break;
  }
  if (!making.CacheFile.empty()) {
    // The cache only saves time: a folder that cannot be written costs the next opening a
    // drawing, and is not worth a message box per entry.
    try {
      std::filesystem::create_directories(cacheFolder_);
      platform::ReplaceFileContents(making.CacheFile, renderer_->EncodePng(*making.Picture));
    } catch (const std::exception&) {
    }
  }
  // Kept on disk under its own colour whatever happened meanwhile; shown only if still wanted.
  if (StillWanted(making.Made)) making.Made.Box->SetItemPicture(making.Made.Entry, std::move(*making.Picture));
  making_.reset();
}

bool PartThumbnails::LoadIntoView(const std::string& partFile, std::int32_t color) {
  if (!view_) {
    for (int i = 0; i < materials_.Count(); ++i) scene_.Materials().Add(materials_.At(i).Name) = materials_.At(i);
    auto& part = scene_.Root().AddChild<scene::DummyCube>("Part");
    auto& target = scene_.Root().AddChild<scene::DummyCube>("Target");
    auto& camera = target.AddChild<scene::Camera>("Camera");
    camera.SetUp(kLDrawUp);
    camera.SetTargetObject(&target);
    camera.SetFocalLength(kPreviewFocalLength);
    AddPreviewLight(camera, "Light");
    view_ = std::make_unique<PartView>(PartView{part, target, camera});
  }
  // What the load leaves out is the preview's to report when the part is picked; the picture
  // leaves it out too, and shows nothing of a part that fails to read.
  if (preview_.Load(partFile).Failure) return false;
  if (preview_.Mesh().Points.empty() && preview_.Mesh().Edges.empty()) return false;
  view_->Part.ClearGeometry();
  preview_.AddTo(view_->Part);
  view_->Part.Polygons().RecolorMainColor(ColorMaterialFor(scene_.Materials(), color));
  FramePart(scene_, view_->Target, view_->Camera, kSide);
  return true;
}

std::optional<ui::Thumbnail> PartThumbnails::DrawPart(const std::string& partFile, std::int32_t color) {
  // The picture on its way loses its part from the scene, and loads it again.
  if (making_ && making_->Next == Stage::Draw) making_->Next = Stage::Load;
  if (!LoadIntoView(partFile, color)) return std::nullopt;
  return renderer_->Draw(scene_, view_->Camera, kBackground, kSide, kSide);
}

}  // namespace pawnsmith
