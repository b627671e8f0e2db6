// The setup file's own name and version, written at its top. Files from
// before they existed carry neither and read as version 1.
#pragma once

namespace zelmora::setup {

inline constexpr char kSetupFormatName[] = "zelmora-setup";

// The newest layout this build reads. A change that older builds would
// misread raises it; a file is written with the oldest version that holds
// it, so a setup that needs nothing new still opens in older builds.
inline constexpr int kSetupFormatVersion = 3;
// The first layout with the headroom report's target and margin.
inline constexpr int kReportTargetVersion = 2;
// The first layout with height channels and subwoofers.
inline constexpr int kWholeSystemVersion = 3;

} // namespace zelmora::setup
