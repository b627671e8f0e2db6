// The setup file's own name and version, written at its top. Files from
// before they existed carry neither and read as version 1.
#pragma once

namespace zelmora::setup {

inline constexpr char kSetupFormatName[] = "zelmora-setup";

// The newest layout this build reads and the one it writes. A change that
// older builds would misread raises it.
inline constexpr int kSetupFormatVersion = 1;

} // namespace zelmora::setup
