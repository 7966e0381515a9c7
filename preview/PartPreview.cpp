// Loading one part for the preview, with what it left out gathered once each.
#include "preview/PartPreview.h"

#include <algorithm>

#include "preview/PreviewMeshScene.h"

namespace pawnsmith {

namespace {

// Keeps the first of equal items in the order met, so A, B, A gives A, B; the linear search asks
// only for == of Item.
template <class Item>
std::vector<Item> OnceEach(const std::vector<Item>& items) {
  std::vector<Item> once;
  for (const Item& item : items)
    if (std::find(once.begin(), once.end(), item) == once.end()) once.push_back(item);
  return once;
}

// Throws the error again to reach its text; error must not be null, which std::rethrow_exception
// does not allow.
std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown error";
}

}  // namespace

const PartLeftOut& PartPreview::Load(const std::string& partFile, const std::string& modelFolder) {
  mesh_.Clear();
  leftOut_ = PartLeftOut();
  failure_ = nullptr;
  std::vector<std::string> selfReferences;
  std::vector<UnfoundReference> unfound;
  try {
    FlattenForPreview(partFile, modelFolder, files_, mesh_, selfReferences, &unfound);
  } catch (...) {
    // Kept beside its text so that RethrowFailure can throw the original type.
    failure_ = std::current_exception();
    leftOut_.Failure = MessageOf(failure_);
  }
  // After the catch, so that what was gathered before an error is still reported.
  leftOut_.SelfReferences = OnceEach(selfReferences);
  leftOut_.Missing = OnceEach(unfound);
  return leftOut_;
}

void PartPreview::RethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

void PartPreview::AddTo(scene::DummyCube& object) const { AddPreviewMesh(mesh_, object); }

void PartPreview::Release() {
  mesh_ = PreviewMesh();
  leftOut_ = PartLeftOut();
  failure_ = nullptr;
}

}  // namespace pawnsmith
