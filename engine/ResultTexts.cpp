#include "engine/ResultTexts.h"

#include "engine/NumberText.h"

#include <cmath>

namespace zelmora {

namespace {
constexpr char kTab = '\t';
constexpr char kCrLf[] = "\r\n";
constexpr char kDetailsTitle[] = "Channel\tWatts\tPwr % \r\n\r\n";
} // namespace

const std::string& headerText() {
    static const std::string text = std::string(" Total \tTotal \tAll   \tLeft  \tRight \tCenter\t"
                                                "Left\tRight\tLeft\tRight\tCenter") +
                                    kCrLf +
                                    " Watts \tPwr % \tSpkrs\tFront \tFront \tFront\t"
                                    "Surr.\tSurr.\tRear\tRear\tRear";
    return text;
}

const std::string& startupDetailsText() {
    static const std::string text = std::string(kDetailsTitle) + "LF" + kCrLf + "RF" + kCrLf;
    return text;
}

void appendLineText(std::string& out, const LineValues& line) {
    // Room for eleven ordinary fields, so the appends below never reallocate.
    out.reserve(out.size() + 96);
    appendPattern(out, line.totalWatts, kTotalWattsPattern);
    out.push_back(kTab);
    appendPattern(out, line.powerSharePercent, kPowerSharePattern);
    out.push_back(kTab);
    appendPattern(out, line.allSpeakersSplDb, kSplPattern);
    for (const Channel c : kReportOrder) {
        const auto i = static_cast<std::size_t>(reportIndex(c));
        out.push_back(kTab);
        if (!line.active[i]) {
            out.append(kInactiveMark);
        } else if (line.clipped[i]) {
            out.append(kClippedMark);
        } else {
            appendPattern(out, line.channelSplDb[i], kSplPattern);
        }
    }
}

std::string lineText(const LineValues& line) {
    std::string out;
    appendLineText(out, line);
    return out;
}

std::string detailsText(const PowerTable& table,
                        const std::array<ChannelRecord, kChannelCount>& records, int line,
                        int speakerCount) {
    std::string out = kDetailsTitle;
    for (const Channel c : kReportOrder) {
        if (!isActive(c, speakerCount)) {
            continue;
        }
        const double watts = table.at(line, c);
        const double rating = records[static_cast<std::size_t>(reportIndex(c))].amp;
        out.append(channelCode(c));
        out.push_back(kTab);
        appendPattern(out, watts, kChannelWattsPattern);
        out.push_back(kTab);
        // A rating of 0 (a channel that was inactive or unrated in the last
        // run) has no share; the pane still lines up.
        const double share = rating == 0 ? NAN : watts / rating * 100;
        if (std::isfinite(share)) {
            appendPattern(out, share, kChannelSharePattern);
        } else {
            out.append(kNoSharePlaceholder);
        }
        out.append(kCrLf);
    }
    return out;
}

} // namespace zelmora
