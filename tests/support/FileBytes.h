// The whole content of a file, as the tests compare it byte for byte.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace zelmora::testing {

// An empty string for a file that cannot be opened.
inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace zelmora::testing
