// Reading the library's files once each, through the host's case-blind file names.
#include "catalogue/generate/LibraryFiles.h"

#include "catalogue/generate/TextWords.h"
#include "platform/files/Files.h"

namespace pawnsmith::catalogue {

LibraryFiles::LibraryFiles(std::string folder) : folder_(std::move(folder)) {
  while (!folder_.empty() && (folder_.back() == '\\' || folder_.back() == '/')) folder_.pop_back();
}

const std::string* LibraryFiles::Read(const std::string& relative) {
  const std::string key = LowerText(relative);
  auto found = cache_.find(key);
  if (found == cache_.end()) {
    auto text = std::make_unique<std::optional<std::string>>(
        files::ReadFileIfExists(folder_ + "\\" + relative));
    found = cache_.emplace(key, std::move(text)).first;
  }
  return found->second->has_value() ? &**found->second : nullptr;
}

const std::string* LibraryFiles::Reference(const std::string& name, bool& isPrimitive) {
  isPrimitive = false;
  if (const std::string* part = Read("parts\\" + name)) return part;
  isPrimitive = true;
  return Read("p\\" + name);
}

}  // namespace pawnsmith::catalogue
