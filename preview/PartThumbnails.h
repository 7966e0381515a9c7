#pragma once
// The pictures in the dialog's part lists. When a list opens, the entries it shows are queued
// first and then the rest of the list; the selected entry of a closed box (what the box shows)
// goes ahead of all, when the dialog is shown and whenever the slot's part or colour changes.
// The queue is worked off in idle steps on the user-interface thread, one piece of one picture
// per step, so that no step keeps the user waiting: a picture is looked for in the cache on
// disk, then its part is read and put into the picture's scene, then drawn, then kept, each in
// a step of its own (a picture from the cache takes the first step alone). Each entry's part is
// drawn in its slot's colour, framed by its bounding box, by the current picture renderer, and
// kept on disk (ThumbnailKey.h) so that the next opening, in this or a later activation, draws
// nothing. Without a renderer the lists show no pictures.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ldraw/PartFileCache.h"
#include "preview/PartPreview.h"
#include "scene/MaterialLibrary.h"
#include "scene/offscreen/PictureRenderer.h"
#include "scene/Scene.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ComboBox.h"

namespace pawnsmith {

class PartThumbnails {
public:
  static constexpr int kSide = 32;  // pixels, each way
  // The idle steps a drawn picture takes: looked for in the cache, loaded, drawn, kept.
  static constexpr int kStepsPerPicture = 4;
  static constexpr ui::ColorRef kBackground = 0xFFFFFF;  // the lists' own white

  using SlotColor = std::function<std::int32_t(int slot)>;

  // cacheFolder empty: nothing is kept on disk. The materials are copied at the first drawing.
  PartThumbnails(ui::Application& application, offscreen::PictureRenderer* renderer, PartFileCache& files,
                 const scene::MaterialLibrary& materials, std::string cacheFolder, SlotColor slotColor);
  ~PartThumbnails();
  PartThumbnails(const PartThumbnails&) = delete;
  PartThumbnails& operator=(const PartThumbnails&) = delete;

  // The box's entries get pictures in the colour of the slot in its tag.
  void Watch(ui::ComboBox& box);
  // The picture of the box's selected entry, in the slot's colour now, ahead of every other.
  void ShowSelected(ui::ComboBox& box);
  // The same for every box watched (once the dialog is shown).
  void ShowAllSelected();

  // What the pictures cost so far: drawn, read from the cache.
  int Draws() const { return draws_; }
  int CacheReads() const { return cacheReads_; }
  std::size_t Queued() const { return queue_.size(); }

  // One part's picture (partFile a FullFileName) in that colour, drawn without the cache;
  // nothing when the part has nothing to draw or fails to read.
  std::optional<ui::Thumbnail> DrawPart(const std::string& partFile, std::int32_t color);

private:
  struct Job {
    ui::ComboBox* Box;
    std::string Entry;
    std::int32_t Color;
  };

  void ListOpened(ui::ComboBox& box, int firstShownRow, int shownRows);
  // A picture on its way across steps, once the cache did not have it.
  enum class Stage { Load, Draw, Keep };
  struct Making {
    Job Made;
    std::string PartFile;
    std::string CacheFile;  // empty: none is kept
    Stage Next = Stage::Load;
    std::optional<ui::Thumbnail> Picture;
  };

  // Puts the jobs ahead of the queue and makes sure an idle task works it off.
  void QueueFirst(const std::vector<Job>& jobs);
  bool Step();
  // The next job still wanted: its picture from the cache, or its making begun.
  void Start(const Job& job);
  void Advance(Making& making);
  bool StillWanted(const Job& job);
  // The part into the picture's scene; false when it has nothing to draw or fails to read.
  bool LoadIntoView(const std::string& partFile, std::int32_t color);

  ui::Application& application_;
  offscreen::PictureRenderer* renderer_;
  PartPreview preview_;
  const scene::MaterialLibrary& materials_;
  std::string cacheFolder_;
  SlotColor slotColor_;
  int idleTask_ = 0;
  std::vector<ui::ComboBox*> watched_;
  std::deque<Job> queue_;
  std::optional<Making> making_;
  // Per box, the colour each entry's picture was made or queued in.
  std::map<const ui::ComboBox*, std::unordered_map<std::string, std::int32_t>> asked_;
  struct PartView;
  scene::Scene scene_;
  std::unique_ptr<PartView> view_;  // made at the first drawing
  int draws_ = 0;
  int cacheReads_ = 0;
};

}  // namespace pawnsmith
