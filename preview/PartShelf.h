#pragma once
// The parts a run of pictures shows (a sheet, a batch of figures), each read from the library,
// flattened and given its smooth normals once. A slot's object shows a part by trading its
// geometry with the shelf's copy, and gives the part it showed back the same way, so that a part
// that the next figure wears again costs nothing, however many figures come between, as long as
// the shelf holds it: the parts used least recently leave when it is full.
//
//   PartShelf shelf(scene, files);
//   shelf.Show(slotObject, "parts\\973p01.dat");   // reads, flattens, makes normals
//   shelf.Show(slotObject, "parts\\973.dat");      // 973p01 goes on the shelf
//   shelf.Show(slotObject, "parts\\973p01.dat");   // from the shelf
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "ldraw/PartFileCache.h"
#include "preview/PartPreview.h"
#include "scene/DummyCube.h"
#include "scene/Scene.h"

namespace pawnsmith {

class PartShelf {
public:
  static constexpr std::size_t kDefaultCapacity = 48;

  // The shelf's objects go into a hidden group of the scene, made when the first part is put by.
  PartShelf(scene::Scene& scene, PartFileCache& files, std::size_t capacity = kDefaultCapacity);
  PartShelf(const PartShelf&) = delete;
  PartShelf& operator=(const PartShelf&) = delete;

  // The object shows the part (a FullFileName, looked for in the library); returns the references
  // that looped back, each left out. A part that cannot be read throws its error, and the object
  // shows what was read before it.
  const std::vector<std::string>& Show(scene::DummyCube& object, const std::string& partFile);
  // The object shows nothing; its part goes on the shelf.
  void Empty(scene::DummyCube& object);

  // How often a part was read and flattened, and how often it came from the shelf.
  int Loads() const { return loads_; }
  int Reuses() const { return reuses_; }

private:
  struct Entry {
    std::string Part;
    scene::DummyCube* Object;
    std::vector<std::string> Loops;
  };
  struct Held {
    std::string Part;
    std::vector<std::string> Loops;
  };
  void PutBack(scene::DummyCube& object);
  scene::DummyCube& FreeObject();

  scene::Scene& scene_;
  PartPreview preview_;
  std::size_t capacity_;
  scene::DummyCube* holder_ = nullptr;
  std::list<Entry> shelf_;              // the most recently used first
  std::vector<scene::DummyCube*> spare_;  // the shelf's objects that hold nothing
  std::map<const scene::DummyCube*, Held> held_;
  int loads_ = 0;
  int reuses_ = 0;
};

}  // namespace pawnsmith
