// The program-folder service: the folder the running program lies in.
#pragma once

#include <string>

namespace zelmora::help {

class ProgramFolder {
public:
    virtual ~ProgramFolder() = default;
    // Without a trailing separator.
    virtual std::string path() = 0;
};

} // namespace zelmora::help
