// The rest of a home-theatre system beside the eight channels of the
// calculation: height channels and subwoofers, each checked at its own
// amplifier's full power (a powered subwoofer at its maker's maximum), and
// the whole system's verdict with the mains on the full-power line. They
// never enter the calculation's run.
//
// Units and symbols (every level in dB SPL, every power in W):
//   L      the setup's loss per distance doubled, dB
//   DL(d)  Vuvivoru::DistanceLoss(d, L, unit): loss from 1 m to distance d
//          (feet or meters, the setup's unit), dB
//   T, M   the report's target and safety margin, dB
//
// A height channel: rating P (W), sensitivity S (dB at 1 W, 1 m), distance d
//   max    = S + 10 log10(P) - DL(d)                       dB at the seat
//   margin = max - (T + M)                                 dB
//   needed = P * 10^((T + M - max) / 10)                   W
//
// A subwoofer, with the room gain G (dB, 0 to 20, one for the room):
//   passive (rating P W, sensitivity S dB at 1 W, 1 m)
//          level = S + 10 log10(P) - DL(d) + G             dB at the seat
//   powered (the maker's maximum X, dB SPL at 1 m)
//          level = X - DL(d) + G                           dB at the seat
//   together, in phase at bass frequencies
//          sum   = 20 log10(sum over units of 10^(level / 20))   dB
//
// The subwoofers' target, with the LFE target T_LFE (dB, 0 to 150, 115 by
// default: recorded 10 dB down, played 10 dB up):
//   bass management off   T_LFE + M                        dB
//   bass management on    10 log10(10^(T_LFE / 10) + n * 10^(T / 10)) + M  dB
//          n: the main and height channels in use, whose bass they carry
// When the sum falls short by s = target - sum dB:
//   passive units, all scaled alike: each needs rating * 10^(s / 10) W
//   k identical units (in-phase sum): N = ceil(k * 10^(s / 20)) reach it
//   otherwise: s dB of output missing
#pragma once

#include "engine/EngineState.h"
#include "engine/HeadroomReport.h"
#include "engine/ReportTarget.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelmora {

inline constexpr std::size_t kMaxHeightChannels = 6;
inline constexpr std::size_t kMaxSubwoofers = 4;
inline constexpr std::array<std::string_view, kMaxHeightChannels> kHeightCodes{"TFL", "TFR", "TML",
                                                                               "TMR", "TRL", "TRR"};
inline constexpr std::array<std::string_view, kMaxSubwoofers> kSubwooferNames{"SW1", "SW2", "SW3",
                                                                              "SW4"};

inline constexpr double kDefaultRoomGainDb = 0;
inline constexpr double kMinRoomGainDb = 0;
inline constexpr double kMaxRoomGainDb = 20;
inline constexpr double kDefaultLfeTargetDb = 115;
inline constexpr double kMinLfeTargetDb = 0;
inline constexpr double kMaxLfeTargetDb = 150;

// As typed, with the setup's decimal mark.
struct HeightTexts {
    std::string channel = "TFL"; // one of kHeightCodes
    std::string amp = "0";       // rating, W
    std::string sen = "0";       // dB at 1 W, 1 m
    std::string dis = "0";       // in the setup's unit
};

struct SubwooferTexts {
    std::string name = "SW1"; // one of kSubwooferNames
    bool powered = false;     // powered: maxSpl counts; passive: amp and sen
    std::string amp = "0";    // rating, W
    std::string sen = "0";    // dB at 1 W, 1 m
    std::string maxSpl = "0"; // the maker's maximum at 1 m, dB SPL
    std::string dis = "0";    // in the setup's unit
};

struct SystemHeadroomInput {
    std::vector<HeightTexts> heights;       // at most kMaxHeightChannels
    std::vector<SubwooferTexts> subwoofers; // at most kMaxSubwoofers
    std::string roomGain = "0";             // dB
    bool bassManagement = true;             // they carry the bass of mains and heights
    std::string lfeTarget = "115";          // dB
};

struct HeightHeadroomFigures {
    double splDb = 0;                                       // max at the seat, dB
    double ratingWatts = 0;                                 // P, W
    double marginDb = 0;                                    // max - (T + M), dB
    double neededWatts = 0;                                 // P * 10^((T + M - max) / 10), W
    HeadroomVerdict verdict = HeadroomVerdict::MeetsTarget; // never LimitedElsewhere

    std::string splText;         // "92.0"
    std::string marginText;      // "-2.0"
    std::string ratingText;      // "100.00"
    std::string neededWattsText; // "158.49"
    std::string verdictText;     // "meets the target", "short by 2.0 dB: needs …"
};

struct HeightHeadroom {
    std::string channel;
    std::optional<HeightHeadroomFigures> figures; // none: `reason` says why
    std::string reason;
};

struct SubwooferLevel {
    std::string name;
    bool powered = false;
    std::optional<double> splDb;       // its level at the seat with the room gain, dB
    std::optional<double> ratingWatts; // passive only, W
    std::optional<double> neededWatts; // passive, when the sum falls short, W
    std::string splText;
    std::string neededWattsText;
    std::string reason; // why it has no level
};

enum class SubwooferVerdict {
    MeetsTarget,
    NeedsMorePower, // passive units: each needs its neededWatts
    NeedsMoreUnits, // identical powered units: `unitsNeeded` of them reach it
    NeedsMoreOutput // mixed powered units: `shortfallDb` missing
};

struct SubwooferFigures {
    double splDb = 0;    // the in-phase sum, dB
    double targetDb = 0; // the subwoofers' target, margin included, dB
    double marginDb = 0; // splDb - targetDb
    SubwooferVerdict verdict = SubwooferVerdict::MeetsTarget;
    std::optional<int> unitsNeeded; // for identical units when short
    std::string splText;
    std::string targetText;
    std::string marginText;
    std::string verdictText;
};

struct SubwooferHeadroom {
    std::vector<SubwooferLevel> units;
    std::optional<SubwooferFigures> figures; // none without subwoofers, or `reason`
    std::string reason;
};

struct SystemVerdict {
    // Every channel with figures reaches its target, and none lacks them.
    bool meetsTarget = false;
    // The channel furthest below its target ("LS", "TFL", "subwoofers"), or
    // one that has no figures; none when every channel meets its target.
    std::optional<std::string> weakest;
    std::optional<double> weakestMarginDb; // none when `weakest` has no figures
    std::string text;
};

struct SystemHeadroom {
    std::vector<HeightHeadroom> heights;
    SubwooferHeadroom subwoofers;
    SystemVerdict system;
};

struct SystemHeadroomOutcome {
    // Empty on success; otherwise the one message, and `report` is empty.
    std::optional<std::string> error;
    SystemHeadroom report;

    bool ok() const { return !error; }
};

// Heights and subwoofers of `input` under the loss law, unit and decimal mark
// of `setup` and the target of `mains`, and the system's verdict with the
// mains' own. A failed mains report gives its message; a loss law, room gain
// or LFE target that is no number or out of range, or too many rows, is
// refused in words. A channel whose figures cannot be formed says why.
SystemHeadroomOutcome systemHeadroom(const SystemHeadroomInput& input, const PeakSplInput& setup,
                                     const HeadroomReportOutcome& mains);

} // namespace zelmora
