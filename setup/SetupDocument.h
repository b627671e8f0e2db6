// Everything the main window and the advanced window hold that a user sets:
// the speaker count, the distance unit, the loss text, the forty entry
// texts, the advanced window's check box and rows, and the report's target. Texts are kept
// exactly as typed, numbers or not, so a saved setup opens as it was left.
//
// Every number is written with "." as the decimal mark, whatever the user's
// locale; a text that is not a number is kept as typed.
//
// Flow: SetupReader turns a setup file into a SetupDocument, SetupWriter
// turns one back into a file, and peakSplInput() (SetupInput.h) gives the
// engine what it calculates from, for the windows and zelmora-calc alike.
#pragma once

#include "engine/ChannelSet.h"
#include "engine/DistanceUnit.h"
#include "engine/EntryFamily.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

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

// The headroom report's target level at the seat and the safety margin above
// it, dB, as the report window last accepted them.
struct SetupReportTarget {
    std::string target = "105";
    std::string safetyMargin = "3";

    bool operator==(const SetupReportTarget&) const = default;
};

// A height channel beside the calculation's eight: its code (TFL, TFR, TML,
// TMR, TRL or TRR) and the texts of its amplifier rating (W), sensitivity
// (dB at 1 W, 1 m) and distance (the setup's unit).
struct SetupHeight {
    std::string channel;
    std::string amp = "0";
    std::string sen = "0";
    std::string dis = "0";

    bool operator==(const SetupHeight&) const = default;
};

// A subwoofer: passive (amplifier rating and sensitivity) or powered (the
// maker's maximum SPL at 1 m), at a distance.
struct SetupSubwoofer {
    std::string name; // SW1 … SW4
    bool powered = false;
    std::string amp = "0";    // passive: W
    std::string sen = "0";    // passive: dB at 1 W, 1 m
    std::string maxSpl = "0"; // powered: dB SPL at 1 m
    std::string dis = "0";

    bool operator==(const SetupSubwoofer&) const = default;
};

struct SetupSubwoofers {
    std::string roomGain = "0";    // dB, 0 to 20
    bool bassManagement = true;    // the mains' and heights' bass goes to the subwoofers
    std::string lfeTarget = "115"; // dB at the seat
    std::vector<SetupSubwoofer> units;

    bool operator==(const SetupSubwoofers&) const = default;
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
    // The near-field lists' unit (unitcmb) while it is not `unit`: a unit
    // changed while the advanced window is hidden reaches the lists only
    // when the window opens, and until then the rows' indices and the
    // calculation keep the lists' unit. A file holds no unit of its own for
    // them: such rows are saved as the first distance, which is what
    // opening the window would show.
    std::optional<DistanceUnit> nearListsUnit;
    DistanceUnit nearUnit() const { return nearListsUnit.value_or(unit); }

    // None until the user accepts a target in the report window, and in
    // files from before the report kept one: the report then keeps its own
    // (the user's last), as opening such a file always did.
    std::optional<SetupReportTarget> reportTarget;

    // The system beside the calculation's eight channels: up to six height
    // channels and up to four subwoofers, each checked at its own full power.
    std::vector<SetupHeight> heights;
    SetupSubwoofers subwoofers;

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
