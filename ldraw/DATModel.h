#pragma once
// Owning lists of LDraw elements, and models read from LDraw files.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ldraw/DATBase.h"
#include "ldraw/DATComment.h"
#include "ldraw/DATGeometric.h"
#include "ldraw/DATSubPart.h"

namespace pawnsmith {

// An ordered list that owns its elements.
class TDATCustomModel {
public:
  TDATCustomModel() = default;
  virtual ~TDATCustomModel() = default;
  TDATCustomModel(const TDATCustomModel&) = delete;
  TDATCustomModel& operator=(const TDATCustomModel&) = delete;

  virtual void AddLine(std::string_view line);
  virtual void AddElement(std::unique_ptr<TDATType> element);
  virtual void InsertLine(int position, std::string_view line);
  virtual void InsertElement(int position, std::unique_ptr<TDATType> element);
  virtual void RotateAll(Extended Angle, Extended AX, Extended AY, Extended AZ);
  virtual void ApplyPlacementAll(const std::array<Extended, 12>& Values, bool Local);
  virtual void ApplyMatrixAll(const TDATMatrix& T, bool Local);
  virtual void TranslateAll(Extended DX, Extended DY, Extended DZ);

  int Count() const { return static_cast<int>(elements_.size()); }
  // The element at a position; throws EListError outside 0..Count-1.
  TDATType& Elements(int position);
  const TDATType& Elements(int position) const;
  static std::unique_ptr<TDATType> CreateElementForLine(std::string_view line);
  void Clear();

protected:
  std::vector<std::unique_ptr<TDATType>> elements_;
};

// The files a resolved reference came through, innermost last; guards against a file
// that references itself directly or through others.
struct ReferenceChain {
  std::string FileName;  // upper case, as FullFileName gives it
  std::shared_ptr<const ReferenceChain> Parent;
  bool Contains(std::string_view fileName) const;
};

// A model read from LDraw files, with subfile resolution against the LDraw library.
class TDATModel : public TDATCustomModel {
public:
  TDATModel() = default;

  std::string ModelTitle = "Untitled";
  std::string ModelAuthor = "Unknown";
  std::string ModelFileName = "dummy.dat";
  std::string ModelFolder;  // folder of the last file loaded, with its separator

  void LoadFromFile(const std::string& path);
  void DeleteElement(int index);
  void InsertModel(const TDATModel& source, int index);
  // Replaces the reference at index by the placed, recoloured elements of its file.
  // Returns whether it was replaced.
  bool ResolveSubfile(int index);
};

}  // namespace pawnsmith
