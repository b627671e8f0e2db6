#include "setup/SetupWriter.h"

#include "setup/SetupFormat.h"

#include <nlohmann/json.hpp>

namespace zelmora::setup {

namespace {

// Keeps members in the order they are added, which is the file's order.
using ordered = nlohmann::ordered_json;

ordered channelFields(const SetupChannel& ch) {
    ordered fields = ordered::object();
    for (const Family family : kResetOrder) {
        fields[std::string(familyCode(family))] = ch[family];
    }
    return fields;
}

} // namespace

std::string writeSetupDocument(const SetupDocument& doc) {
    ordered file = ordered::object();
    file["format"] = kSetupFormatName;
    // The oldest layout that holds the document.
    const bool wholeSystem = !doc.heights.empty() || doc.subwoofers != SetupSubwoofers{};
    file["version"] = wholeSystem        ? kWholeSystemVersion
                      : doc.reportTarget ? kReportTargetVersion
                                         : 1;
    file["speakers"] = doc.speakerCount;
    file["unit"] = std::string(distanceUnitName(doc.unit));
    file["lossPerDoubling"] = doc.lossPerDoubling;

    ordered channels = ordered::object();
    ordered rows = ordered::object();
    const bool listsInMainUnit = !doc.nearListsUnit;
    for (const Channel c : kReportOrder) {
        const std::string code(channelCode(c));
        channels[code] = channelFields(doc.channel(c));
        const SetupMeasurement& m = doc.measurement(c);
        rows[code] = {{"near", listsInMainUnit ? m.nearIndex : 0},
                      {"nearSpl", m.nearSpl},
                      {"spotSpl", m.spotSpl}};
    }
    file["channels"] = std::move(channels);
    file["advanced"] = {{"enabled", doc.advanced}, {"channels", std::move(rows)}};
    if (doc.reportTarget) {
        file["report"] = {{"target", doc.reportTarget->target},
                          {"safetyMargin", doc.reportTarget->safetyMargin}};
    }
    if (wholeSystem) {
        ordered heights = ordered::array();
        for (const SetupHeight& h : doc.heights) {
            heights.push_back(
                {{"channel", h.channel}, {"amp", h.amp}, {"sen", h.sen}, {"dis", h.dis}});
        }
        file["heights"] = std::move(heights);
        ordered units = ordered::array();
        for (const SetupSubwoofer& sw : doc.subwoofers.units) {
            ordered unit = {{"name", sw.name}};
            if (sw.powered) {
                unit["maxSpl"] = sw.maxSpl;
            } else {
                unit["amp"] = sw.amp;
                unit["sen"] = sw.sen;
            }
            unit["dis"] = sw.dis;
            units.push_back(std::move(unit));
        }
        file["subwoofers"] = {{"roomGain", doc.subwoofers.roomGain},
                              {"bassManagement", doc.subwoofers.bassManagement},
                              {"lfeTarget", doc.subwoofers.lfeTarget},
                              {"units", std::move(units)}};
    }
    return file.dump(2, ' ', false, ordered::error_handler_t::replace) + "\n";
}

} // namespace zelmora::setup
