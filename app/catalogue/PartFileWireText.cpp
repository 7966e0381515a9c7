// The worker's line: file, polygons, seconds, then one field per fault. Seconds go as
// hexadecimal floating point, so that they arrive exactly and in any locale.
#include "app/catalogue/PartFileWireText.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/Errors.h"

namespace pawnsmith::app {

namespace {

// With these four escaped, a raw tab can only separate fields and a raw line feed can only end the
// line. The backslash itself must be escaped too, or a text holding a backslash and a t would come
// back as a tab.
void AppendEscaped(std::string& line, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\': line += "\\\\"; break;
      case '\t': line += "\\t"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      default: line += c;
    }
  }
}

std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end has no code after it and is kept as it stands.
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char code = text[++i];
    // A code other than t, n or r stands for itself, which turns a doubled backslash back into
    // one. The code is consumed with its backslash, so it cannot start another escape.
    plain += code == 't' ? '\t' : code == 'n' ? '\n' : code == 'r' ? '\r' : code;
  }
  return plain;
}

// The whole field must be one number: an empty field, "12x" or a value out of range throws.
template <typename Number>
Number NumberField(std::string_view field, std::chars_format format = std::chars_format::general) {
  Number value{};
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<Number>) result = std::from_chars(field.data(), field.data() + field.size(), value, format);
  else result = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars also accepts "inf" and "nan" as floating point, so these are refused separately.
  bool finite = true;
  if constexpr (std::is_floating_point_v<Number>) finite = std::isfinite(value);
  if (result.ec != std::errc() || result.ptr != field.data() + field.size() || !finite)
    throw EConvertError("A worker of the check sent \"" + std::string(field) + "\" where a number belongs.");
  return value;
}

}  // namespace

std::string OutcomeLine(const PartFileOutcome& outcome) {
  std::string line;
  AppendEscaped(line, outcome.File);
  line += '\t' + std::to_string(outcome.Polygons) + '\t';
  char seconds[64];
  // Without a precision, to_chars writes the shortest form that reads back exactly: 0.5 goes as
  // "1p-1", without a 0x prefix, as from_chars expects it.
  line.append(seconds, std::to_chars(seconds, seconds + sizeof seconds, outcome.Seconds, std::chars_format::hex).ptr);
  for (const std::string& fault : outcome.Faults) {
    line += '\t';
    AppendEscaped(line, fault);
  }
  return line + '\n';
}

PartFileOutcome OutcomeFromLine(std::string_view line) {
  std::vector<std::string_view> fields;
  // Split before unescaping, while each tab is still a separator. Adjacent tabs give an empty
  // field, so later fields keep their positions.
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (fields.size() < 3) throw EConvertError("A worker of the check sent an incomplete line.");
  PartFileOutcome outcome;
  outcome.File = Unescaped(fields[0]);
  outcome.Polygons = NumberField<long>(fields[1]);
  outcome.Seconds = NumberField<double>(fields[2], std::chars_format::hex);
  // Exactly three fields mean a file without faults.
  for (std::size_t i = 3; i < fields.size(); ++i) outcome.Faults.push_back(Unescaped(fields[i]));
  return outcome;
}

}  // namespace pawnsmith::app
