// The file search service: whether anything matches a path, and the long
// name of what matched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmora::help {

struct FileSearchResult {
    bool found = false;
    // The path itself was malformed (as opposed to simply not matching).
    bool badFileName = false;
    // Name (without folder) of the first match.
    std::string fileName;
};

class FileSearch {
public:
    virtual ~FileSearch() = default;
    // Either separator may be used; a doubled separator counts as one.
    virtual FileSearchResult FindFirstFile(std::string_view path) = 0;
    // Names of the entries in `folder` that equal `name` ignoring case. On a
    // case-sensitive file system a name may be spelt differently on disk, or
    // several spellings may sit side by side.
    virtual std::vector<std::string> namesIgnoringCase(std::string_view folder,
                                                       std::string_view name) = 0;
};

} // namespace zelmora::help
