// Following a part file's references as the preview resolves them: under PARTS, then under P.
#include "catalogue/generate/MissingReferences.h"

#include <algorithm>
#include <unordered_set>

#include "base/Errors.h"
#include "ldraw/DATModel.h"
#include "platform/files/Files.h"

namespace pawnsmith::catalogue {

namespace {

struct SearchFolder {
  const char* Lookup;  // as the preview looks it up
  const char* Shown;   // as the library's folders are named
};
constexpr SearchFolder kSearchFolders[] = {{"PARTS\\", "parts/"}, {"P\\", "p/"}};

// The same on every system, in the library's own lower case: Windows gives back a name as
// asked for it.
std::string HolderName(const char* folder, const std::string& name) {
  std::string shown = folder;
  for (const char c : name) shown += c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return shown;
}

// Only lines that begin with "1" (after blanks and control characters) are read as
// references; the others cost no parse.
bool MayReference(std::string_view line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) > ' ') return c == '1';
  return false;
}

std::vector<std::string> ReferencedNames(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!MayReference(line)) continue;
    try {
      // Read as the model reads it: the class decides, as in the preview.
      const auto element = TDATCustomModel::CreateElementForLine(line);
      if (element) element->SetLineText(line);
      if (const TDATSubPart* reference = element ? AsSubPart(*element) : nullptr)
        names.push_back(reference->FullFileName());
    } catch (const Error&) {
      // A line that does not read is the load's fault, which the preview reports; the
      // preview resolves nothing beyond it, and nothing it names is looked for.
      break;
    }
  }
  return names;
}

}  // namespace

MissingReferences::MissingReferences(std::string baseFolder) : base_(std::move(baseFolder)) {
  while (!base_.empty() && (base_.back() == '\\' || base_.back() == '/')) base_.pop_back();
  base_ += '\\';
}

const MissingReferences::FileNode& MissingReferences::Node(const std::string& name) {
  if (const auto known = nodes_.find(name); known != nodes_.end()) return known->second;
  FileNode node;
  for (const SearchFolder& folder : kSearchFolders) {
    const auto path = files::FindFile(base_ + folder.Lookup + name);
    if (!path) continue;
    node.Found = true;
    node.Holder = HolderName(folder.Shown, name);
    try {
      node.References = ReferencedNames(files::ReadWholeFile(*path));
    } catch (const EInOutError&) {
      // A file that cannot be read fails the load, which reports it.
    }
    break;
  }
  return nodes_.emplace(name, std::move(node)).first->second;
}

std::vector<MissingReference> MissingReferences::ReachedFrom(const std::string& name) {
  std::vector<MissingReference> missing;
  std::unordered_set<std::string> visited{name};
  std::vector<std::string> pending{name};
  while (!pending.empty()) {
    const std::string current = std::move(pending.back());
    pending.pop_back();
    const FileNode& node = Node(current);
    for (const std::string& reference : node.References) {
      if (Node(reference).Found) {
        if (visited.insert(reference).second) pending.push_back(reference);
        continue;
      }
      const MissingReference found{node.Holder, reference};
      if (std::find(missing.begin(), missing.end(), found) == missing.end()) missing.push_back(found);
    }
  }
  return missing;
}

}  // namespace pawnsmith::catalogue
