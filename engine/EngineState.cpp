#include "engine/EngineState.h"

#include "engine/NearFieldDistances.h"
#include "engine/NumberText.h"

#include <cmath>
#include <limits>

namespace zelmora {

using namespace Vuvivoru;

namespace {

// The run's one failure: any error ends it with the same message.
struct RunFailed {};

// The searches for the loudest signal level, the lowest receiver level and
// the largest share of a rating start from these fixed bounds, not from the
// first channel's value: when every active signal level lies at or below
// -1000 dB the levels are made relative to -1000, and likewise for the
// others. Results depend on it.
constexpr double kLoudestSignalStartDb = -1000;
constexpr double kLowestReceiverStartDb = 1000;
constexpr double kLargestShareStart = -10000;

double need(const Numeric& n) {
    if (!n.ok()) {
        throw RunFailed{};
    }
    return n.value;
}

double finite(double v) {
    if (!std::isfinite(v)) {
        throw RunFailed{};
    }
    return v;
}

double readNumber(const std::string& text, char decimalMark) {
    const auto value = parseNumber(text, decimalMark);
    if (!value) {
        throw RunFailed{};
    }
    return *value;
}

// Loop bounds are 16-bit whole numbers; a bound outside that range is an overflow.
int toLoopBound(double v) {
    if (!(v >= std::numeric_limits<std::int16_t>::min() &&
          v <= std::numeric_limits<std::int16_t>::max())) {
        throw RunFailed{};
    }
    return static_cast<int>(v);
}

// A channel is clipped when its watts exceed its rating, both rounded to two
// decimals with ties to even. Rounding the 15-digit reading keeps the
// limiting channel unclipped on its own full-power line when its rating
// sits on a decimal tie (12.345 W). From 4e13 up a 15-digit reading has no
// hundredths left to round, so such values compare as they are.
class ClipThreshold {
public:
    ClipThreshold() = default;
    explicit ClipThreshold(double ratingWatts)
        : rating_(ratingWatts),
          ratingUnits_(isLarge(ratingWatts) ? 0 : roundedUnitsHalfEven(ratingWatts, 2)) {}

    bool exceededBy(double watts) const {
        // Rounding never reverses an order, and it moves each value by at
        // most half a hundredth: only needs within 0.02 W above the rating
        // have to be rounded to be told apart.
        if (watts <= rating_) {
            return false;
        }
        if (watts > rating_ + 0.02 || isLarge(watts) || isLarge(rating_)) {
            return true;
        }
        return roundedUnitsHalfEven(watts, 2) > ratingUnits_;
    }

private:
    static bool isLarge(double v) { return std::fabs(v) >= 4e13; }
    double rating_ = 0;
    double ratingUnits_ = 0;
};

// The units a run converts with.
struct RunUnits {
    DistanceUnit distances;   // the main window's distances
    DistanceUnit measurement; // the advanced window's: its near-field list and distances

    explicit RunUnits(const PeakSplInput& in)
        : distances(in.unit), measurement(in.measurementUnit) {}
};

class PeakSplRun {
public:
    PeakSplRun(std::array<ChannelRecord, kChannelCount>& records, PowerTable& table,
               const PeakSplInput& input)
        : records_(records), table_(table), in_(input), units_(input), n_(input.speakerCount) {
        for (const Channel c : kReportOrder) {
            active_[static_cast<std::size_t>(reportIndex(c))] = isActive(c, n_);
        }
    }

    // Family by family, each in report order.
    void readEntries() {
        const char mark = in_.decimalMark;
        for (const Family family : kFamilies) {
            for (int i = 0; i < kChannelCount; ++i) {
                records_[i][family] = readNumber(in_.channels[i][family], mark);
            }
        }
    }

    void normaliseLevels() {
        double highest = kLoudestSignalStartDb;
        for (const Channel c : kReportOrder) {
            if (isActive(c, n_) && rec(c).sig > highest) {
                highest = rec(c).sig;
            }
        }
        for (const Channel c : kReportOrder) {
            if (isActive(c, n_)) {
                rec(c).sig = finite(rec(c).sig - highest);
            }
        }

        if (n_ == 1) {
            rec(Channel::LF).rec = 0;
            return;
        }
        double lowest = kLowestReceiverStartDb;
        for (const Channel c : kReportOrder) {
            if (isActive(c, n_) && rec(c).rec < lowest) {
                lowest = rec(c).rec;
            }
        }
        for (const Channel c : kReportOrder) {
            if (isActive(c, n_)) {
                rec(c).rec = finite(rec(c).rec - lowest);
            }
        }
    }

    void computeLosses() {
        for (const Channel c : kReportOrder) {
            if (!isActive(c, n_)) {
                continue;
            }
            if (in_.advanced) {
                const MeasurementRow& row = in_.rows[static_cast<std::size_t>(entryIndex(c))];
                const double nearDistance = nearFieldDistance(row.nearIndex, units_.measurement);
                const double nearSpl = readNumber(row.nearSpl, in_.decimalMark);
                const double spotSpl = readNumber(row.spotSpl, in_.decimalMark);
                rec(c).loss = need(MeasuredDistanceLoss(nearDistance, nearSpl, spotSpl,
                                                        unitCode(units_.measurement)));
            } else {
                const double lossPerDoubling = readNumber(in_.lossPerDoubling, in_.decimalMark);
                rec(c).loss =
                    need(DistanceLoss(rec(c).dis, lossPerDoubling, unitCode(units_.distances)));
            }
        }
    }

    void findLimitingChannel(PeakSplOutcome& out) {
        double best = kLargestShareStart;
        for (const Channel c : kReportOrder) {
            const ChannelRecord& r = rec(c);
            if (r.sen == 0) {
                continue;
            }
            const double reference = finite(r.loss + r.sig + r.rec);
            if (r.amp == 0) {
                throw RunFailed{};
            }
            const double share = finite(need(PowerFromDb(reference)) / r.amp);
            if (share > best) {
                best = share;
                ampLimit_ = r.amp;
                needLimit_ = reference;
                out.limitingChannel = c;
            }
        }
        for (const ChannelRecord& r : records_) {
            ampTotal_ = finite(ampTotal_ + r.amp);
        }
    }

    void computeLines(PeakSplOutcome& out, const RoundDownSink& sink) {
        const double headroom = need(DbFromPowerRatio(ampLimit_, need(PowerFromDb(needLimit_))));
        const double whole = RoundDown(headroom, sink);
        const double rest =
            need(DbFromPowerRatio(ampLimit_, need(PowerFromDb(finite(whole + needLimit_)))));
        out.headroomDb = headroom;

        for (std::size_t k = 0; k < records_.size(); ++k) {
            clipThresholds_[k] = ClipThreshold(records_[k].amp);
        }
        out.lines.resize(kResultLineCount);
        out.lineTexts.resize(kResultLineCount);
        computeLine(kFullPowerLine, finite(whole + rest), out);

        // The bounds of the lines below and above take RoundDown of the
        // headroom again instead of reusing `whole`: the calculation is three
        // RoundDown calls, and a failing one shows its "Round Down" box each
        // time. RoundDown cuts toward zero, so for a headroom of 0 or below
        // the whole dB can lie above it; the extra -1 then keeps the lines
        // below under the full-power line.
        const double belowStart = RoundDown(headroom, sink) - (headroom > 0 ? 0 : 1);
        const int belowFrom = toLoopBound(belowStart);
        const int belowTo = toLoopBound(belowStart - (kLinesBelow - 1));
        int index = kFullPowerLine + 1;
        for (int x = belowFrom; x >= belowTo; --x) {
            computeLine(index++, x, out);
        }

        const double aboveBase = RoundDown(headroom, sink) - (headroom > 0 ? 0 : 1);
        const int aboveFrom = toLoopBound(aboveBase + kLinesAbove);
        const int aboveTo = toLoopBound(aboveBase + 1);
        index = 0;
        for (int x = aboveFrom; x >= aboveTo; --x) {
            computeLine(index++, x, out);
        }
    }

private:
    ChannelRecord& rec(Channel c) { return records_[static_cast<std::size_t>(reportIndex(c))]; }

    void computeLine(int index, double offsetDb, PeakSplOutcome& out) {
        LineValues& line = out.lines[static_cast<std::size_t>(index)];
        line.offsetDb = offsetDb;
        double total = 0;
        double levels[kChannelCount];
        for (const Channel c : kReportOrder) {
            const auto i = static_cast<std::size_t>(reportIndex(c));
            const ChannelRecord& r = records_[i];
            const bool active = active_[i];
            line.active[i] = active;
            if (active) {
                const double watts = need(PowerFromDb(finite(r.rec + r.sig + r.loss + offsetDb)));
                table_.at(index, c) = watts;
                line.clipped[i] = clipThresholds_[i].exceededBy(watts);
            }
            total += table_.at(index, c);
            line.channelSplDb[i] = finite(r.sen + r.sig + r.rec + offsetDb);
        }
        for (int k = 0; k < kChannelCount; ++k) {
            const auto i = static_cast<std::size_t>(reportIndex(kSummingOrder[k]));
            levels[k] = records_[i].sen != 0 ? line.channelSplDb[i] : 0;
        }
        if (ampTotal_ == 0) {
            throw RunFailed{};
        }
        line.totalWatts = finite(total);
        line.powerSharePercent = finite(line.totalWatts / ampTotal_ * 100);
        line.allSpeakersSplDb = need(SumLevels(levels, n_));

        std::string& text = out.lineTexts[static_cast<std::size_t>(index)];
        text.clear();
        appendLineText(text, line);
    }

    std::array<ChannelRecord, kChannelCount>& records_;
    PowerTable& table_;
    const PeakSplInput& in_;
    const RunUnits units_;
    const int n_;
    // isActive for every channel, looked up once per run rather than per line.
    std::array<bool, kChannelCount> active_{};
    std::array<ClipThreshold, kChannelCount> clipThresholds_{}; // report order, set once per run
    double ampLimit_ = 0;
    double needLimit_ = 0;
    double ampTotal_ = 0;
};

} // namespace

PeakSplOutcome EngineState::run(const PeakSplInput& input, const RoundDownSink& roundDownSink) {
    PeakSplOutcome out;
    table_.clear();
    PeakSplRun run(records_, table_, input);
    try {
        run.readEntries();
        run.normaliseLevels();
        run.computeLosses();
        run.findLimitingChannel(out);
        run.computeLines(out, roundDownSink);
    } catch (const RunFailed&) {
        PeakSplOutcome failed;
        failed.error = kBadEntryMessage;
        return failed;
    }
    return out;
}

std::string EngineState::details(int line, int speakerCount) const {
    return detailsText(table_, records_, line, speakerCount);
}

} // namespace zelmora
