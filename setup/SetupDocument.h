// Everything the main window and the advanced window hold that a user sets:
// the speaker count, the distance unit, the loss text, the forty entry
// texts and the advanced window's check box and rows. Texts are kept
// exactly as typed, numbers or not, so a saved setup opens as it was left.
//
// Flow: SetupReader turns a setup file into a SetupDocument, SetupWriter
// turns one back into a file, and peakSplInput() (SetupInput.h) gives the
// engine what it calculates from.
#pragma once

#include "ChannelSet.h"
#include "DistanceUnit.h"
#include "EntryFamily.h"

#include <array>
#include <string>

namespace zelmora::setup {

// The five entry texts of one channel (ampLF, senLF, disLF, sigLF, recLF).
struct SetupChannel {
    std::string amp = "0";
    std::string sen = "0";
    std::string dis = "0";
    std::string sig = "0";
    std::string rec = "0";

    const std::string& operator[](Family family) const {
        return byFamily(family, sen, dis, amp, sig, rec);
    }
    std::string& operator[](Family family) { return byFamily(family, sen, dis, amp, sig, rec); }

    bool operator==(const SetupChannel&) const = default;
};

// One channel's row of the advanced window.
struct SetupMeasurement {
    int nearIndex = 0;         // Nearcmb: index into the near-field list of the unit
    std::string nearSpl = "0"; // txtN: level read at the near-field distance, dB
    std::string spotSpl = "0"; // txtL: level read at the listening spot, dB

    bool operator==(const SetupMeasurement&) const = default;
};

// The defaults are the windows' start-up state. A document read from a file
// keeps the window's rule that channels not in use for the speaker count
// hold "0".
struct SetupDocument {
    int speakerCount = 2;                   // Combo2, 1..7
    DistanceUnit unit = DistanceUnit::Feet; // Combo1; the advanced window follows it
    std::string lossPerDoubling = "6";      // txtloss, dB

    std::array<SetupChannel, kChannelCount> channels; // report order

    bool advanced = false;                                    // chkAdvanced
    std::array<SetupMeasurement, kChannelCount> measurements; // report order

    SetupChannel& channel(Channel c) { return channels[static_cast<std::size_t>(reportIndex(c))]; }
    const SetupChannel& channel(Channel c) const {
        return channels[static_cast<std::size_t>(reportIndex(c))];
    }
    SetupMeasurement& measurement(Channel c) {
        return measurements[static_cast<std::size_t>(reportIndex(c))];
    }
    const SetupMeasurement& measurement(Channel c) const {
        return measurements[static_cast<std::size_t>(reportIndex(c))];
    }

    bool operator==(const SetupDocument&) const = default;
};

} // namespace zelmora::setup
