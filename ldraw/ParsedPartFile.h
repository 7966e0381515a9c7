#pragma once
// One LDraw file as the preview needs it, read once and kept compact: the triangles,
// quadrilaterals, edge lines, optional lines and references of the file in file order, their
// numbers as 32-bit floats in one array. Comments and lines of no known type are left out, and so
// is an optional line that fails to read: it only ever adds an outline, so it stops nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pawnsmith {

class ParsedPartFile {
public:
  enum class Kind : std::uint8_t { Triangle, Quad, Edge, Reference, Optional };

  struct Item {
    std::int32_t Color;
    std::uint32_t KindAndIndex;  // the kind in the top three bits; the index below
    Kind GetKind() const { return static_cast<Kind>(KindAndIndex >> kIndexBits); }
    // Points: the first of their numbers in Numbers(); a reference: its place in References().
    std::uint32_t Index() const { return KindAndIndex & kIndexMask; }
  };

  struct Reference {
    std::array<float, 12> Placement;  // x y z a b c d e f g h i, as on the line
    std::string FileName;             // FullFileName
  };

  // Throws the reading error of the first line that fails to read, as reading the file into a
  // model does.
  static ParsedPartFile Parse(std::string_view text);

  const std::vector<Item>& Items() const { return items_; }
  const std::vector<float>& Numbers() const { return numbers_; }
  const std::vector<Reference>& References() const { return references_; }
  // The memory the file holds.
  std::size_t Bytes() const;

  void AddPoints(Kind kind, std::int32_t color, const float* numbers, int count);
  void AddReference(std::int32_t color, const std::array<float, 12>& placement, std::string fileName);

private:
  static constexpr int kIndexBits = 29;
  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  void AddItem(Kind kind, std::int32_t color, std::size_t index);

  std::vector<Item> items_;
  std::vector<float> numbers_;
  std::vector<Reference> references_;
};

}  // namespace pawnsmith
