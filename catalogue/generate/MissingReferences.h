#pragma once
// The references of a part file, followed through the files they reach, that no file of the
// library answers. The preview passes over such a reference without a word, so the library
// check looks for them itself.
#include <string>
#include <unordered_map>
#include <vector>

namespace pawnsmith::catalogue {

struct MissingReference {
  std::string Holder;  // the file with the reference line, below the base folder, in lower case
  std::string Name;    // the name referenced, upper case as the preview looks it up
  bool operator==(const MissingReference&) const = default;
};

class MissingReferences {
public:
  // baseFolder: the library's base folder, with or without a trailing separator.
  explicit MissingReferences(std::string baseFolder);

  // Those reached from the part file name (as a reference names it, "s\" kept), in the order
  // met. Each file is read once per object; a file that loops back is followed once.
  std::vector<MissingReference> ReachedFrom(const std::string& name);
  // Whether a regular file answers the name.
  bool Finds(const std::string& name) { return Node(name).Found; }

private:
  struct FileNode {
    bool Found = false;
    std::string Holder;
    std::vector<std::string> References;
  };
  const FileNode& Node(const std::string& name);

  std::string base_;
  std::unordered_map<std::string, FileNode> nodes_;
};

}  // namespace pawnsmith::catalogue
