// The calculation's lasting state (eight channel records and the PowerTable),
// owned by the main window, and the peak SPL run that rewrites it.
//
// Flow: the caller gathers the texts of the entry fields into a
// PeakSplInput; run() reads them into the records, finds the limiting
// channel and the headroom, fills PowerTable lines 0..42 and returns the 43
// line texts. The details pane text of any line is then read back with
// details(). A failed run returns its one message and leaves records and
// table as far as the run had written them.
#pragma once

#include "engine/ChannelRecord.h"
#include "engine/DistanceUnit.h"
#include "engine/EntryFamily.h"
#include "engine/ResultTexts.h"
#include "engine/Vuvivoru.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zelmora {

inline constexpr char kBadEntryMessage[] =
    "Something is entered incorrectly. Make sure all entries are positive or negative numbers.";

// kResultLineCount (ChannelRecord.h) lines: those above the full-power line
// come first, then the full-power line, then those below it.
inline constexpr int kFullPowerLine = 11;
inline constexpr int kLinesAbove = kFullPowerLine;
inline constexpr int kLinesBelow = kResultLineCount - kFullPowerLine - 1;
// The run selects this line first and then the full-power line.
inline constexpr int kFirstSelectedLine = 21;

// The five entry texts of one channel, as typed.
struct ChannelTexts {
    std::string sen = "0";
    std::string dis = "0";
    std::string amp = "0";
    std::string sig = "0";
    std::string rec = "0";

    // The text of the field of `family`.
    const std::string& operator[](Family family) const {
        return byFamily(family, sen, dis, amp, sig, rec);
    }
    std::string& operator[](Family family) { return byFamily(family, sen, dis, amp, sig, rec); }
};

// One row of the advanced window (rows in entry order).
struct MeasurementRow {
    std::string nearSpl = "0"; // txtN(i)
    std::string spotSpl = "0"; // txtL(i)
    int nearIndex = 0;         // Nearcmb(i) selected index
};

struct PeakSplInput {
    std::array<ChannelTexts, kChannelCount> channels; // report order
    int speakerCount = 2;                             // Combo2's text as a number
    std::string lossPerDoubling = "6";                // txtloss
    DistanceUnit unit = DistanceUnit::Feet;           // Combo1: the distances' unit
    char decimalMark = '.';

    bool advanced = false; // chkAdvanced
    // The advanced window's unit (its two selectors always agree): the list
    // a row's nearIndex points into, and the unit of those distances.
    DistanceUnit measurementUnit = DistanceUnit::Feet;
    std::array<MeasurementRow, kChannelCount> rows; // entry order
};

struct PeakSplOutcome {
    // Empty on success; otherwise the one message the window shows.
    std::optional<std::string> error;

    double headroomDb = 0;                  // H
    std::optional<Channel> limitingChannel; // none when every sen is 0
    std::vector<std::string> lineTexts;     // kResultLineCount texts, list order
    std::vector<LineValues> lines;          // the same lines as numbers

    bool ok() const { return !error; }
};

class EngineState {
public:
    // The whole calculation. RoundDown failures go to `roundDownSink` while
    // the run goes on; any other error ends the run.
    PeakSplOutcome run(const PeakSplInput& input, const RoundDownSink& roundDownSink);

    // The details pane for result line `line` with the speaker count as it is now.
    std::string details(int line, int speakerCount) const;

    const std::array<ChannelRecord, kChannelCount>& records() const { return records_; }
    const ChannelRecord& record(Channel c) const { return records_[reportIndex(c)]; }
    const PowerTable& powerTable() const { return table_; }

private:
    std::array<ChannelRecord, kChannelCount> records_{};
    PowerTable table_;
};

} // namespace zelmora
