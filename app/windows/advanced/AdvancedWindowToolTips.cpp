/*
 * Gives the advanced window's controls their tool tips from two tables. kTips holds finished texts
 * for single controls, while kRowTips holds one template for a whole column, which apply() fills
 * in for each channel row. Both tables reach the window through ToolTips::set(), by control name.
 */
#include "app/windows/advanced/AdvancedWindowToolTips.h"

#include "app/controls/ToolTips.h"

#include <QString>

namespace zelmora {
namespace AdvancedWindowToolTips {

namespace {

using ToolTips::Tip;

// Both unit boxes are listed because each name gets its own tip; their texts are the same and need
// changing together.
constexpr Tip kTips[] = {
    {"chkAdvanced", "Tick to work out each channel's loss over distance from the levels you "
                    "measured here instead of the main window's loss per distance doubled. When "
                    "clear, the measurements are kept but not used."},
    {"unitcmb(0)", "The unit of the distances, here and in the main window: feet or meters. "
                   "Changing it resets the near-field distances."},
    {"unitcmb(1)", "The unit of the distances, here and in the main window: feet or meters. "
                   "Changing it resets the near-field distances."},
    {"cmdHelp", "Shows the help page of this window, as F1 does."},
    {"cmdCancel", "Closes this window without checking the measurements and without copying the "
                  "distances back to the main window."},
    {"CmdOkay", "Checks the measurements of every channel in use, copies the distances back to "
                "the main window and closes this window. Calculate afterwards to see the "
                "results."},
};

// A tip for each row's control of a column; %1 is the row's channel in
// words, the rows in entry order as the window's system names count them.
struct RowTip {
    const char* name; // "txtN" for txtN(0) … txtN(7)
    // Holds one %1 for the channel's words. Without it QString::arg() would have nothing to
    // replace and would print a warning.
    const char* text;
};

// Names here carry no row number, since apply() adds it; a name with one would come out as
// txtN(0)(0).
constexpr RowTip kRowTips[] = {
    {"txtN", "The level you measured close to %1 speaker, in dB SPL, with the meter at the "
             "near-field distance chosen beside it, e.g. 95; usually from 75 to 110."},
    {"Nearcmb", "How far from the front of %1 speaker you held the meter for the near-field "
                "level: 1' 0\" to 3' 3\" in feet, 30 cm to 1 meter in meters."},
    {"txtL", "The level of %1 channel measured at your listening position at the same volume, in "
             "dB SPL, e.g. 80; usually from 60 to 100."},
    {"txtList", "The distance from %1 speaker to your listening position, in the unit chosen "
                "above (feet or meters), e.g. 10 feet or 3 meters; Apply copies it to the main "
                "window."},
};

} // namespace

void apply(QWidget& window) {
    for (const Tip& tip : kTips) {
        ToolTips::set(window, QLatin1String(tip.objectName), QString::fromUtf8(tip.text));
    }
    // The row number goes into the control's name, while kEntryOrder turns the same row into its
    // channel for the text. Passing the row itself as the channel would describe the wrong speaker
    // wherever the two orders differ.
    for (const RowTip& tip : kRowTips) {
        for (int row = 0; row < kChannelCount; ++row) {
            // For txtL and row 3 the name becomes txtL(3), and the words for kEntryOrder[3]
            // replace %1 in the text.
            ToolTips::set(
                window, QStringLiteral("%1(%2)").arg(QLatin1String(tip.name)).arg(row),
                QString::fromUtf8(tip.text).arg(ToolTips::channelWords(kEntryOrder[row])));
        }
    }
}

} // namespace AdvancedWindowToolTips
} // namespace zelmora
