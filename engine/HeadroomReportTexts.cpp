#include "engine/HeadroomReportTexts.h"

#include <algorithm>

namespace zelmora {

std::string withDecimalMark(std::string engineText, char decimalMark) {
    std::replace(engineText.begin(), engineText.end(), '.', decimalMark);
    return engineText;
}

std::vector<std::string> headroomColumnTitles() {
    return {"Channel",     "SPL (dB)",   "Power (W)", "Rating (W)",
            "Margin (dB)", "Needed (W)", "Verdict"};
}

std::vector<std::string> headroomRowTexts(const ChannelHeadroom& channel, char decimalMark) {
    std::vector<std::string> texts{std::string(channelCode(channel.channel))};
    if (!channel.figures) {
        texts.insert(texts.end(), kHeadroomColumnCount - 2, kNoFigureText);
        texts.push_back(channel.reason);
        return texts;
    }
    const ChannelHeadroomFigures& f = *channel.figures;
    for (const std::string* number :
         {&f.splText, &f.wattsText, &f.ratingText, &f.marginText, &f.neededWattsText}) {
        texts.push_back(withDecimalMark(*number, decimalMark));
    }
    texts.push_back(f.verdictText);
    return texts;
}

std::string headroomSummaryText(const HeadroomReport& report, char decimalMark) {
    const auto level = [decimalMark](double db) {
        return withDecimalMark(reportLevelText(db), decimalMark);
    };
    const ReportTarget& t = report.target;
    return "Target " + level(t.targetDb) + " dB + safety margin " + level(t.safetyMarginDb) +
           " dB = " + level(t.requiredDb()) + " dB at the listening position. All Spkrs: " +
           withDecimalMark(report.allSpeakersSplText, decimalMark) + " dB. Limiting channel: " +
           (report.limitingChannel ? std::string(channelCode(*report.limitingChannel)) : "none") +
           ".";
}

} // namespace zelmora
