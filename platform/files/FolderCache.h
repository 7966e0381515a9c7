#pragma once
// Listings of folders, keyed by folder, for matching names without regard to case.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pawnsmith::files {

class FolderCache {
public:
  // The name on disk of the entry of `folder` that matches `name` (the exact name first, then
  // the name in lower case, then any other that differs in ASCII case only), or nothing. A name missing from a listing read before
  // is looked for again after a change of the folder, unless checkForChanges is false. Until a
  // folder is read, a name is first looked for as it stands and in lower case, unless readListing
  // is true: then the folder is read at once, for the many names to follow.
  std::optional<std::string> Match(const std::string& folder, std::string_view name, bool checkForChanges = true,
                                   bool readListing = false);

  // Drops the listing of `folder`, for when a name it gave turned out to be gone.
  void Forget(const std::string& folder);

  static FolderCache& Shared();

private:
  struct Listing {
    std::filesystem::file_time_type modified;
    // Each name in lower case with the name on disk; where several names differ only in case,
    // the first of them in byte order, and all of them, sorted, in sameButCase.
    std::unordered_map<std::string, std::string> nameByLowerCase;
    std::unordered_map<std::string, std::vector<std::string>> sameButCase;
  };
  static std::optional<Listing> Read(const std::string& folder);
  static std::optional<std::string> Find(const Listing& listing, std::string_view name);

  std::mutex mutex_;
  std::unordered_map<std::string, Listing> listings_;
};

std::string LowerCase(std::string_view text);

}  // namespace pawnsmith::files
