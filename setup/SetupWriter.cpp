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
    file["version"] = doc.reportTarget ? kReportTargetVersion : 1;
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
    return file.dump(2, ' ', false, ordered::error_handler_t::replace) + "\n";
}

} // namespace zelmora::setup
