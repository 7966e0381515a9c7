// The library check's listing and report: the faulty files with each fault, then the slowest
// and the largest files, so that a user sees at once which parts the dialog cannot show whole.
#include "app/catalogue/LibraryCheck.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "base/Errors.h"

namespace pawnsmith::app {

namespace {

namespace fs = std::filesystem;

// An upper bound for each ranked list; a library with fewer files prints shorter lists.
constexpr std::size_t kRankedShown = 5;

// Folds only A to Z, so the result does not depend on the locale and bytes outside ASCII stay as
// they are.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The subfolder of folder whose name is name whatever its case, as the library's own lookups
// find it.
std::optional<fs::path> SubfolderNoCase(const fs::path& folder, const std::string& name) {
  // A folder that cannot be opened gives an empty iteration rather than an exception, so it ends
  // as "not found" here. Only the entry's name is folded, so name must already be in lower case.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.is_directory(error) && LowerAscii(entry.path().filename().string()) == name) return entry.path();
  return std::nullopt;
}

// Each file gets two names: 3001s01.dat in the subfolder is listed as parts/s/3001s01.dat but
// referenced as s\3001s01.dat. The batch is gathered and sorted apart, then appended, so entries
// already in the list keep their place before it.
void AddPartFiles(const fs::path& folder, const std::string& listedPrefix, const std::string& referencePrefix,
                  std::vector<PartFileEntry>& entries) {
  std::vector<PartFileEntry> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The ending is compared in lower case, so 3001.DAT counts too, while the entry keeps the
    // name's own case. A folder is passed over even if its name ends in .dat.
    if (entry.is_directory(error) || !LowerAscii(name).ends_with(".dat")) continue;
    found.push_back({listedPrefix + name, referencePrefix + name});
  }
  // Directory iteration has no specified order; sorting makes the listing, and with it the report,
  // repeatable.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.File < b.File; });
  entries.insert(entries.end(), found.begin(), found.end());
}

// Seconds for a person, the same in every locale.
std::string SecondsText(double seconds) {
  // 1.5 becomes "1.50 s", with a point whatever the locale.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 2);
  return std::string(text, result.ptr) + " s";
}

// files is taken by value: only this copy of the pointers is reordered, so the caller can rank the
// same list again by another measure.
void WriteRanked(std::ostream& out, const char* heading, std::vector<const PartFileOutcome*> files,
                 bool (*before)(const PartFileOutcome*, const PartFileOutcome*)) {
  // Stable, so that files with equal values stay in listed order.
  std::stable_sort(files.begin(), files.end(), before);
  out << heading << "\n";
  for (std::size_t i = 0; i < files.size() && i < kRankedShown; ++i)
    out << "  " << files[i]->File << ": " << SecondsText(files[i]->Seconds) << ", " << files[i]->Polygons
        << " polygons\n";
}

void WriteReport(const LibraryCheckOptions& options, const CheckedFiles& checked, double seconds,
                 std::ostream& out) {
  // The pointers lead into checked.Outcomes, which must stay unchanged until the report is
  // written.
  std::vector<const PartFileOutcome*> all;
  std::size_t faulty = 0;
  for (const PartFileOutcome& outcome : checked.Outcomes) {
    all.push_back(&outcome);
    if (!outcome.Faults.empty()) ++faulty;
  }
  out << "Checked " << all.size() << " part files of " << options.Folder << " in " << SecondsText(seconds)
      << " (" << checked.Processes << (checked.Processes == 1 ? " process" : " processes")
      << ", a limit of " << SecondsText(options.TimeLimitSeconds) << " per file).\n";
  if (faulty == 0) out << "No faults.\n";
  else out << faulty << (faulty == 1 ? " file has" : " files have") << " faults:\n";
  // In listed order, one line per fault: a file with two faults appears twice, though it counts
  // once in faulty.
  for (const PartFileOutcome* outcome : all)
    for (const std::string& fault : outcome->Faults) out << "  " << outcome->File << ": " << fault << "\n";
  // A file stopped at the limit ranks here by the time it had run; with no mesh to count, it has 0
  // polygons below.
  WriteRanked(out, "Slowest:", all, [](const PartFileOutcome* a, const PartFileOutcome* b) { return a->Seconds > b->Seconds; });
  WriteRanked(out, "Largest:", all, [](const PartFileOutcome* a, const PartFileOutcome* b) { return a->Polygons > b->Polygons; });
}

}  // namespace

std::vector<PartFileEntry> ListLibraryPartFiles(const std::string& folder) {
  const auto parts = SubfolderNoCase(fs::path(folder), "parts");
  if (!parts) throw EInOutError("The LDraw folder " + folder + " has no parts folder.");
  std::vector<PartFileEntry> entries;
  AddPartFiles(*parts, "parts/", "", entries);
  // Unlike parts, the s subfolder may be absent; the list then ends with the files of parts.
  if (const auto subparts = SubfolderNoCase(*parts, "s")) AddPartFiles(*subparts, "parts/s/", "s\\", entries);
  return entries;
}

// Worded to follow the file's name and a colon in the report: a limit of 10 gives "takes longer
// than the limit of 10.00 s".
std::string OverTimeLimit(double limitSeconds) {
  return "takes longer than the limit of " + SecondsText(limitSeconds);
}

int RunLibraryCheck(const LibraryCheckOptions& options, std::ostream& out, std::ostream& err) {
  CheckedFiles checked;
  // Started before the listing, so the reported total covers the listing and the checker's making
  // as well as the loads.
  const auto start = std::chrono::steady_clock::now();
  try {
    const std::vector<PartFileEntry> entries = ListLibraryPartFiles(options.Folder);
    PartFileChecker checker(options.Folder);
    checked = CheckPartFiles(checker, entries, options);
  } catch (const Error& error) {
    err << "pawnsmith catalogue: " << error.what() << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  WriteReport(options, checked, seconds, out);
  const bool faulty = std::any_of(checked.Outcomes.begin(), checked.Outcomes.end(),
                                  [](const PartFileOutcome& outcome) { return !outcome.Faults.empty(); });
  return faulty ? 1 : 0;
}

}  // namespace pawnsmith::app
