#include "setup/SetupInput.h"

#include "setup/SetupNumbers.h"

namespace zelmora::setup {

PeakSplInput peakSplInput(const SetupDocument& held, char decimalMark) {
    const SetupDocument doc = documentAsTyped(held, decimalMark);
    PeakSplInput in;
    in.speakerCount = doc.speakerCount;
    in.unit = doc.unit;
    in.lossPerDoubling = doc.lossPerDoubling;
    in.decimalMark = decimalMark;
    in.advanced = doc.advanced;
    in.measurementUnit = doc.nearUnit();
    for (const Channel c : kReportOrder) {
        ChannelTexts& channel = in.channels[static_cast<std::size_t>(reportIndex(c))];
        for (const Family family : kFamilies) {
            channel[family] = doc.channel(c)[family];
        }
        MeasurementRow& row = in.rows[static_cast<std::size_t>(entryIndex(c))];
        const SetupMeasurement& m = doc.measurement(c);
        row.nearIndex = m.nearIndex;
        row.nearSpl = m.nearSpl;
        row.spotSpl = m.spotSpl;
    }
    return in;
}

SystemHeadroomInput systemHeadroomInput(const SetupDocument& held, char decimalMark) {
    const SetupDocument doc = documentAsTyped(held, decimalMark);
    SystemHeadroomInput in;
    for (const SetupHeight& h : doc.heights) {
        in.heights.push_back({h.channel, h.amp, h.sen, h.dis});
    }
    for (const SetupSubwoofer& sw : doc.subwoofers.units) {
        in.subwoofers.push_back({sw.name, sw.powered, sw.amp, sw.sen, sw.maxSpl, sw.dis});
    }
    in.roomGain = doc.subwoofers.roomGain;
    in.bassManagement = doc.subwoofers.bassManagement;
    in.lfeTarget = doc.subwoofers.lfeTarget;
    return in;
}

bool holdsWholeSystem(const SetupDocument& doc) {
    return !doc.heights.empty() || !doc.subwoofers.units.empty();
}

} // namespace zelmora::setup
