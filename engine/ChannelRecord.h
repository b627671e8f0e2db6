// Per-channel inputs and the computed distance loss, and the table of watts
// per result line and channel. Both live in EngineState for the main window's
// lifetime; the peak SPL run is their only writer.
#pragma once

#include "engine/ChannelSet.h"
#include "engine/EntryFamily.h"

#include <array>

namespace zelmora {

struct ChannelRecord {
    double sen = 0;  // speaker sensitivity, dB SPL at 1 W / 1 m
    double dis = 0;  // distance to the listening position, feet or meters
    double amp = 0;  // amplifier rating, watts
    double sig = 0;  // signal level difference, dB; normalised so the loudest active is 0
    double rec = 0;  // receiver channel level, dB; normalised so the lowest active is 0
    double loss = 0; // dB lost from 1 m to the listening position (computed)

    // The input read from the field of `family`.
    const double& operator[](Family family) const {
        return byFamily(family, sen, dis, amp, sig, rec);
    }
    double& operator[](Family family) { return byFamily(family, sen, dis, amp, sig, rec); }
};

// The lines a calculation computes: eleven above the full-power line, the
// full-power line, thirty-one below it.
inline constexpr int kResultLineCount = 43;

// Watts per result line (index as in the result list) and channel (report order).
class PowerTable {
public:
    // Room for 1000 lines, the capacity the program gives its result lines,
    // so a details text may be asked for any line index below 1000. Only
    // lines 0..42 are ever written; the others stay 0 for the table's
    // lifetime and read as 0 watts.
    static constexpr int kLines = 1000;
    static constexpr int kWrittenLines = kResultLineCount;

    double at(int line, Channel c) const { return cells_[line][reportIndex(c)]; }
    double& at(int line, Channel c) { return cells_[line][reportIndex(c)]; }

    // Sets every cell to 0. Lines at kWrittenLines and beyond are never
    // written, so they are already 0 and are left alone.
    void clear() {
        for (int line = 0; line < kWrittenLines; ++line) {
            cells_[line].fill(0.0);
        }
    }

private:
    std::array<std::array<double, kChannelCount>, kLines> cells_{};
};

} // namespace zelmora
