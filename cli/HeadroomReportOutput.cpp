#include "HeadroomReportOutput.h"

#include "NumberText.h"

#include <nlohmann/json.hpp>

namespace zelmora::cli {

namespace {

constexpr NumberPattern kLevelPattern{"", 1, 1};
constexpr char kNoFigure[] = "--";

std::string level(double db) {
    return formatPattern(db, kLevelPattern);
}

std::string code(Channel c) {
    return std::string(channelCode(c));
}

nlohmann::json limitingChannel(const HeadroomReport& report) {
    return report.limitingChannel ? nlohmann::json(code(*report.limitingChannel))
                                  : nlohmann::json(nullptr);
}

const char* verdictName(HeadroomVerdict verdict) {
    switch (verdict) {
    case HeadroomVerdict::MeetsTarget:
        return "meets";
    case HeadroomVerdict::NeedsMorePower:
        return "needsMorePower";
    case HeadroomVerdict::LimitedElsewhere:
        return "limitedElsewhere";
    }
    return "";
}

nlohmann::json channelJson(const ChannelHeadroom& channel) {
    nlohmann::json doc;
    doc["channel"] = code(channel.channel);
    if (!channel.figures) {
        doc["reason"] = channel.reason;
        return doc;
    }
    const ChannelHeadroomFigures& f = *channel.figures;
    doc["spl"] = f.splDb;
    doc["splText"] = f.splText;
    doc["watts"] = f.watts;
    doc["wattsText"] = f.wattsText;
    doc["rating"] = f.ratingWatts;
    doc["ratingText"] = f.ratingText;
    doc["margin"] = f.marginDb;
    doc["marginText"] = f.marginText;
    doc["neededWatts"] = f.neededWatts;
    doc["neededWattsText"] = f.neededWattsText;
    doc["wattsOverRating"] = f.wattsOverRating;
    doc["wattsOverRatingText"] = f.wattsOverRatingText;
    doc["verdict"] = verdictName(f.verdict);
    doc["verdictText"] = f.verdictText;
    doc["clipLine"] =
        channel.clipLine ? nlohmann::json(*channel.clipLine) : nlohmann::json(nullptr);
    return doc;
}

} // namespace

std::string headroomReportText(const HeadroomReport& report) {
    const ReportTarget& t = report.target;
    std::string text = "Target " + level(t.targetDb) + " dB + safety margin " +
                       level(t.safetyMarginDb) + " dB = " + level(t.requiredDb()) +
                       " dB per channel at the listening position\n";
    text += "All Spkrs on the full-power line: " + report.allSpeakersSplText + " dB, ";
    text += report.limitingChannel ? code(*report.limitingChannel) + " clips first\n"
                                   : std::string("no channel limits it\n");
    text += "\nChannel\tSPL dB\tWatts\tMargin\tNeeded W\tVerdict\n";
    for (const ChannelHeadroom& channel : report.channels) {
        text += code(channel.channel);
        if (channel.figures) {
            const ChannelHeadroomFigures& f = *channel.figures;
            for (const std::string* field :
                 {&f.splText, &f.wattsText, &f.marginText, &f.neededWattsText, &f.verdictText}) {
                text += '\t';
                text += *field;
            }
        } else {
            for (int field = 0; field < 4; ++field) {
                text += '\t';
                text += kNoFigure;
            }
            text += "\tno figures: " + channel.reason;
        }
        text += '\n';
    }
    return text;
}

std::string headroomReportJson(const HeadroomReport& report) {
    nlohmann::json doc;
    doc["target"] = report.target.targetDb;
    doc["safetyMargin"] = report.target.safetyMarginDb;
    doc["required"] = report.target.requiredDb();
    doc["allSpeakersSpl"] = report.allSpeakersSplDb;
    doc["allSpeakersSplText"] = report.allSpeakersSplText;
    doc["limitingChannel"] = limitingChannel(report);

    nlohmann::json channels = nlohmann::json::array();
    for (const ChannelHeadroom& channel : report.channels) {
        channels.push_back(channelJson(channel));
    }
    doc["channels"] = channels;

    nlohmann::json lines = nlohmann::json::array();
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        const HeadroomSeriesLine& series = report.lines[i];
        nlohmann::json levels = nlohmann::json::object();
        for (const ChannelHeadroom& channel : report.channels) {
            const auto& spl =
                series.channelSplDb[static_cast<std::size_t>(reportIndex(channel.channel))];
            levels[code(channel.channel)] = spl ? nlohmann::json(*spl) : nlohmann::json(nullptr);
        }
        lines.push_back({{"index", i},
                         {"offset", series.offsetDb},
                         {"allSpeakersSpl", series.allSpeakersSplDb},
                         {"channels", levels}});
    }
    doc["lines"] = lines;
    return doc.dump(2) + "\n";
}

} // namespace zelmora::cli
