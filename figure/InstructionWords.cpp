/*
 * Splits an instruction into words and hands them out by index, with errors that quote the whole
 * text. The constructor does the splitting once; Word and Value check the index on each call, and
 * Value converts the word only then, so a bad number shows up when it is asked for and not before.
 */
#include "figure/InstructionWords.h"

#include "base/Errors.h"
#include "ldraw/LDrawText.h"

namespace pawnsmith {

namespace {

bool IsBlankOrControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// A word in double quotes starting at position i (on the opening quote); a doubled quote
// stands for one, and a missing closing quote takes the rest of the text.
std::string TakeQuotedWord(std::string_view text, std::size_t& i) {
  std::string word;
  ++i;
  while (i < text.size()) {
    if (text[i] == '"') {
      if (i + 1 < text.size() && text[i + 1] == '"') {
        word += '"';
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    word += text[i++];
  }
  return word;
}

}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

std::vector<std::string> SplitInstructionWords(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> words;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlankOrControl(text[i])) ++i;
  };
  skipBlanks();
  while (i < text.size()) {
    if (text[i] == '"') {
      words.push_back(TakeQuotedWord(text, i));
    } else {
      // Two commas in a row give an empty word here. The cast matters: where char is signed, a
      // byte above 127 would compare as below 32, end the word without moving i and repeat
      // forever.
      const std::size_t start = i;
      while (i < text.size() && static_cast<unsigned char>(text[i]) > 32 && text[i] != ',') ++i;
      words.emplace_back(text.substr(start, i - start));
    }
    skipBlanks();
    if (i < text.size() && text[i] == ',') {
      // The comma must be the very last character: "x,90," gives three words, but "x,90, " gives
      // two.
      if (i + 1 == text.size()) words.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return words;
}

InstructionWords::InstructionWords(std::string_view text, std::string_view description)
    : text_(text), description_(description), words_(SplitInstructionWords(text)) {}

std::string InstructionWords::Context() const {
  return description_ + " \"" + text_ + "\"";
}

const std::string& InstructionWords::Word(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(EListError::OutOfBounds(index).what() + std::string(" in ") + Context());
  return words_[static_cast<std::size_t>(index)];
}

// Checks the index itself instead of calling Word, so that the message can say what the keyword
// takes: with the text "x", index 1 is missing and the error ends in "takes 1 value".
Extended InstructionWords::Value(int index, std::string_view keyword, int valueCount) const {
  if (index < 0 || index >= Count()) {
    const std::string needs = valueCount == 1 ? "1 value" : std::to_string(valueCount) + " values";
    throw EListError(EListError::OutOfBounds(index).what() + std::string(" in ") + Context() +
                     ": \"" + std::string(keyword) + "\" takes " + needs);
  }
  const std::string& word = words_[static_cast<std::size_t>(index)];
  try {
    return ParseFloat(word);
  } catch (const EConvertError& error) {
    throw EConvertError(std::string(error.what()) + " in " + Context());
  }
}

}  // namespace pawnsmith
