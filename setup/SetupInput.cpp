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

} // namespace zelmora::setup
