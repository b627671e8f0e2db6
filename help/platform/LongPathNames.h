// The long-path service: expands short (8.3) path names where the system
// has them.
#pragma once

#include <string>
#include <string_view>

namespace zelmora::help {

class LongPathNames {
public:
    virtual ~LongPathNames() = default;
    // False where the file system has no short names: every path is long.
    virtual bool systemHasShortNames() = 0;
    // The long form of `shortPath`; empty text when the system cannot say.
    virtual std::string GetLongPathName(std::string_view shortPath) = 0;
};

} // namespace zelmora::help
