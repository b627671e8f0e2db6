// Why a setup could not be read: one message naming the key or the problem,
// a line long however large the file.
#pragma once

#include <string>

namespace zelmora::setup {

struct SetupError {
    std::string message;
};

} // namespace zelmora::setup
