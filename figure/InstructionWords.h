#pragma once
// The words of a placement instruction from MiniPart.ini ("t,0,-2.5,0", "x 90", "f,0,-4,0").
#include <string>
#include <string_view>
#include <vector>

#include "ldraw/DATMatrix.h"

namespace pawnsmith {

// Only the ASCII letters A to Z change, whatever the process locale.
std::string LowerAscii(std::string_view text);

// Commas and blanks separate words; a word in double quotes may hold both ("" is one quote).
// A comma that ends the text adds one empty word. The text ends at a NUL character.
std::vector<std::string> SplitInstructionWords(std::string_view text);

// What messages call each instruction, before its quoted text.
inline constexpr std::string_view kToolInstruction = "the tool's placement instruction";
inline constexpr std::string_view kNeckwearInstruction = "the neckwear's placement instruction";
inline constexpr std::string_view kAccessoryInstruction =
    "the headgear accessory's placement instruction";
inline constexpr std::string_view kHeadgearString = "the headgear's attachment string";

// The split words together with a description of their text, so that every error names the
// instruction the user has to mend.
class InstructionWords {
public:
  // description names the text in messages, e.g. "the placement instruction" or
  // "the headgear's attachment string"; the text itself is quoted after it.
  InstructionWords(std::string_view text, std::string_view description);

  int Count() const { return static_cast<int>(words_.size()); }
  // Throws EListError "List index out of bounds (index) ..." when the word is missing.
  const std::string& Word(int index) const;
  // The value at index of keyword (which takes valueCount values), as a decimal number with
  // "."; throws EListError when it is missing and EConvertError when it is not a number.
  Extended Value(int index, std::string_view keyword, int valueCount) const;

  // "the placement instruction "x,90"", for messages.
  std::string Context() const;

private:
  std::string text_;
  std::string description_;
  std::vector<std::string> words_;
};

}  // namespace pawnsmith
