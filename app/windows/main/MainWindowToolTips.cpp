#include "app/windows/main/MainWindowToolTips.h"

#include "app/controls/EngineTexts.h"
#include "app/controls/ToolTips.h"

#include <QString>

namespace zelmora {
namespace MainWindowToolTips {

namespace {

using ToolTips::Tip;

constexpr Tip kTips[] = {
    {"Combo2", "How many speakers your system has, from 1 to 7. It decides which channels are in "
               "use; changing it sets every channel's fields back to 0."},
    {"txtloss", "How much level the room loses each time the distance from a speaker doubles, in "
                "dB. 6 is the value for open space; a lively room loses less, about 3 to 5."},
    {"cmdAdvanced", "Opens the advanced window, where levels you measured with an SPL meter "
                    "replace the loss per distance doubled."},
    {"cmdCalc", "Works out how loud each channel and all speakers together can play at your "
                "listening position before an amplifier reaches its rated power, and fills the "
                "result list."},
    {"Combo1", "The unit of the speaker distances: feet or meters. Changing it does not convert "
               "the numbers already entered."},
    {"cmdHelp", "Shows the help page of this window."},
    {"cmdExit", "Ends Zelmora."},
};

// A tip for each channel's field of a family; %1 is the channel in words.
struct FamilyTip {
    Family family;
    const char* text;
};

constexpr FamilyTip kFamilyTips[] = {
    {Family::dis, "The distance from %1 speaker to your listening position, in feet or meters as "
                  "chosen under Units, e.g. 10 feet or 3 meters; 0 leaves out the loss over "
                  "distance."},
    {Family::sig, "How much louder or quieter the signal of %1 channel is in your sources (movies, "
                  "music), in dB, e.g. 0 or -3; usually from -10 to +10. Only the differences "
                  "between the channels count."},
    {Family::amp, "The rated power of the amplifier channel for %1 speaker, in watts (into the "
                  "speaker's impedance), e.g. 100; home amplifiers give about 20 to 500."},
    {Family::sen, "The sensitivity of %1 speaker from its data sheet, in dB SPL at 1 meter with "
                  "1 watt, e.g. 89; most speakers lie from 82 to 95. A figure at 2.83 V can be "
                  "converted from this field's context menu."},
    {Family::rec, "The level trim of %1 channel set in your receiver or pre-processor, in dB, "
                  "e.g. 0 or -2.5; usually from -12 to +12. Only the differences between the "
                  "channels count."},
};

} // namespace

void apply(QWidget& window) {
    for (const Tip& tip : kTips) {
        ToolTips::set(window, QLatin1String(tip.objectName), QString::fromUtf8(tip.text));
    }
    for (const FamilyTip& tip : kFamilyTips) {
        for (const Channel channel : kReportOrder) {
            ToolTips::set(window, fieldName(tip.family, channel),
                          QString::fromUtf8(tip.text).arg(ToolTips::channelWords(channel)));
        }
    }
}

} // namespace MainWindowToolTips
} // namespace zelmora
