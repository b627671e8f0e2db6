#include "cli/SystemReportOutput.h"

#include "engine/HeadroomReportTexts.h"

namespace zelmora::cli {

namespace {

const char* verdictName(SubwooferVerdict verdict) {
    switch (verdict) {
    case SubwooferVerdict::MeetsTarget:
        return "meetsTarget";
    case SubwooferVerdict::NeedsMorePower:
        return "needsMorePower";
    case SubwooferVerdict::NeedsMoreUnits:
        return "needsMoreUnits";
    case SubwooferVerdict::NeedsMoreOutput:
        return "needsMoreOutput";
    }
    return "";
}

nlohmann::json numberOrNull(const std::optional<double>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

std::string systemReportText(const SystemHeadroom& report) {
    std::string out;
    if (!report.heights.empty()) {
        out += "\nHeights, each at its own full power\n";
        out += "Channel\tSPL (dB)\tRating (W)\tMargin (dB)\tNeeded (W)\tVerdict\n";
        for (const HeightHeadroom& h : report.heights) {
            out += h.channel;
            if (!h.figures) {
                const std::string none(kNoFigureText);
                out +=
                    "\t" + none + "\t" + none + "\t" + none + "\t" + none + "\t" + h.reason + "\n";
                continue;
            }
            const HeightHeadroomFigures& f = *h.figures;
            out += "\t" + f.splText + "\t" + f.ratingText + "\t" + f.marginText + "\t" +
                   f.neededWattsText + "\t" + f.verdictText + "\n";
        }
    }
    const SubwooferHeadroom& subs = report.subwoofers;
    if (!subs.units.empty()) {
        out += "\nSubwoofers, each at its own full power, together in phase\n";
        for (const SubwooferLevel& unit : subs.units) {
            out += unit.name + "\t" + (unit.splDb ? unit.splText + " dB" : unit.reason);
            if (!unit.neededWattsText.empty()) {
                out += "\tneeds " + unit.neededWattsText + " W";
            }
            out += "\n";
        }
        if (subs.figures) {
            const SubwooferFigures& f = *subs.figures;
            out += "Together\t" + f.splText + " dB against " + f.targetText + " dB\t" +
                   f.verdictText + "\n";
        } else {
            out += "Together\t" + subs.reason + "\n";
        }
    }
    out += "\nSystem: " + report.system.text + "\n";
    return out;
}

void addSystemReportJson(nlohmann::json& doc, const SystemHeadroom& report) {
    nlohmann::json heights = nlohmann::json::array();
    for (const HeightHeadroom& h : report.heights) {
        nlohmann::json entry{{"channel", h.channel}};
        if (!h.figures) {
            entry["reason"] = h.reason;
        } else {
            const HeightHeadroomFigures& f = *h.figures;
            entry["spl"] = f.splDb;
            entry["margin"] = f.marginDb;
            entry["neededWatts"] = f.neededWatts;
            entry["rating"] = f.ratingWatts;
            entry["verdict"] = f.marginDb >= 0 ? "meetsTarget" : "needsMorePower";
            entry["verdictText"] = f.verdictText;
        }
        heights.push_back(std::move(entry));
    }
    doc["heights"] = std::move(heights);

    const SubwooferHeadroom& subs = report.subwoofers;
    nlohmann::json units = nlohmann::json::array();
    for (const SubwooferLevel& unit : subs.units) {
        nlohmann::json entry{{"name", unit.name},
                             {"spl", numberOrNull(unit.splDb)},
                             {"neededWatts", numberOrNull(unit.neededWatts)}};
        if (!unit.splDb) {
            entry["reason"] = unit.reason;
        }
        units.push_back(std::move(entry));
    }
    nlohmann::json subwoofers{{"units", std::move(units)}};
    if (subs.figures) {
        const SubwooferFigures& f = *subs.figures;
        subwoofers["spl"] = f.splDb;
        subwoofers["target"] = f.targetDb;
        subwoofers["margin"] = f.marginDb;
        subwoofers["verdict"] = verdictName(f.verdict);
        subwoofers["verdictText"] = f.verdictText;
    } else if (!subs.units.empty()) {
        subwoofers["reason"] = subs.reason;
    }
    doc["subwoofers"] = std::move(subwoofers);
    doc["system"] = {{"meetsTarget", report.system.meetsTarget},
                     {"weakest", report.system.weakest ? nlohmann::json(*report.system.weakest)
                                                       : nlohmann::json(nullptr)}};
}

} // namespace zelmora::cli
